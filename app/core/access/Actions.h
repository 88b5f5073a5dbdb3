#pragma once

#include <cstdint>

#include "platform/message/Protocol.h"

namespace varnel {

/// The page of a record type has the id of its handler.
namespace page {
enum : std::uint32_t {
    routers = handler::routers,
    users = handler::users,
    sessions = handler::sessions,
    customers = handler::customers,
    logs = handler::logs,
    payments = handler::payments,
    limitations = handler::limitations,
    profiles = handler::profiles,
    settings = 101,
    reports = 102,
    activeSessions = 103,
    activeUsers = 104,
    advancedSearch = 105,
    maintenance = 106,
    reserved = 107,
    userSettings = 108,
    userStatus = 109,
};
}  // namespace page

/// Bits.
namespace operation {
enum : std::uint32_t {
    view = 0x1,
    add = 0x2,
    change = 0x4,  ///< Also makes a record's fields editable.
    remove = 0x8,
    disable = 0x10,
    enable = 0x20,
    resetCounters = 0x40,
    activate = 0x40,  ///< Of user profiles.
    reservedRead = 0x80,
    generate = 0x100,
    reservedWrite = 0x600,
    close = 0x800,
    batchAdd = 0x1000,
    removeAll = 0x2000,
};
}  // namespace operation

/// What `AccessController::isActionAllowed` takes: one operation on the records of a handler, or on a page.
constexpr std::uint32_t actionCode(std::uint32_t operation, std::uint32_t type) {
    return operation << 16 | type;
}

/// A session's permission word, and the mask that an action requires of it. Each includes those before it.
namespace rights {
enum : std::uint32_t { none = 0, subscriber = 1, read = 3, write = 7, full = 15, owner = 31 };
}

}  // namespace varnel
