#pragma once

#include <cstdint>
#include <string>

// Durations and dates in the session's language and its customer's time zone.

namespace varnel {

inline constexpr char const* kDateFormat = "%m/%d/%Y";

/// "2 days 08:30:00". A part that is zero is left out.
std::string duration2nice(std::uint32_t seconds);
/// A duration that may be `kUnlimited` or `kUnknown`.
std::string unldur2str(std::uint32_t seconds);

std::string date2str(std::uint32_t time, bool withTime, bool withSeconds);
/// A time stamp that may be `kUnlimited`, `kUnknown`, or 0 for "not set".
std::string unltstamp2str(std::uint32_t time);

/// Seconds east of UTC; 0 outside a session.
std::int32_t getSessionTimeZone();

}  // namespace varnel
