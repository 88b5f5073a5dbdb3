#pragma once

#include <cstdint>
#include <string>

#include "platform/fields/kinds/KorTextFields.h"

namespace varnel {

class KorSimpleStringTextField : public KorStringTextField {
public:
    using KorStringTextField::KorStringTextField;

    std::string_view getClass() const override { return "KorSimpleStringTextField"; }

protected:
    Reference<TextField> createTextComponent() const override { return makeRef<TextField>(); }
};

class EmailRegExpField : public RegExpField {
public:
    EmailRegExpField();

    std::string_view getClass() const override { return "EmailRegExpField"; }
};

class KorEmailField : public KorStringTextField {
public:
    using KorStringTextField::KorStringTextField;

    std::string_view getClass() const override { return "KorEmailField"; }

protected:
    Reference<TextField> createTextComponent() const override { return makeRef<EmailRegExpField>(); }
};

class KorU32Field : public Kor32BitTextField {
public:
    using Kor32BitTextField::Kor32BitTextField;

    std::string_view getClass() const override { return "KorU32Field"; }
    std::string stringValueOf(std::uint32_t const& value) const override;

protected:
    Reference<ParsedField<std::uint32_t>> createEditor() const override;
};

/// Seconds.
class KorDurationField : public Kor32BitTextField {
public:
    /// A special text stands for 0 and for `kUnlimited`.
    explicit KorDurationField(Description description, std::string specialText = {});

    std::string_view getClass() const override { return "KorDurationField"; }
    std::string stringValueOf(std::uint32_t const& value) const override;

protected:
    Reference<ParsedField<std::uint32_t>> createEditor() const override;

private:
    std::string specialText_;
};

/// Seconds, `kUnlimited` or `kUnknown`.
class KorUnlDurationField : public KorDurationField {
public:
    explicit KorUnlDurationField(Description description) : KorDurationField(std::move(description)) {}

    std::string_view getClass() const override { return "KorUnlDurationField"; }
    std::string stringValueOf(std::uint32_t const& value) const override;
};

/// A moment, in the session customer's time zone. No form changes it; a search takes a date and, if wanted, a time.
class KorTimeStampField : public Kor32BitTextField {
public:
    /// A special text stands for 0.
    explicit KorTimeStampField(Description description, std::string specialText = {});

    std::string_view getClass() const override { return "KorTimeStampField"; }
    bool isEditable() const override { return false; }
    Matchers getMatchers() const override;
    /// A date without a time stands for its whole day.
    void addSearchTo(TableFilter& filter, Component const& editor, Matcher const& matcher, bool negate,
                     DbObj& scratch) const override;
    std::string stringValueOf(std::uint32_t const& value) const override;

protected:
    Reference<ParsedField<std::uint32_t>> createEditor() const override;

private:
    std::string specialText_;
};

/// A moment, `kUnlimited`, `kUnknown`, or 0 for not set.
class KorUnlTimeStampField : public KorTimeStampField {
public:
    explicit KorUnlTimeStampField(Description description) : KorTimeStampField(std::move(description)) {}

    std::string_view getClass() const override { return "KorUnlTimeStampField"; }
    std::string stringValueOf(std::uint32_t const& value) const override;
};

}  // namespace varnel
