#include "platform/fields/kinds/KorTextFields.h"

#include "platform/base/ValueTexts.h"

namespace varnel {

Reference<Component> KorStringTextField::createComponent(DetailColumn* column) {
    // A search may look for a part of a value, which need not match the value's pattern.
    if (!column)
        return makeRef<TextField>();
    Reference<TextField> const editor = createTextComponent();
    connect(*column, *editor, *editor, editor);
    return editor;
}

void KorStringTextField::show(std::string const& value, Component& editor) const {
    static_cast<TextField&>(editor).setText(value);
}

std::optional<std::string> KorStringTextField::valueIn(Component const& editor) const {
    auto const& input = static_cast<TextField const&>(editor);
    if (!input.isValid())
        return std::nullopt;
    return input.getText();
}

std::string KorPasswordField::stringValueOf(std::string const& value) const {
    return value.empty() ? std::string() : std::string(kSecretMask);
}

Reference<SecretField> KorPasswordField::createEditor() const {
    return makeRef<SecretField>(getLabel());
}

std::string KorMoneyField::stringValueOf(std::uint32_t const& value) const {
    return u2money(value);
}

Reference<ParsedField<std::uint32_t>> KorMoneyField::createEditor() const {
    return makeRef<MoneyRegExpField>();
}

KorByteField::KorByteField(Description description, std::string specialText)
    : Kor64BitTextField(std::move(description)), specialText_(std::move(specialText)) {}

std::string KorByteField::stringValueOf(std::uint64_t const& value) const {
    return value == 0 && !specialText_.empty() ? specialText_ : bytes2str(value);
}

Reference<ParsedField<std::uint64_t>> KorByteField::createEditor() const {
    return makeRef<ByteRegExpField>();
}

Reference<IPRegExpField> KorIpAddrField::createEditor() const {
    return makeRef<IPRegExpField>();
}

}  // namespace varnel
