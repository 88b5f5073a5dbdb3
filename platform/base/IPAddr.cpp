/*
 * Converts IPv4 addresses and endpoints between text and numbers, refusing malformed input with an
 * empty optional.
 */
#include "platform/base/IPAddr.h"

#include <fmt/core.h>

#include "platform/base/Strings.h"
#include "platform/base/ValueTexts.h"

namespace varnel {

std::optional<IPAddr> IPAddr::fromStr(std::string_view text) {
    auto const octets = split(trim(text), '.');
    if (octets.size() != 4)
        return std::nullopt;

    IPAddr address;
    for (std::string_view const digits : octets) {
        auto const octet = str2u(digits);
        // The order matters: an empty piece already fails as a number, so `front()` is not reached
        // for it. The length limit refuses "0001", and the sign test is needed because `str2u`
        // accepts a leading plus.
        if (!octet || *octet > 0xff || digits.size() > 3 || digits.front() == '+')
            return std::nullopt;
        address.value = address.value << 8 | *octet;
    }
    return address;
}

std::string IPAddr::toString() const {
    return fmt::format("{}.{}.{}.{}", value >> 24, value >> 16 & 0xff, value >> 8 & 0xff, value & 0xff);
}

std::optional<Endpoint> Endpoint::fromStr(std::string_view text) {
    auto const halves = split(text, ':');
    if (halves.size() != 2)
        return std::nullopt;
    auto const address = IPAddr::fromStr(halves[0]);
    auto const port = str2u(halves[1]);
    if (!address || !port || *port > 0xffff)
        return std::nullopt;
    return Endpoint{*address, static_cast<std::uint16_t>(*port)};
}

std::string Endpoint::toString() const {
    return fmt::format("{}:{}", address.toString(), port);
}

}  // namespace varnel
