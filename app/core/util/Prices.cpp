#include "app/core/util/Prices.h"

#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/base/ValueTexts.h"

namespace varnel {
namespace {

constexpr UnitNames kTimeUnits{Text::Min, Text::Hour};
constexpr UnitNames kTrafficUnits{Text::Mib, Text::Gib};

ObjectList listOf(UnitNames const& names) {
    ObjectList units;
    for (std::uint32_t unit = 0; unit < names.size(); ++unit)
        units.push_back(makeRef<QelIntStringPair>(unit, I18N::getText(names[unit])));
    return units;
}

}  // namespace

std::string u2MiscPrice(std::uint32_t word, UnitNames const& names) {
    std::uint32_t const unit = getPriceUnit(word);
    return unit < names.size() ? u2money(getPricePrice(word)) + '/' + I18N::getText(names[unit]) : std::string();
}

std::string u2timePrice(std::uint32_t word) {
    return u2MiscPrice(word, kTimeUnits);
}

std::string u2traffPrice(std::uint32_t word) {
    return u2MiscPrice(word, kTrafficUnits);
}

ObjectList getTimeUnitNames() {
    return listOf(kTimeUnits);
}

ObjectList getTrafficUnitNames() {
    return listOf(kTrafficUnits);
}

}  // namespace varnel
