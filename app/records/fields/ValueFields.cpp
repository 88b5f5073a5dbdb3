#include "app/records/fields/ValueFields.h"

#include <algorithm>
#include <utility>

#include "app/core/util/TimeTexts.h"
#include "app/texts/I18N.h"
#include "platform/base/Dates.h"
#include "platform/base/ValueTexts.h"
#include "platform/message/Protocol.h"
#include "platform/message/RecordValues.h"

namespace varnel {

namespace {

/// A moment as the tables show it, where the time of day or its end may be left out.
class TimeStampRegExpField : public ParsedField<std::uint32_t> {
public:
    TimeStampRegExpField() : ParsedField("^[0-9/]+( [0-9:]+)?$") { setPlaceholder(write(currentTime())); }

    std::string_view getClass() const override { return "TimeStampRegExpField"; }

    bool isBareDate() const { return !getText().empty() && getText().find(' ') == std::string::npos; }

protected:
    std::optional<std::uint32_t> read(std::string_view text) const override {
        std::size_t const blank = text.find(' ');
        auto const day = str2date(text.substr(0, blank), true, kDateFormat, getSessionTimeZone());
        auto const time = str2time(blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1));
        if (!day || !time || !std::in_range<std::uint32_t>(*day + *time))
            return std::nullopt;
        return static_cast<std::uint32_t>(*day + *time);
    }

    std::string write(std::uint32_t value) const override { return date2str(value, true, true); }
};

}  // namespace

EmailRegExpField::EmailRegExpField()
    : RegExpField(R"(^[a-zA-Z0-9]+[a-zA-Z0-9._+&*# -]*@[a-zA-Z0-9_-]+(\.[a-zA-Z0-9_-]+)*\.[a-zA-Z]+$)") {}

std::string KorU32Field::stringValueOf(std::uint32_t const& value) const {
    return u2str(value);
}

Reference<ParsedField<std::uint32_t>> KorU32Field::createEditor() const {
    return makeRef<NumField>();
}

KorDurationField::KorDurationField(Description description, std::string specialText)
    : Kor32BitTextField(std::move(description)), specialText_(std::move(specialText)) {}

std::string KorDurationField::stringValueOf(std::uint32_t const& value) const {
    bool const special = (value == 0 || value == kUnlimited) && !specialText_.empty();
    return special ? specialText_ : duration2str(value);
}

Reference<ParsedField<std::uint32_t>> KorDurationField::createEditor() const {
    return makeRef<DurationRegExpField>();
}

std::string KorUnlDurationField::stringValueOf(std::uint32_t const& value) const {
    return unldur2str(value);
}

KorTimeStampField::KorTimeStampField(Description description, std::string specialText)
    : Kor32BitTextField(std::move(description)), specialText_(std::move(specialText)) {}

std::string KorTimeStampField::stringValueOf(std::uint32_t const& value) const {
    return value == 0 && !specialText_.empty() ? specialText_ : date2str(value, true, true);
}

Matchers KorTimeStampField::getMatchers() const {
    return {makeRef<Matcher>(I18N::getText(Text::ExactlyAt), op::equal),
            makeRef<Matcher>(I18N::getText(Text::After), op::greater),
            makeRef<Matcher>(I18N::getText(Text::Before), op::less)};
}

void KorTimeStampField::addSearchTo(TableFilter& filter, Component const& editor, Matcher const& matcher, bool negate,
                                    DbObj& scratch) const {
    auto const& input = static_cast<TimeStampRegExpField const&>(editor);
    std::optional<std::uint32_t> const midnight = input.getValue();
    if (!midnight || !input.isBareDate() || matcher.getComparison() == op::less)
        return Kor32BitTextField::addSearchTo(filter, editor, matcher, negate, scratch);

    oz::u32_id const key(getID());
    std::uint32_t const sense = negate ? std::uint32_t{op::negate} : 0;
    if (matcher.getComparison() == op::equal)
        filter.add(key, *midnight, op::withinDay | sense);
    else
        filter.add(key, *midnight + std::min(kEndOfDay, kUnlimited - *midnight), op::greater | sense);
}

Reference<ParsedField<std::uint32_t>> KorTimeStampField::createEditor() const {
    return makeRef<TimeStampRegExpField>();
}

std::string KorUnlTimeStampField::stringValueOf(std::uint32_t const& value) const {
    return unltstamp2str(value);
}

}  // namespace varnel
