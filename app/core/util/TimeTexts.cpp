#include "app/core/util/TimeTexts.h"

#include "app/records/accounts/Customer.h"
#include "app/texts/I18N.h"
#include "platform/base/Dates.h"
#include "platform/base/ValueTexts.h"
#include "platform/message/RecordValues.h"

namespace varnel {
namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;

}  // namespace

std::string duration2nice(std::uint32_t seconds) {
    std::string text;
    if (seconds >= kSecondsPerDay)
        text = u2str(seconds / kSecondsPerDay) + ' ' + I18N::getText(Text::Days) + ' ';
    if (seconds % kSecondsPerDay != 0)
        text += time2str(seconds % kSecondsPerDay);
    return text;
}

std::string unldur2str(std::uint32_t seconds) {
    if (seconds == kUnlimited)
        return I18N::getText(Text::Unlimited);
    if (seconds == kUnknown)
        return I18N::getText(Text::Unknown);
    return duration2str(seconds);
}

std::string date2str(std::uint32_t time, bool withTime, bool withSeconds) {
    return date2str(time, kDateFormat, getSessionTimeZone(), withTime, withSeconds);
}

std::string unltstamp2str(std::uint32_t time) {
    if (time == kUnlimited || time == kUnknown)
        return unldur2str(time);
    return time == 0 ? I18N::getText(Text::NotSet) : date2str(time, true, true);
}

std::int32_t getSessionTimeZone() {
    Customer const* const customer = Customer::getActive();
    return customer ? customer->getRealTimeZone() : 0;
}

}  // namespace varnel
