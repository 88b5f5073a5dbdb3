#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/dbservice/accounting/Account.h"

// The sessions' records. Call these inside a transaction of the main store.

namespace varnel::db {

class Service;

/// How often routers are asked to report on a session, in seconds.
inline constexpr Time kInterimInterval = 300;

/// Who connects, and where, as a router tells it. The texts point into its packet.
struct Station {
    std::string_view userName;
    std::string_view callerId;
    std::uint32_t address = 0;
    std::uint32_t nasPort = 0;
    std::string_view nasPortId;
    std::string_view acctId;
};

struct SessionReport {
    std::uint32_t status = sessionStatus::start;  ///< Start, interim or stop.
    Time time = 0;                                ///< When the router made it.
    Usage totals;
};

/// Counters are absolute, so a repeated or late report can only confirm what is stored.
void recordSession(Service& service, Account& account, Router const& router, Station const& station,
                   SessionReport const& report);

/// The user of a session that began before that user was renamed; nothing for any other session.
std::optional<std::uint32_t> findRenamedUser(Database& database, Router const& router, Station const& station);

std::uint32_t countOpenSessions(Database& database, std::uint32_t userId);

void closeSession(Database& database, std::uint32_t sessionId);
/// Closes those that began up to a moment at which the router stopped or started again. It may then reuse their ids.
void closeSessionsOfRouter(Database& database, std::uint32_t routerId, Time moment);
/// Closes those that have missed three updates. Silence from before `listeningSince` does not count.
void closeSilentSessions(Database& database, Time now, Time listeningSince);

}  // namespace varnel::db
