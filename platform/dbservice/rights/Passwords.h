#pragma once

#include <optional>
#include <string>

namespace varnel::db {

/// An administrator's password as it is stored: an Argon2id hash, or the empty text for none. It takes some 30 ms,
/// and gives nothing when memory runs out.
std::optional<std::string> hashPassword(std::string const& password);

/// Takes as long for an empty hash as for any other, unless the password is empty too.
bool matchesHash(std::string const& password, std::string const& hash);

}  // namespace varnel::db
