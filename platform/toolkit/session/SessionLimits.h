#pragma once

#include <chrono>
#include <cstddef>

namespace varnel {

struct SessionLimits {
    /// How long a session lasts without input. Polling is not input.
    std::chrono::seconds idleTime = std::chrono::minutes(30);
    /// How many sessions may exist that are not logged in.
    std::size_t anonymousSessions = 2000;
    std::size_t sessions = 10000;
};

}  // namespace varnel
