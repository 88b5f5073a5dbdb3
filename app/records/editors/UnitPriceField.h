#pragma once

#include <cstdint>
#include <optional>

#include "platform/fields/inputs/CompositeFields.h"
#include "platform/toolkit/lists/ListModel.h"

namespace varnel {

class SelectField;

/// Edits a price word: an amount, and the unit that it is the price of.
class UnitPriceField : public Row, public InputForwarder {
public:
    /// Each unit stands for its number.
    UnitPriceField(std::uint32_t price, ObjectList const& units);

    std::string_view getClass() const override { return "UnitPriceField"; }

    /// A unit that the list lacks leaves the choice as it is.
    void setPrice(std::uint32_t price);
    /// Nothing while the amount is invalid or too large for a price word.
    std::optional<std::uint32_t> getPrice() const;

private:
    MoneyRegExpField* amount_;
    SelectField* unit_;
};

}  // namespace varnel
