#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/toolkit/widgets/TextComponents.h"

namespace varnel {

/// An input whose text must match a pattern. The empty text always passes.
class RegExpField : public TextField {
public:
    explicit RegExpField(std::string pattern) : pattern_(std::move(pattern)) {}

    std::string_view getClass() const override { return "RegExpField"; }
    bool isValid() const override;

private:
    std::string pattern_;
};

/// An input for a number. Text that matches the pattern is still invalid when it cannot be read or does not fit.
template <typename Number>
class ParsedField : public RegExpField {
public:
    using RegExpField::RegExpField;

    bool isValid() const final { return getValue().has_value(); }

    /// Nothing while the text is invalid; 0 for the empty text.
    std::optional<Number> getValue() const {
        if (getText().empty())
            return 0;
        return RegExpField::isValid() ? read(getText()) : std::nullopt;
    }

    void setValue(Number value) { setText(write(value)); }

protected:
    virtual std::optional<Number> read(std::string_view text) const = 0;
    virtual std::string write(Number value) const = 0;
};

/// A whole number. A signed one is kept in two's complement.
class NumField : public ParsedField<std::uint32_t> {
public:
    /// Empty and unsigned.
    NumField();
    NumField(std::uint32_t value, bool isUnsigned);
    NumField(std::uint32_t value, bool isUnsigned, int minDigits, int maxDigits);

    std::string_view getClass() const override { return "NumField"; }

protected:
    std::optional<std::uint32_t> read(std::string_view text) const override;
    std::string write(std::uint32_t value) const override;

private:
    bool isUnsigned_ = true;
};

/// Seconds, as "1d12h".
class DurationRegExpField : public ParsedField<std::uint32_t> {
public:
    DurationRegExpField();

    std::string_view getClass() const override { return "DurationRegExpField"; }

protected:
    std::optional<std::uint32_t> read(std::string_view text) const override;
    std::string write(std::uint32_t value) const override;
};

/// A byte count or a rate, as "1G512M".
class ByteRegExpField : public ParsedField<std::uint64_t> {
public:
    ByteRegExpField();

    std::string_view getClass() const override { return "ByteRegExpField"; }

protected:
    std::optional<std::uint64_t> read(std::string_view text) const override;
    std::string write(std::uint64_t value) const override;
};

/// Hundredths, as "12.50".
class MoneyRegExpField : public ParsedField<std::uint32_t> {
public:
    MoneyRegExpField();

    std::string_view getClass() const override { return "MoneyRegExpField"; }

protected:
    std::optional<std::uint32_t> read(std::string_view text) const override;
    std::string write(std::uint32_t value) const override;
};

/// An IPv4 address in host order.
class IPRegExpField : public ParsedField<std::uint32_t> {
public:
    IPRegExpField();

    std::string_view getClass() const override { return "IPRegExpField"; }

    /// Empty for 0.
    static std::string textOf(std::uint32_t address);

protected:
    std::optional<std::uint32_t> read(std::string_view text) const override;
    std::string write(std::uint32_t value) const override { return textOf(value); }
};

}  // namespace varnel
