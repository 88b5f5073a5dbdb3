#include "app/records/profiles/TimeWDay.h"

#include "app/texts/I18N.h"
#include "platform/base/Strings.h"
#include "platform/base/ValueTexts.h"

namespace varnel {

namespace {

constexpr std::uint32_t kMondayToFriday = 0x3e;
constexpr std::uint32_t kWeekend = 0x41;

constexpr Text kDayNames[] = {Text::Sunday,   Text::Monday, Text::Tuesday, Text::Wednesday,
                              Text::Thursday, Text::Friday, Text::Saturday};
constexpr Text kShortDayNames[] = {Text::Sun, Text::Mon, Text::Tue, Text::Wed, Text::Thu, Text::Fri, Text::Sat};

std::string nameOf(int day, Text const (&names)[TimeWDay::kDays]) {
    return day >= 0 && day < TimeWDay::kDays ? I18N::getText(names[day]) : std::string();
}

}  // namespace

TimeWDay::TimeWDay(std::array<bool, kDays> const& days, std::string_view from, std::string_view till)
    : weekdays_(0), from_(str2time(from).value_or(0)), till_(str2time(till).value_or(0)) {
    for (std::size_t day = 0; day < days.size(); ++day)
        weekdays_ |= std::uint32_t{days[day]} << day;
    if (till_ == 0)
        till_ = kEndOfDay;
}

std::string TimeWDay::getDayName(int day) {
    return nameOf(day, kDayNames);
}

std::string TimeWDay::getShortDayName(int day) {
    return nameOf(day, kShortDayNames);
}

std::string TimeWDay::getFromTimeString() const {
    return time2str(from_);
}

std::string TimeWDay::getTillTimeString() const {
    return time2str(till_);
}

std::string TimeWDay::getTimeString() const {
    return from_ == 0 && till_ == kEndOfDay ? std::string() : getFromTimeString() + '-' + getTillTimeString();
}

std::string TimeWDay::getDayString() const {
    if (weekdays_ == kEveryDay)
        return I18N::getText(Text::Always);
    if (weekdays_ == kMondayToFriday)
        return I18N::getText(Text::Weekdays);
    if (weekdays_ == kWeekend)
        return I18N::getText(Text::Weekend);

    std::string text;
    for (int day = 0; day < kDays; ++day) {
        if (!isDaySelected(day))
            continue;
        bool const insideRun = isDaySelected(day - 1) && isDaySelected(day + 1);
        bool const opensLongRun = isDaySelected(day + 1) && isDaySelected(day + 2);
        if (!insideRun)
            text += getShortDayName(day) + (opensLongRun ? '-' : ' ');
    }
    return text;
}

std::string TimeWDay::getUserFriendly() const {
    std::string text = weekdays_ == kEveryDay ? std::string() : getDayString();
    appendJoined(text, " ", getTimeString());
    return text;
}

}  // namespace varnel
