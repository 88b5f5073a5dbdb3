#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/records/editors/CallerIdField.h"
#include "app/records/editors/RateLimitField.h"
#include "app/records/editors/UnitPriceField.h"
#include "platform/fields/kinds/KorValueField.h"

namespace varnel {

// The field types whose editor has several inputs.

class KorRateLimitField : public KorEditorField<oz::string_id, RateLimitField> {
public:
    using KorEditorField::KorEditorField;

    std::string_view getClass() const override { return "KorRateLimitField"; }
    std::string stringValueOf(std::string const& value) const override { return value; }
    Matchers getMatchers() const override { return equalityMatchers(); }
    Reference<Component> createFormComponent(DetailColumn& column) override;

protected:
    Reference<RateLimitField> createEditor() const override { return makeRef<RateLimitField>(); }
};

class KorCallerIdField : public KorEditorField<oz::string_id, CallerIdField> {
public:
    using KorEditorField::KorEditorField;

    std::string_view getClass() const override { return "KorCallerIdField"; }
    std::string stringValueOf(std::string const& value) const override { return value; }

protected:
    Reference<CallerIdField> createEditor() const override { return makeRef<CallerIdField>(); }
};

/// A price word. A type that derives from it names the units and words the value.
class KorUnitPriceField : public Kor32BitField {
public:
    using Kor32BitField::Kor32BitField;

    std::string_view getClass() const override { return "KorUnitPriceField"; }
    Reference<Component> createComponent(DetailColumn* column) override;

protected:
    virtual ObjectList getUnitItems() const = 0;

    void show(std::uint32_t const& value, Component& editor) const override;
    std::optional<std::uint32_t> valueIn(Component const& editor) const override;
};

/// Hundredths of a currency, or `kUnavailable`.
class KorMoneyCheckField : public Kor32BitField {
public:
    static constexpr std::uint32_t kUnavailable = 0xffffffff;

    using Kor32BitField::Kor32BitField;

    std::string_view getClass() const override { return "KorMoneyCheckField"; }
    std::string stringValueOf(std::uint32_t const& value) const override;
    Reference<Component> createComponent(DetailColumn* column) override;

protected:
    void show(std::uint32_t const& value, Component& editor) const override;
    std::optional<std::uint32_t> valueIn(Component const& editor) const override;
};

}  // namespace varnel
