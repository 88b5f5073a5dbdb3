#include "app/records/fields/EditorFields.h"

#include "app/texts/I18N.h"
#include "platform/base/ValueTexts.h"
#include "platform/fields/forms/FormComponents.h"

namespace varnel {

Reference<Component> KorRateLimitField::createFormComponent(DetailColumn& column) {
    return makeRef<PlainFormComponent>(getLabel(), *this, column);
}

Reference<Component> KorUnitPriceField::createComponent(DetailColumn* column) {
    auto const editor = makeRef<UnitPriceField>(0, getUnitItems());
    if (column)
        connect(*column, *editor, *editor, editor);
    return editor;
}

void KorUnitPriceField::show(std::uint32_t const& value, Component& editor) const {
    static_cast<UnitPriceField&>(editor).setPrice(value);
}

std::optional<std::uint32_t> KorUnitPriceField::valueIn(Component const& editor) const {
    return static_cast<UnitPriceField const&>(editor).getPrice();
}

std::string KorMoneyCheckField::stringValueOf(std::uint32_t const& value) const {
    return value == kUnavailable ? I18N::getText(Text::Unavailable) : u2money(value);
}

Reference<Component> KorMoneyCheckField::createComponent(DetailColumn* column) {
    auto const editor = makeRef<AvailMoneyRegExpField>();
    if (column)
        connect(*column, *editor, *editor, editor);
    return editor;
}

void KorMoneyCheckField::show(std::uint32_t const& value, Component& editor) const {
    static_cast<AvailMoneyRegExpField&>(editor).setValue(value, value != kUnavailable);
}

std::optional<std::uint32_t> KorMoneyCheckField::valueIn(Component const& editor) const {
    auto const& input = static_cast<AvailMoneyRegExpField const&>(editor);
    return input.isAvailable() ? input.getValue() : kUnavailable;
}

}  // namespace varnel
