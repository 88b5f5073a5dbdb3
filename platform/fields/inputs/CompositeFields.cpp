#include "platform/fields/inputs/CompositeFields.h"

#include "platform/message/Protocol.h"
#include "platform/toolkit/session/ToolkitText.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

void InputForwarder::watch(TextField& input) {
    input.addChangeListener(this);
    input.addActionListener(this);
}

SecretField::SecretField(std::string name)
    : InputForwarder(this), input_(addNew<PasswordField>()), clear_(addNew<CheckBox>(toolkitText(ToolkitText::Clear))) {
    input_->setToolTipText(std::move(name));
    watch(*input_);
    clear_->setVisible(false);
    clear_->addChangeListener(this);
}

void SecretField::setValue(std::string const& secret) {
    input_->setText({});
    input_->setPlaceholder(secret.empty() ? std::string() : std::string(kSecretMask));
    clear_->setSelected(false);
    clear_->setVisible(!secret.empty());
}

std::optional<std::string> SecretField::getValue() const {
    if (input_->getText().empty() && !clear_->isSelected())
        return std::nullopt;
    return input_->getText();
}

CheckRegExpField::CheckRegExpField(std::string pattern, std::string tickedValue, std::string boxLabel,
                                   std::string inputName)
    : InputForwarder(this),
      tickedValue_(std::move(tickedValue)),
      input_(addNew<RegExpField>(std::move(pattern))),
      box_(addNew<CheckBox>(std::move(boxLabel))) {
    input_->setToolTipText(std::move(inputName));
    watch(*input_);
    box_->addChangeListener(this);
    box_->addActionListener(this);
}

void CheckRegExpField::setValue(std::string const& value) {
    bool const ticked = value == tickedValue_;
    box_->setSelected(ticked);
    input_->setText(ticked ? std::string() : value);
    input_->setEnabled(!ticked);
}

std::optional<std::string> CheckRegExpField::getValue() const {
    if (box_->isSelected())
        return tickedValue_;
    if (!input_->isValid())
        return std::nullopt;
    return input_->getText();
}

void CheckRegExpField::actionPerformed(ActionEvent const& event) {
    if (event.source == box_)
        input_->setEnabled(!box_->isSelected());
    else
        InputForwarder::actionPerformed(event);
}

AvailMoneyRegExpField::AvailMoneyRegExpField()
    : InputForwarder(this), box_(addNew<CheckBox>()), amount_(addNew<MoneyRegExpField>()) {
    box_->addChangeListener(this);
    watch(*amount_);
}

void AvailMoneyRegExpField::setValue(std::uint32_t amount, bool available) {
    box_->setSelected(available);
    amount_->setValue(available ? amount : 0);
}

bool AvailMoneyRegExpField::isAvailable() const {
    return box_->isSelected();
}

BitSetField::BitSetField(std::vector<NamedBit> const& bits) : InputForwarder(this) {
    for (NamedBit const& named : bits) {
        auto* const box = addNew<CheckBox>(named.longName);
        box->addChangeListener(this);
        boxes_.emplace_back(named.bit, box);
    }
}

void BitSetField::setValue(std::uint64_t value) {
    given_ = value;
    for (auto const& [bit, box] : boxes_)
        box->setSelected((value & bit) != 0);
}

std::optional<std::uint64_t> BitSetField::getValue() const {
    std::uint64_t value = given_;
    for (auto const& [bit, box] : boxes_)
        value = box->isSelected() ? value | bit : value & ~bit;
    return value;
}

}  // namespace varnel
