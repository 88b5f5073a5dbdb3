/*
 * Keeps the port range that the benchmarks share, and finds free loopback ports in it by binding
 * to them. One search serves both uses: it binds either the caller's socket or a probe that is
 * closed again. The range has to be chosen before the first port is taken.
 */
#include "bench/Ports.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <random>

#include "platform/base/FileDescriptor.h"
#include "tests/support/service/TestService.h"

namespace varnel::bench {
namespace {

/// Two for RADIUS and one for the web server, and room for the load generator's.
constexpr std::uint16_t kFewestPorts = 8;

PortRange chosen;

std::optional<std::uint16_t> portIn(std::string_view text) {
    // Wider than a port, so that 70000 is read whole and refused instead of wrapping to 4464.
    // Comparing the end refuses text such as "80x".
    unsigned port = 0;
    auto const [end, failure] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (failure != std::errc() || end != text.data() + text.size() || port == 0 || port > UINT16_MAX)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

bool bindTo(int socket, std::uint16_t port) {
    sockaddr_in const address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    return bind(socket, reinterpret_cast<sockaddr const*>(&address), sizeof address) == 0;
}

/// Tries each port of the range once, from a random one on, until `take` accepts one.
template <typename Take>
std::uint16_t tryEachPort(Take const& take) {
    std::random_device random;
    unsigned const count = chosen.last - chosen.first + 1U;
    unsigned const offset = std::uniform_int_distribution<unsigned>(0, count - 1)(random);
    for (unsigned step = 0; step < count; ++step) {
        // Wraps at the end of the range: for 25000-25999 and an offset of 998, the order is 25998,
        // 25999, 25000 and on to 25997.
        auto const port = static_cast<std::uint16_t>(chosen.first + (offset + step) % count);
        if (take(port))
            return port;
    }
    return 0;
}

}  // namespace

std::optional<PortRange> PortRange::parse(std::string_view text) {
    std::size_t const dash = text.find('-');
    if (dash == text.npos)
        return std::nullopt;
    auto const first = portIn(text.substr(0, dash)), last = portIn(text.substr(dash + 1));
    if (!first || !last || *last < *first || *last - *first + 1 < kFewestPorts)
        return std::nullopt;
    return PortRange{*first, *last};
}

void usePorts(PortRange range) {
    chosen = range;
    test::TestService::usePorts(range.first, range.last);
}

bool bindInRange(int socket) {
    return tryEachPort([&](std::uint16_t port) { return bindTo(socket, port); }) != 0;
}

std::uint16_t freeTcpPort(std::uint16_t avoid) {
    return tryEachPort([&](std::uint16_t port) {
        // Each try needs a socket that is not bound yet. It closes on return, so the port is found
        // free but not reserved.
        FileDescriptor const probe(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        return port != avoid && port != avoid + 1 && bindTo(probe.get(), port);
    });
}

}  // namespace varnel::bench
