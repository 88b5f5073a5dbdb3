#include "app/records/editors/UnitPriceField.h"

#include "app/core/util/Prices.h"
#include "platform/toolkit/lists/ListComponents.h"

namespace varnel {

namespace {

class AmountField : public MoneyRegExpField {
protected:
    std::optional<std::uint32_t> read(std::string_view text) const override {
        std::optional<std::uint32_t> const amount = MoneyRegExpField::read(text);
        return amount && getPricePrice(*amount) == *amount ? amount : std::nullopt;
    }
};

}  // namespace

UnitPriceField::UnitPriceField(std::uint32_t price, ObjectList const& units)
    : InputForwarder(this),
      amount_(addNew<AmountField>()),
      unit_(addNew<SelectField>(makeRef<DefaultListModel>(units))) {
    amount_->setStyleName("Price");
    unit_->setStyleName("PriceUnit");
    setPrice(price);
    watch(*amount_);
    unit_->getSelectionModel().addChangeListener(this);
}

void UnitPriceField::setPrice(std::uint32_t price) {
    amount_->setValue(getPricePrice(price));
    if (int const index = unit_->getModel().indexOfIntId(getPriceUnit(price)); index >= 0)
        unit_->setSelectedIndex(index);
}

std::optional<std::uint32_t> UnitPriceField::getPrice() const {
    std::optional<std::uint32_t> const amount = amount_->getValue();
    if (!amount)
        return std::nullopt;
    QelObject const* const unit = unit_->getSelectedItem();
    return joinPriceAndUnit(*amount, unit ? unit->toInt() : 0);
}

}  // namespace varnel
