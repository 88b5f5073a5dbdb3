#pragma once

#include <string>
#include <string_view>

// The hashes that RADIUS and the payment gateways prescribe. Results are raw bytes.

namespace varnel::db {

std::string md5(std::string_view data);
std::string hmacMd5(std::string_view secret, std::string_view data);
std::string hmacSha512(std::string_view secret, std::string_view data);

/// Takes no longer for a nearly right signature than for a wrong one.
bool equalsInConstantTime(std::string_view a, std::string_view b);

}  // namespace varnel::db
