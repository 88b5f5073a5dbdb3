/*
 * Works out whether a local moment falls into a weekly period, how soon that may change, and when
 * the next month starts.
 */
#include "platform/dbservice/accounting/Period.h"

#include <algorithm>
#include <chrono>

namespace varnel::db {
namespace {

constexpr Time kWeekdayOfEpoch = 4;
constexpr Time kDaysInWeek = 7;

/// Never negative, unlike `%`: west of Greenwich, local time begins before 1970.
Time within(Time value, Time cycle) {
    return (value % cycle + cycle) % cycle;
}

}  // namespace

bool Period::holdsAt(Time local) const {
    auto const beginsOn = [this](Time day) {
        return (weekdays >> within(day + kWeekdayOfEpoch, kDaysInWeek) & 1) != 0;
    };
    Time const second = within(local, kDay);
    Time const today = (local - second) / kDay;
    if (from <= till)
        return beginsOn(today) && second >= from && second <= till;
    // After midnight the day before decides: with `from` 79200 and `till` 21600 on Mondays only,
    // Tuesday 05:00 still holds.
    return (beginsOn(today) && second >= from) || (beginsOn(today - 1) && second <= till);
}

Time Period::untilChange(Time local) const {
    if (weekdays == kEveryDay && from == 0 && till == kEndOfDay)
        return kNever;
    // An edge at `local` itself is a whole day away, not 0. `till` still belongs to the period, so
    // its edge is one second later.
    auto const until = [local](Time edge) { return within(edge - local - 1, kDay) + 1; };
    return std::min(until(from), until(Time{till} + 1));
}

Time nextMonthStart(Time time, std::int32_t utcOffset) {
    using namespace std::chrono;
    // The zone decides the month: at offset 3600, 23:30 UTC on 31 January is already February,
    // which gives 1 March.
    year_month_day const today{floor<days>(sys_seconds{seconds{time + utcOffset}})};
    sys_seconds const first = sys_days{(today.year() / today.month() + months{1}) / 1};
    return first.time_since_epoch().count() - utcOffset;
}

}  // namespace varnel::db
