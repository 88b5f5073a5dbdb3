#pragma once

#include "app/texts/I18N.h"
#include "platform/fields/inputs/CompositeFields.h"
#include "platform/message/RecordValues.h"

namespace varnel {

/// A caller id as typed, or `kBindCallerId` while its box is ticked.
class CallerIdField : public CheckRegExpField {
public:
    CallerIdField()
        : CheckRegExpField(".*", std::string(kBindCallerId), I18N::getText(Text::BindOnFirstUse),
                           I18N::getText(Text::CallerId)) {}

    std::string_view getClass() const override { return "CallerIdField"; }
};

}  // namespace varnel
