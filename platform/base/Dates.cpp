#include "platform/base/Dates.h"

#include <array>
#include <ctime>

#include "platform/base/Strings.h"

namespace varnel {
namespace {

std::string formatTime(std::tm const& time, char const* format) {
    std::array<char, 128> buffer;
    return {buffer.data(), std::strftime(buffer.data(), buffer.size(), format, &time)};
}

}  // namespace

std::uint32_t currentTime() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::string date2str(std::int64_t time, char const* format, std::int32_t offset, bool withTime, bool withSeconds) {
    std::time_t const shifted = time + offset;
    std::tm parts{};
    gmtime_r(&shifted, &parts);

    std::string text = formatTime(parts, format);
    if (withTime)
        text += formatTime(parts, withSeconds ? " %H:%M:%S" : " %H:%M");
    return text;
}

std::optional<std::int64_t> str2date(std::string_view text, bool firstSecond, char const* format, std::int32_t offset) {
    std::string const terminated(trim(text));
    std::tm parts{};
    char const* const end = strptime(terminated.c_str(), format, &parts);
    constexpr int kEpochYear = 70;
    if (end != terminated.c_str() + terminated.size() || parts.tm_year < kEpochYear)
        return std::nullopt;

    // timegm carries a day that the month lacks into the next month.
    int const day = parts.tm_mday;
    std::int64_t const midnight = timegm(&parts);
    if (parts.tm_mday != day)
        return std::nullopt;

    constexpr std::int64_t kLastSecond = 24 * 60 * 60 - 1;
    return midnight - offset + (firstSecond ? 0 : kLastSecond);
}

std::string getCurrentTimeAsString(char const* format) {
    std::time_t const now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return formatTime(parts, format);
}

}  // namespace varnel
