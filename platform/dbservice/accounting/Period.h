#pragma once

#include <cstdint>

#include "platform/message/RecordValues.h"

namespace varnel::db {

/// Seconds since 1970, wide enough to calculate with. "Local" ones have a time zone's offset added.
using Time = std::int64_t;

inline constexpr Time kDay = 86400;
inline constexpr Time kWeek = 7 * kDay;
/// Later than any time that a record can hold.
inline constexpr Time kNever = kUnlimited;

/// A time of the week. Both ends belong to it; when `from` is after `till` it runs from each of its days into the next.
struct Period {
    std::uint32_t weekdays = kEveryDay;
    std::uint32_t from = 0;
    std::uint32_t till = kEndOfDay;

    bool holdsAt(Time local) const;
    /// The seconds until the period may next begin or end, at most a day; `kNever` if it always holds.
    Time untilChange(Time local) const;
};

/// The first moment of the month after the one that holds `time`, in a zone `utcOffset` seconds east of UTC.
Time nextMonthStart(Time time, std::int32_t utcOffset);

}  // namespace varnel::db
