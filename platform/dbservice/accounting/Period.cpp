#include "platform/dbservice/accounting/Period.h"

#include <algorithm>
#include <chrono>

namespace varnel::db {
namespace {

constexpr Time kWeekdayOfEpoch = 4;

}  // namespace

bool Period::holdsAt(Time local) const {
    auto const beginsOn = [this](Time day) { return (weekdays >> (day + kWeekdayOfEpoch) % 7 & 1) != 0; };
    Time const today = local / kDay;
    Time const second = local % kDay;
    if (from <= till)
        return beginsOn(today) && second >= from && second <= till;
    return (beginsOn(today) && second >= from) || (beginsOn(today - 1) && second <= till);
}

Time Period::untilChange(Time local) const {
    if (weekdays == kEveryDay && from == 0 && till == kEndOfDay)
        return kNever;
    auto const until = [second = local % kDay](Time edge) { return (edge - second - 1 + kDay) % kDay + 1; };
    return std::min(until(from), until(Time{till} + 1));
}

Time nextMonthStart(Time time, std::int32_t utcOffset) {
    using namespace std::chrono;
    year_month_day const today{floor<days>(sys_seconds{seconds{time + utcOffset}})};
    sys_seconds const first = sys_days{(today.year() / today.month() + months{1}) / 1};
    return first.time_since_epoch().count() - utcOffset;
}

}  // namespace varnel::db
