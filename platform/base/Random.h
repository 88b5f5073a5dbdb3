#pragma once

#include <cstddef>
#include <string>

// Randomness from the system's secure generator.

namespace varnel {

std::string randomBytes(std::size_t count);

/// Lower-case letters and digits that nobody mistakes for one another on a printed voucher.
std::string getRndString(std::size_t length);

}  // namespace varnel
