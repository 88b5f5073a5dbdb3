/*
 * Converts numbers, money, durations, times of day and byte counts to and from text. The readers
 * return an empty optional for malformed or overflowing input and build on two helpers: one takes
 * a single number that must fill the text, the other sums numbers with units. The writers with
 * units walk the same unit tables as the readers, so their output can be read back within the
 * reader's limit.
 */
#include "platform/base/ValueTexts.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <span>

#include "platform/base/Strings.h"

namespace varnel {
namespace {

struct Unit {
    std::string_view letter;
    std::uint64_t size;
};

constexpr std::uint32_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
// Units must run from largest to smallest, because `writeWithUnits` hands the remainder of one on
// to the next.
constexpr std::array kDurationUnits{Unit{"w", 7 * kDay}, Unit{"d", kDay}, Unit{"h", kHour}, Unit{"m", kMinute},
                                    Unit{"s", 1}};
constexpr std::array kByteUnits{Unit{"T", 1ULL << 40}, Unit{"G", 1ULL << 30}, Unit{"M", 1ULL << 20},
                                Unit{"k", 1ULL << 10}, Unit{"B", 1}};

template <typename Number>
std::optional<Number> readWhole(std::string_view text) {
    Number value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters fail as well as overflow: "12x" is not 12. `from_chars` accepts neither
    // blanks nor a leading plus.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <typename Number>
std::optional<Number> readWithPlus(std::string_view text) {
    // Without the second test "+-5" would lose its plus and be read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return readWhole<Number>(text);
}

// Skips units that do not occur, so 5400 seconds become "1h30m". Zero gives an empty text, which
// callers must replace.
std::string writeWithUnits(std::uint64_t value, std::span<Unit const> units) {
    std::string text;
    for (Unit const& unit : units) {
        if (value >= unit.size)
            text += fmt::format("{}{}", value / unit.size, unit.letter);
        value %= unit.size;
    }
    return text;
}

/// Sums a run of numbers, each with an optional unit letter; blanks may stand around both.
std::optional<std::uint64_t> readWithUnits(std::string_view text, std::span<Unit const> units, std::uint64_t limit) {
    std::uint64_t total = 0;
    for (text = trim(text); !text.empty(); text = trim(text)) {
        // May be empty, as for "h"; `count` is then null and the text is refused below. Each turn
        // that succeeds thus uses up at least one digit, and the loop ends.
        auto const digits = text.substr(0, text.find_first_not_of("0123456789"));
        auto const count = readWhole<std::uint64_t>(digits);
        text = trim(text.substr(digits.size()));

        auto const unit = std::find_if(units.begin(), units.end(), [&](Unit const& candidate) {
            return equalsIgnoringCase(text.substr(0, 1), candidate.letter);
        });
        // A number without a known unit counts as single seconds or bytes. An unknown letter stays
        // in the text and fails on the next turn for want of digits.
        std::uint64_t size = 1;
        if (unit != units.end()) {
            size = unit->size;
            text.remove_prefix(1);
        }
        // Dividing the room that is left avoids overflow in the product and the sum below. For
        // "1h30m" the total goes from 3600 to 5400.
        if (!count || *count > (limit - total) / size)
            return std::nullopt;
        total += *count * size;
    }
    return total;
}

}  // namespace

std::optional<std::uint32_t> str2u(std::string_view text) {
    return readWithPlus<std::uint32_t>(text);
}

std::optional<std::uint64_t> str2u64(std::string_view text) {
    return readWithPlus<std::uint64_t>(text);
}

std::optional<std::int32_t> str2i(std::string_view text) {
    return readWithPlus<std::int32_t>(text);
}

std::string u2money(std::uint64_t hundredths) {
    return fmt::format("{}.{:02}", hundredths / 100, hundredths % 100);
}

std::optional<std::uint32_t> money2u(std::string_view text) {
    text = trim(text);
    auto const point = text.find_first_of(".,");
    std::string fraction(point == text.npos ? "" : text.substr(point + 1));
    if (fraction.size() > 2)
        return std::nullopt;
    // Pads on the right, since "12,5" means 12.50 and must give 1250, not 125.
    fraction.resize(2, '0');
    // Joining the digits avoids floating point and leaves signs, stray characters and overflow to
    // `readWhole`.
    return readWhole<std::uint32_t>(std::string(text.substr(0, point)) + fraction);
}

std::string duration2str(std::uint64_t seconds) {
    return seconds == 0 ? "0s" : writeWithUnits(seconds, kDurationUnits);
}

std::optional<std::uint32_t> str2seconds(std::string_view text) {
    // The limit ensures that the 64-bit sum fits the narrower result.
    return readWithUnits(text, kDurationUnits, std::numeric_limits<std::uint32_t>::max());
}

// Hours do not wrap at a day: 90000 seconds give "25:00:00".
std::string time2str(std::uint64_t seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

std::optional<std::uint32_t> str2time(std::string_view text) {
    text = trim(text);
    if (text.empty())
        return 0;

    constexpr std::array kSizes{kHour, kMinute, 1U};
    auto const pieces = split(text, ':');
    if (pieces.size() > kSizes.size())
        return std::nullopt;

    std::uint32_t seconds = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto const number = readWhole<std::uint32_t>(pieces[i]);
        // Applies to the hours too, which keeps the sum far from overflow; the check against a
        // whole day follows below.
        if (!number || *number >= 60)
            return std::nullopt;
        // The first piece is always hours, so "8:30" is 30600 seconds and "8" is eight hours.
        seconds += *number * kSizes[i];
    }
    if (seconds > kDay)
        return std::nullopt;
    // Turns "24:00" into 0, midnight; "24:00:01" has already been refused.
    return seconds % kDay;
}

std::string bytes2str(std::uint64_t bytes) {
    if (bytes < 1024)
        return fmt::format("{} B", bytes);

    constexpr std::array kNames{"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    // From here on one decimal would print as "1024.0", so 1048525 bytes become "1.0 MiB".
    constexpr double kRoundsUpToNext = 1023.95;
    std::size_t unit = 0;
    double value = static_cast<double>(bytes) / 1024;
    for (; value >= kRoundsUpToNext; ++unit)
        value /= 1024;
    return fmt::format("{:.1f} {}", value, kNames[unit]);
}

std::string bytes2detailstr(std::uint64_t bytes) {
    std::string text = writeWithUnits(bytes, kByteUnits);
    // Drops the final "B" only, so 1536 becomes "1k512", which `str2bytes` reads back as 1536.
    if (text.ends_with('B'))
        text.pop_back();
    return text.empty() ? "0" : text;
}

std::optional<std::uint64_t> str2bytes(std::string_view text) {
    return readWithUnits(text, kByteUnits, std::numeric_limits<std::int64_t>::max());
}

}  // namespace varnel
