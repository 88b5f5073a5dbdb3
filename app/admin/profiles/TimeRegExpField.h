#pragma once

#include "platform/base/ValueTexts.h"
#include "platform/fields/inputs/RegExpFields.h"

namespace varnel {

/// A time of day, as "8", "8:30" or "08:30:00".
class TimeRegExpField : public RegExpField {
public:
    TimeRegExpField() : RegExpField("^[0-9]{1,2}(:[0-9]{1,2}){0,2}$") {}

    std::string_view getClass() const override { return "TimeRegExpField"; }
    bool isValid() const override { return RegExpField::isValid() && str2time(getText()); }
};

}  // namespace varnel
