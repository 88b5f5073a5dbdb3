#pragma once

#include "app/admin/tables/VarnelTableModel.h"
#include "platform/toolkit/table/TableContainer.h"

namespace varnel {

/// The paged, sortable list of one record type. To have it follow changes, add its model to the handler's listeners.
class DataTable : public TableContainer {
public:
    /// The menu bar, the listener and the filters may be null. The listener hears of a click on a row, with the
    /// record's id as the command. An interactive table has a search box, whose search replaces the extra filter, and a
    /// box to select each row.
    DataTable(std::uint32_t handlerId, KorFieldConfig* config, MenuBarPane* menuBar, ActionListener* rowListener,
              VarnelTableFilter* baseFilter, VarnelTableFilter* extraFilter, bool interactive);

    std::string_view getClass() const override { return "DataTable"; }

    VNStoreTableModel* getModel() const;
    /// Of all pages. A record that the table no longer lists is not among them.
    std::set<std::uint32_t> getSelectedIds() const;
    void unselect(std::set<std::uint32_t> const& ids) const;

    /// Null for a record type that has no text to search in.
    Reference<VarnelTableFilter> createSearchFilter(std::string const& text) const;
    /// The empty text ends the search.
    void processSearch(std::string const& text) const;
};

/// Hands the text of a table's search box to that table.
class ModelSearchListener : public ActionListener {
public:
    explicit ModelSearchListener(DataTable const& table) : table_(table) {}

    void actionPerformed(ActionEvent const& event) override;

private:
    DataTable const& table_;
};

}  // namespace varnel
