#pragma once

#include "platform/toolkit/table/TableRenderers.h"

namespace varnel {

/// Shows a `Limitation` as one line for each thing that it limits.
class LimitationCellRenderer : public TableCellRenderer {
public:
    std::string_view getClass() const override { return "LimitationCellRenderer"; }

    Reference<Component> getComponent(Table& table, QelObject* value, int column, int row) const override;
};

}  // namespace varnel
