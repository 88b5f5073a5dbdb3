#pragma once

#include <cstdint>
#include <string>

#include "platform/message/Message.h"

namespace oz {

/// A reply that refuses a request; the codes are in `varnel::error`.
message errorMsg(std::uint32_t code, std::string text);

bool isError(message const& reply);

/// Why the request was refused: empty exactly when the reply is not an error.
std::string getError(message const& reply);

}  // namespace oz
