#pragma once

#include <vector>

#include "platform/base/Strings.h"
#include "platform/fields/inputs/CompositeFields.h"
#include "platform/fields/kinds/KorValueField.h"
#include "platform/toolkit/lists/ListModel.h"

// The fields whose value is chosen or ticked.

namespace varnel {

class KorBoolField : public KorValueField<oz::bool_id> {
public:
    using KorValueField::KorValueField;

    std::string_view getClass() const override { return "KorBoolField"; }
    std::string stringValueOf(bool const& value) const override { return value ? "Yes" : "No"; }
    Matchers getMatchers() const override { return equalityMatchers(); }
    Reference<Component> createComponent(DetailColumn* column) override;

protected:
    void show(bool const& value, Component& editor) const override;
    std::optional<bool> valueIn(Component const& editor) const override;
};

/// One of a list of named numbers. A stored value that the list lacks is shown all the same, and stays a choice.
class Kor32BitSelectField : public Kor32BitField {
public:
    using Kor32BitField::Kor32BitField;

    /// A new list, whose entries stand for the values.
    virtual Reference<DefaultListModel> createListModel() const = 0;

    /// The list is made once for all the values worded until the next `refresh`.
    std::string stringValueOf(std::uint32_t const& value) const override;
    void refresh() override { choices_ = nullptr; }
    Matchers getMatchers() const override { return equalityMatchers(); }
    Reference<Component> createComponent(DetailColumn* column) override;

protected:
    /// Whether a search begins at the first entry. Otherwise it begins where a form would for `kNoId`.
    virtual bool shouldResetSelection() const { return true; }
    virtual std::string unlistedText(std::uint32_t value) const { return std::to_string(value); }
    /// The value that an editor offers for a record's.
    virtual std::uint32_t offeredFor(std::uint32_t value, ListModel const&) const { return value; }

    void show(std::uint32_t const& value, Component& editor) const override;
    std::optional<std::uint32_t> valueIn(Component const& editor) const override;

private:
    mutable Reference<DefaultListModel> choices_;
};

/// A small number from a range, or no limit, which is stored as 0.
class KorOptIntField : public Kor32BitSelectField {
public:
    KorOptIntField(Description description, std::uint32_t lowest, std::uint32_t highest, std::string unlimitedText);

    std::string_view getClass() const override { return "KorOptIntField"; }
    Reference<DefaultListModel> createListModel() const override;

private:
    std::uint32_t lowest_;
    std::uint32_t highest_;
    std::string unlimitedText_;
};

/// Named bits: a cell lists their short names, a form has a box for each long name. Bits without a name are kept.
template <typename Key>
class KorBitSetField : public KorEditorField<Key, BitSetField> {
public:
    using Value = typename Key::value_type;
    using KorEditorField<Key, BitSetField>::KorEditorField;

    virtual std::vector<NamedBit> getBits() const = 0;

    std::string stringValueOf(Value const& value) const override {
        std::string text;
        for (NamedBit const& named : getBits()) {
            if (value & named.bit)
                appendJoined(text, ", ", named.shortName);
        }
        return text;
    }

    Matchers getMatchers() const override { return equalityMatchers(); }

protected:
    Reference<BitSetField> createEditor() const override { return makeRef<BitSetField>(getBits()); }
};

using Kor32BitSetField = KorBitSetField<oz::u32_id>;
using Kor64BitSetField = KorBitSetField<oz::u64_id>;

}  // namespace varnel
