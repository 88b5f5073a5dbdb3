#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "bench/Figure.h"
#include "bench/Traffic.h"
#include "platform/base/FileDescriptor.h"

namespace varnel::bench {

/// Plays a router: sends a list of requests once, each to its port on loopback, and times the answers. An answer that
/// is not the expected one, badly signed or missing fails the benchmark; nothing is sent twice.
class LoadGenerator {
public:
    struct Pace {
        std::size_t mostInFlight = kIdentifierCount;
        /// Between two requests, whether or not answers come. Zero sends as soon as there is room.
        Clock::duration interval{};
    };

    struct Outcome {
        double perSecond = 0;
        /// In milliseconds from when each request was due, so that a stall also counts for those that it held back.
        Samples latencies;
    };

    /// What each logon deserves. Accounting is always answered.
    enum class Expect { Acceptance, Refusal };

    static Outcome run(std::uint16_t radiusPort, Traffic::Requests const& requests, Pace pace,
                       Expect expected = Expect::Acceptance);

private:
    struct InFlight {
        std::string_view request;
        Clock::time_point due;
    };

    LoadGenerator(std::uint16_t radiusPort, Traffic::Requests const& requests, Pace pace, Expect expected);

    /// When the next request is to be sent; nothing while it has to wait for an answer.
    std::optional<Clock::time_point> nextDue() const;
    void send(Clock::time_point due);
    /// False when nothing has arrived.
    bool receive();
    /// False when the time has come first.
    bool awaitAnswer(Clock::time_point until) const;

    std::uint16_t radiusPort_;
    Traffic::Requests const& requests_;
    Pace pace_;
    Expect expected_;
    FileDescriptor socket_;
    Clock::time_point start_ = Clock::now();
    std::size_t sent_ = 0;
    std::array<std::optional<InFlight>, kIdentifierCount> inFlight_;
    Samples latencies_;
};

}  // namespace varnel::bench
