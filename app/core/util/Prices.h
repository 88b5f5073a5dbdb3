#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/texts/Dictionary.h"
#include "platform/toolkit/lists/ListModel.h"

// A price word is a price for a unit of time or traffic: the unit's index in the top two bits, and hundredths below.

namespace varnel {

inline constexpr unsigned kPriceUnitShift = 30;

constexpr std::uint32_t getPriceUnit(std::uint32_t word) {
    return word >> kPriceUnitShift;
}

constexpr std::uint32_t getPricePrice(std::uint32_t word) {
    return word & ((1U << kPriceUnitShift) - 1);
}

constexpr std::uint32_t joinPriceAndUnit(std::uint32_t amount, std::uint32_t unit) {
    return getPricePrice(amount) | unit << kPriceUnitShift;
}

using UnitNames = std::array<Text, 2>;

/// "12.50/hour"; empty for a unit without a name.
std::string u2MiscPrice(std::uint32_t word, UnitNames const& names);
std::string u2timePrice(std::uint32_t word);
std::string u2traffPrice(std::uint32_t word);

// The units as entries of a list, in the session's language.
ObjectList getTimeUnitNames();
ObjectList getTrafficUnitNames();

}  // namespace varnel
