#pragma once

#include <cstdint>

#include "platform/message/Protocol.h"
#include "platform/message/RecordValues.h"

namespace varnel {

/// The `ObjectKind` of a handler's records, which is their place among a customer's access lists; -1 for none.
constexpr int handlerId2AclIndex(std::uint32_t handlerId) {
    switch (handlerId) {
    case handler::routers: return static_cast<int>(ObjectKind::Routers);
    case handler::users: return static_cast<int>(ObjectKind::Users);
    case handler::profiles: return static_cast<int>(ObjectKind::Profiles);
    case handler::limitations: return static_cast<int>(ObjectKind::Limitations);
    default: return -1;
    }
}

}  // namespace varnel
