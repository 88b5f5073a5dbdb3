#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"

namespace varnel {

class Table;

/// Draws the cells of one column class. Its components only show; they take no input.
class TableCellRenderer : public QelObject {
public:
    /// Null leaves the cell empty.
    virtual Reference<Component> getComponent(Table& table, QelObject* value, int column, int row) const = 0;
};

/// The words of a table's header.
class DefaultTableHeaderRenderer : public QelObject {
public:
    std::string_view getClass() const override { return "DefaultTableHeaderRenderer"; }

    virtual std::string getSortAscText() const { return "Sort ascending"; }
    virtual std::string getSortDescText() const { return "Sort descending"; }
};

}  // namespace varnel
