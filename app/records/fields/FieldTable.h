#pragma once

#include <string>

#include "app/records/fields/BitSetFields.h"
#include "app/records/fields/ChoiceFields.h"
#include "app/records/fields/EditorFields.h"
#include "app/records/fields/ValueFields.h"
#include "app/texts/I18N.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

// All that a record class needs in order to write its field table.

/// Lets a table name its labels by their place in the dictionary.
inline std::string fieldLabel(Text id) {
    return I18N::getText(id);
}

inline constexpr KorFieldConfig::Fold kExpanded = KorFieldConfig::Fold::Expanded;
inline constexpr KorFieldConfig::Fold kCollapsed = KorFieldConfig::Fold::Collapsed;

/// The commonest type, under a name that lets a row fit on a line.
using KorText = KorSimpleStringTextField;

}  // namespace varnel
