#pragma once

#include <chrono>
#include <cstddef>

namespace varnel {

struct SessionLimits {
    /// How long a session lasts without input. Polling is not input.
    std::chrono::seconds idleTime = std::chrono::minutes(30);
    /// How many sessions may exist that are not logged in. When they are all taken, the address that holds the most of
    /// them gives up its oldest, so that a flood of page loads displaces its own sessions before anybody else's.
    std::size_t anonymousSessions = 2000;
    /// How many may be logged in. A login never ends another account's session: past this it is refused.
    std::size_t sessions = 10000;
    /// How many logged-in sessions one account, and one address, may hold. A login past either ends that account's or
    /// that address's own oldest session.
    std::size_t sessionsPerAccount = 10;
    std::size_t sessionsPerAddress = 500;
};

}  // namespace varnel
