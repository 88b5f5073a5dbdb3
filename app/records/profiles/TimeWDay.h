#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/QelObject.h"
#include "platform/message/RecordValues.h"

namespace varnel {

/// A time of the week: some weekdays, and a period of each in seconds since midnight. Day 0 is Sunday.
class TimeWDay : public QelObject {
public:
    static constexpr int kDays = 7;

    /// Every day, all day.
    TimeWDay() = default;
    TimeWDay(std::uint32_t weekdays, std::uint32_t from, std::uint32_t till)
        : weekdays_(weekdays), from_(from), till_(till) {}
    /// From the times as they are typed. A `till` of midnight, or none, is the end of the day.
    TimeWDay(std::array<bool, kDays> const& days, std::string_view from, std::string_view till);

    /// Both are empty for a number that is not a day.
    static std::string getDayName(int day);
    static std::string getShortDayName(int day);

    std::string_view getClass() const override { return "TimeWDay"; }
    std::string toString() const override { return getDayString() + ' ' + getTimeString(); }

    /// Bit d stands for day d.
    std::uint32_t getWeekdays() const { return weekdays_; }
    std::uint32_t getFrom() const { return from_; }
    std::uint32_t getTill() const { return till_; }
    bool isDaySelected(int day) const { return day >= 0 && day < kDays && (weekdays_ >> day & 1) != 0; }

    std::string getFromTimeString() const;
    std::string getTillTimeString() const;
    /// "08:00:00-17:00:00"; empty for the whole day.
    std::string getTimeString() const;
    /// "Always", "Weekdays", "Weekend", or the runs of days with a blank behind each: "Mon-Wed Fri ".
    std::string getDayString() const;
    /// The days and the times, each only where it restricts.
    std::string getUserFriendly() const;

    /// Whether the two are the same.
    bool compare(TimeWDay const& other) const { return values() == other.values(); }
    /// By weekdays, then by start, then by end.
    bool lowerthan(TimeWDay const& other) const { return values() < other.values(); }
    bool operator==(TimeWDay const& other) const { return compare(other); }
    bool operator<(TimeWDay const& other) const { return lowerthan(other); }

private:
    friend class ProfilePart;  // Stores the three values as fields of its own.

    std::array<std::uint32_t, 3> values() const { return {weekdays_, from_, till_}; }

    std::uint32_t weekdays_ = kEveryDay;
    std::uint32_t from_ = 0;
    std::uint32_t till_ = kEndOfDay;
};

}  // namespace varnel
