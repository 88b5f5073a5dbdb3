#pragma once

#include "app/texts/I18N.h"
#include "platform/toolkit/table/TableRenderers.h"

namespace varnel {

/// The sort buttons' texts, in the session's language.
class VarnelTableHeaderRenderer : public DefaultTableHeaderRenderer {
public:
    std::string_view getClass() const override { return "VarnelTableHeaderRenderer"; }
    std::string getSortAscText() const override { return I18N::getText(Text::SortAscending); }
    std::string getSortDescText() const override { return I18N::getText(Text::SortDescending); }
};

}  // namespace varnel
