#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Time stamps are seconds since 1970 (UTC); offsets are seconds east of UTC; formats are those of strftime.

namespace varnel {

std::uint32_t currentTime();

/// The date in `format`, followed by " 08:30" with `withTime`, and by ":00" with `withSeconds` as well.
std::string date2str(std::int64_t time, char const* format, std::int32_t offset, bool withTime, bool withSeconds);

/// The first second of the day that `text` names, or its last. Nothing when the text is not such a date.
std::optional<std::int64_t> str2date(std::string_view text, bool firstSecond, char const* format, std::int32_t offset);

/// The machine's local time.
std::string getCurrentTimeAsString(char const* format);

}  // namespace varnel
