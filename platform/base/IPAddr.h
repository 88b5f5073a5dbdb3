#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

/// An IPv4 address.
struct IPAddr {
    std::uint32_t value = 0;  ///< In host order: 10.0.0.1 is 0x0a000001.

    /// Reads four dotted decimal numbers.
    static std::optional<IPAddr> fromStr(std::string_view text);
    std::string toString() const;

    bool isLoopback() const { return value >> 24 == 127; }
    bool operator==(IPAddr const&) const = default;
};

/// An address with a port, written "127.0.0.1:8080".
struct Endpoint {
    IPAddr address;
    std::uint16_t port = 0;

    static std::optional<Endpoint> fromStr(std::string_view text);
    std::string toString() const;
};

}  // namespace varnel
