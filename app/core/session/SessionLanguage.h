#pragma once

#include <string>

// The language of whoever is logged in, as a file name. A subscriber's is part of the user record; an administrator's
// is the customer's default, which its login form uses too.

namespace varnel {

std::string loadSessionLanguage();
/// The reason why it could not be stored; empty on success.
[[nodiscard]] std::string storeSessionLanguage(std::string const& fileName);

}  // namespace varnel
