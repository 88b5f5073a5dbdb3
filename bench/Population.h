#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the benchmarks' database holds. It is the same every time, so that a benchmark can tell a right answer from a
// wrong one. Users and sessions are numbered from 0, in the order in which they were added.

namespace varnel::bench {

/// Each has bought the one profile, which has a validity, a rate and a traffic limit.
inline constexpr std::uint32_t kUserCount = 50'000;
inline constexpr std::uint32_t kSessionCount = 1'000'000;
/// The latest sessions are open, each for another user.
inline constexpr std::uint32_t kOpenSessionCount = 5'000;
inline constexpr std::uint32_t kLogEntryCount = 1'000'000;

inline constexpr char const* kAdminPassword = "bench-admin";
/// A customer below the administrator. It owns every fifth user, and so a fifth of the sessions.
inline constexpr char const* kReseller = "reseller";
inline constexpr std::uint32_t kResellerShare = 5;
/// The routers are at 127.0.0.1 and the addresses after it.
inline constexpr std::uint32_t kRouterCount = 4;
inline constexpr char const* kRouterSecret = "bench-secret";

std::string userName(std::uint32_t user);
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
/// Copies the databases of a stopped service, and waits until the copies are on disk.
void copyDatabases(std::string const& fromDirectory, std::string const& toDirectory);

}  // namespace varnel::bench
