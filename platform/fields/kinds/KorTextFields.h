#pragma once

#include "platform/fields/inputs/CompositeFields.h"
#include "platform/fields/inputs/RegExpFields.h"
#include "platform/fields/kinds/KorValueField.h"

// The fields whose value is typed.

namespace varnel {

class KorStringTextField : public KorStringField {
public:
    using KorStringField::KorStringField;

    std::string stringValueOf(std::string const& value) const override { return value; }
    Reference<Component> createComponent(DetailColumn* column) override;

protected:
    virtual Reference<TextField> createTextComponent() const = 0;

    void show(std::string const& value, Component& editor) const override;
    std::optional<std::string> valueIn(Component const& editor) const override;
};

/// A secret. It shows only whether one is set, and is sent only when a new one is typed or it is cleared.
class KorPasswordField : public KorEditorField<oz::string_id, SecretField> {
public:
    using KorEditorField::KorEditorField;

    std::string_view getClass() const override { return "KorPasswordField"; }
    bool isSecret() const override { return true; }
    std::string stringValueOf(std::string const& value) const override;
    Matchers getMatchers() const override { return {}; }

protected:
    Reference<SecretField> createEditor() const override;
};

using Kor32BitTextField = KorEditorField<oz::u32_id, ParsedField<std::uint32_t>>;
using Kor64BitTextField = KorEditorField<oz::u64_id, ParsedField<std::uint64_t>>;

/// Hundredths of a currency.
class KorMoneyField : public Kor32BitTextField {
public:
    using Kor32BitTextField::Kor32BitTextField;

    std::string_view getClass() const override { return "KorMoneyField"; }
    std::string stringValueOf(std::uint32_t const& value) const override;

protected:
    Reference<ParsedField<std::uint32_t>> createEditor() const override;
};

class KorByteField : public Kor64BitTextField {
public:
    /// A special text stands for 0.
    explicit KorByteField(Description description, std::string specialText = {});

    std::string_view getClass() const override { return "KorByteField"; }
    std::string stringValueOf(std::uint64_t const& value) const override;

protected:
    Reference<ParsedField<std::uint64_t>> createEditor() const override;

private:
    std::string specialText_;
};

/// An IPv4 address; 0 is none, and has no text.
class KorIpAddrField : public KorEditorField<oz::be32_id, IPRegExpField> {
public:
    using KorEditorField::KorEditorField;

    std::string_view getClass() const override { return "KorIpAddrField"; }
    std::string stringValueOf(std::uint32_t const& value) const override { return IPRegExpField::textOf(value); }
    Matchers getMatchers() const override { return equalityMatchers(); }

protected:
    Reference<IPRegExpField> createEditor() const override;
};

}  // namespace varnel
