#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Reference.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

struct TableModelEvent : EventObject {};

class TableModelListener : public Listener {
public:
    virtual void tableChanged(TableModelEvent const& event) = 0;
};

/// A listener to hold as a member: it calls a function until its holder dies.
class TableModelCallback : public TableModelListener {
public:
    explicit TableModelCallback(std::function<void()> call) : call_(std::move(call)) {}

    void tableChanged(TableModelEvent const&) override { call_(); }

private:
    std::function<void()> call_;
};

/// The rows that a table shows. Three operations are required; the rest describe one page of plain rows.
///
/// A table reads its model only while it is being drawn, so a model may load lazily, and a change costs nothing until
/// someone looks.
class AbstractTableModel : public QelObject {
public:
    virtual int getColumnCount() = 0;
    /// The rows of the current page, which is what every `row` below counts in.
    virtual int getVisibleRowCount() = 0;
    /// Null leaves the cell empty.
    virtual Reference<QelObject> getValueAt(int column, int row) = 0;

    virtual std::string getColumnName(int) { return {}; }
    /// Picks the column's renderer; without one a cell shows its value's `toString()`.
    virtual std::string_view getColumnClass(int) { return {}; }
    /// What a row is known by in the selection and in a click.
    virtual std::uint32_t getIdByIndexRow(int row) { return static_cast<std::uint32_t>(row); }
    virtual bool isDisabled(int) { return false; }
    /// Why the rows could not be read; empty when they could.
    virtual std::string getError() { return {}; }

    virtual int getTotalRowCount() { return getVisibleRowCount(); }
    /// 0 for a model that has no pages.
    virtual int getRowsPerPage() const { return 0; }
    virtual int getCurrentPage() { return 0; }
    virtual void setCurrentPage(int) {}
    int getTotalPages();

    virtual bool isSortable(int) { return false; }
    /// -1 for none.
    virtual int getSortColumn() const { return -1; }
    virtual bool isSortAscending() const { return true; }
    virtual void setSortColumn(int, bool /*ascending*/) {}

    void addTableModelListener(TableModelListener* listener) { listeners_.add(listener); }
    void removeTableModelListener(TableModelListener* listener) { listeners_.remove(listener); }
    /// Rows or columns have changed.
    void fireTableDataChanged();

private:
    ListenerList<TableModelListener> listeners_;
};

}  // namespace varnel
