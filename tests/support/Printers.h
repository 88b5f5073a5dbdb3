/*
 * Lets GoogleTest describe an oz::message in failures. Argument-dependent lookup finds PrintTo
 * because it is in the type's own namespace.
 */
#pragma once

#include <ostream>

#include "platform/message/Error.h"
#include "platform/message/Message.h"

namespace oz {

inline void PrintTo(message const& body, std::ostream* out) {
    *out << body.describe() << ' ' << getError(body);
}

}  // namespace oz
