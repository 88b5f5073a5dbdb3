#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the benchmarks' database holds. It is the same every time, so that a benchmark can tell a right answer from a
// wrong one. Users and sessions are numbered from 0, in the order in which they were added.

namespace varnel::bench {

/// How much the database holds. Each user has bought the one profile, which has a validity, a rate and a traffic limit
/// and lasts beyond the end of the history, and has as many sessions as the others. The latest sessions are open, each
/// for another user. There are as many log entries as sessions.
struct Size {
    static constexpr std::uint32_t kUsualUsers = 50'000;
    static constexpr std::uint32_t kFewestUsers = 1'000;
    static constexpr std::uint32_t kMostUsers = 2'000'000;
    static constexpr std::uint32_t kSessionsPerUser = 20;
    /// One user in this many is online.
    static constexpr std::uint32_t kOnlineShare = 10;

    std::uint32_t users = kUsualUsers;

    std::uint32_t sessions() const { return users * kSessionsPerUser; }
    std::uint32_t openSessions() const { return users / kOnlineShare; }
    std::uint32_t logEntries() const { return sessions(); }
    /// In seconds, from the first session's start to the last one's end.
    std::uint32_t historySeconds() const;
};

/// Chooses the size for all that follows, from kFewestUsers to kMostUsers; the usual one until then.
void setSize(Size size);
Size const& size();

inline constexpr char const* kAdminPassword = "bench-admin";
/// A customer below the administrator. It owns every fifth user, and so a fifth of the sessions.
inline constexpr char const* kReseller = "reseller";
inline constexpr std::uint32_t kResellerShare = 5;
/// The routers are at 127.0.0.1 and the addresses after it.
inline constexpr std::uint32_t kRouterCount = 4;
inline constexpr char const* kRouterSecret = "bench-secret";

/// Every name has as many digits.
std::string userName(std::uint32_t user);
std::size_t userNameDigits();
std::string userPassword(std::uint32_t user);
/// The users without an open session, who may therefore log on.
std::vector<std::uint32_t> const& offlineUsers();

struct SessionFacts {
    std::uint32_t user;
    std::uint32_t router;
    std::uint32_t status;
    std::uint32_t from;  ///< In seconds after the first session's start, as is `till`.
    std::uint32_t till;
    std::uint32_t uptime;
    std::uint32_t download;
    std::uint32_t upload;
    std::uint32_t userAddress;
    std::uint32_t nasPort;

    std::string nasPortId() const;
};

std::vector<SessionFacts> const& sessionFacts();

/// Has the database service store all this, and leaves its files in `directory`.
void populate(std::string const& directory);
/// Brings kept databases of an earlier layout to the current one, so that each service started on a copy of them does
/// not begin by doing that.
void carryOver(std::string const& directory);
/// Copies the databases of a stopped service, and waits until the copies are on disk.
void copyDatabases(std::string const& fromDirectory, std::string const& toDirectory);

}  // namespace varnel::bench
