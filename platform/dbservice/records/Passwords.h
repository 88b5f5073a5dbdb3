#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel::db {

/// An administrator's password as it is stored: an Argon2id hash, or the empty text for none. It takes some 30 ms,
/// and gives nothing when memory runs out.
std::optional<std::string> hashPassword(std::string const& password);

/// Takes as long for an empty hash as for any other, unless the password is empty too.
bool matchesHash(std::string const& password, std::string const& hash);

/// Compares in a time that does not tell where two secrets differ.
bool isSameSecret(std::string_view a, std::string_view b);

}  // namespace varnel::db
