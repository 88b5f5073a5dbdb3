#pragma once

#include <map>

#include "app/settings/ColumnOrder.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/lists/ListModel.h"

namespace varnel {

class ListBox;
class OrderingList;
class PageModel;

/// Chooses the columns of each table and their order. It keeps the edits of several tables for one save.
class ColumnOrderingField : public Row, public ChangeListenerSupport {
public:
    ColumnOrderingField();

    std::string_view getClass() const override { return "ColumnOrderingField"; }

    /// Fires a change event, on which the listener stores the edited lists.
    void save();
    /// The columns of the tables that have been edited.
    ColumnMap getEditedLists() const;

private:
    void reloadOrderingList();
    void saveCurrentTable();
    void loadValues();
    ObjectList getVisibleFields() const;

    ListBox* tables_ = nullptr;
    OrderingList* ordering_ = nullptr;
    PageModel const* page_ = nullptr;             ///< Whose columns are shown; the list of tables holds it.
    std::map<std::uint32_t, ObjectList> edited_;  ///< The visible fields, by page id.
};

}  // namespace varnel
