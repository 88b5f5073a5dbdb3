#include "platform/fields/inputs/RegExpFields.h"

#include <fmt/format.h>

#include "platform/base/IPAddr.h"
#include "platform/base/Pattern.h"
#include "platform/base/ValueTexts.h"

namespace varnel {

namespace {

std::string numberPattern(bool isUnsigned, std::string_view repetition) {
    return fmt::format("^{}?[0-9]{}$", isUnsigned ? R"([\+])" : R"([\+\-])", repetition);
}

}  // namespace

bool RegExpField::isValid() const {
    return getText().empty() || regExpMatch(getText(), pattern_);
}

NumField::NumField() : ParsedField(numberPattern(true, "*")) {}

NumField::NumField(std::uint32_t value, bool isUnsigned)
    : ParsedField(numberPattern(isUnsigned, "*")), isUnsigned_(isUnsigned) {
    setValue(value);
}

NumField::NumField(std::uint32_t value, bool isUnsigned, int minDigits, int maxDigits)
    : ParsedField(numberPattern(isUnsigned, fmt::format("{{{},{}}}", minDigits, maxDigits))), isUnsigned_(isUnsigned) {
    setValue(value);
}

std::optional<std::uint32_t> NumField::read(std::string_view text) const {
    return isUnsigned_ ? str2u(text) : std::optional<std::uint32_t>(str2i(text));
}

std::string NumField::write(std::uint32_t value) const {
    return isUnsigned_ ? u2str(value) : std::to_string(static_cast<std::int32_t>(value));
}

DurationRegExpField::DurationRegExpField() : ParsedField("^([0-9]+[smhdwSMHDW]?)+$") {}

std::optional<std::uint32_t> DurationRegExpField::read(std::string_view text) const {
    return str2seconds(text);
}

std::string DurationRegExpField::write(std::uint32_t value) const {
    return duration2str(value);
}

ByteRegExpField::ByteRegExpField() : ParsedField("^( *[0-9]+ *[bkmgtBKMGT]?)+ *$") {}

std::optional<std::uint64_t> ByteRegExpField::read(std::string_view text) const {
    return str2bytes(text);
}

std::string ByteRegExpField::write(std::uint64_t value) const {
    return bytes2detailstr(value);
}

MoneyRegExpField::MoneyRegExpField() : ParsedField(R"(^[0-9]*[\.,]?[0-9]{0,2}$)") {}

std::optional<std::uint32_t> MoneyRegExpField::read(std::string_view text) const {
    return money2u(text);
}

std::string MoneyRegExpField::write(std::uint32_t value) const {
    return u2money(value);
}

IPRegExpField::IPRegExpField() : ParsedField(R"(^[0-9]{1,3}(\.[0-9]{1,3}){3}$)") {}

std::string IPRegExpField::textOf(std::uint32_t address) {
    return address == 0 ? std::string() : IPAddr{address}.toString();
}

std::optional<std::uint32_t> IPRegExpField::read(std::string_view text) const {
    std::optional<IPAddr> const address = IPAddr::fromStr(text);
    if (!address)
        return std::nullopt;
    return address->value;
}

}  // namespace varnel
