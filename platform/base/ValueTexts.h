#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers, amounts, durations and byte counts as people read and type them. Every reader gives nothing for a text that
// is malformed or does not fit its type, and takes linear time. Amounts, durations, times and byte counts read the
// empty text as 0.

namespace varnel {

/// Decimal digits, with an optional '+'.
std::optional<std::uint32_t> str2u(std::string_view text);
std::optional<std::uint64_t> str2u64(std::string_view text);
std::optional<std::int32_t> str2i(std::string_view text);
inline std::string u2str(std::uint64_t value) {
    return std::to_string(value);
}

/// Hundredths as "12.50". A comma is read as the point.
std::string u2money(std::uint64_t hundredths);
std::optional<std::uint32_t> money2u(std::string_view text);

/// Seconds as "1w2d3h4m5s"; zero is "0s". A bare number is read as seconds.
std::string duration2str(std::uint64_t seconds);
std::optional<std::uint32_t> str2seconds(std::string_view text);

/// Seconds as "08:30:00"; the hours grow past 23.
std::string time2str(std::uint64_t seconds);
/// A time of day from "8", "8:30" or "08:30:00", up to "24:00:00", which is read as 0.
std::optional<std::uint32_t> str2time(std::string_view text);

/// A byte count rounded for display: "1.5 GiB".
std::string bytes2str(std::uint64_t bytes);
/// A byte count for editing, exact and in powers of 1024: "1G512M".
std::string bytes2detailstr(std::uint64_t bytes);
/// Reads the exact form. Counts of 2^63 and more are refused, since they could not be stored.
std::optional<std::uint64_t> str2bytes(std::string_view text);

}  // namespace varnel
