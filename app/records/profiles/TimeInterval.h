#pragma once

#include <chrono>
#include <cstdint>

namespace varnel {

/// A stopwatch, which runs from its construction or its latest `start`.
class TimeInterval {
public:
    void start() { start_ = Clock::now(); }

    /// Microseconds; wraps after 71 minutes.
    std::uint32_t getUs() const {
        return static_cast<std::uint32_t>((Clock::now() - start_) / std::chrono::microseconds(1));
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start_ = Clock::now();
};

}  // namespace varnel
