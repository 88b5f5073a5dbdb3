#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Every port that the benchmarks listen on or send RADIUS from comes from one range, so that several runs on a machine
// keep apart. Their HTTP requests leave from ports that the system chooses.

namespace varnel::bench {

struct PortRange {
    std::uint16_t first = 10000;
    std::uint16_t last = 32000;

    /// As in "25000-25999"; nothing when it is no range of at least a few ports.
    static std::optional<PortRange> parse(std::string_view text);
};

/// Applies to all that opens a port afterwards, the services of the tests' support too.
void usePorts(PortRange range);
/// Binds `socket` to 127.0.0.1 and a free port of the range. False when every port of the range is taken.
bool bindInRange(int socket);
/// A port of the range that nothing is bound to for TCP, other than `avoid` and the one after it. Zero when there is
/// none.
std::uint16_t freeTcpPort(std::uint16_t avoid);

}  // namespace varnel::bench
