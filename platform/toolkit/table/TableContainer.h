#pragma once

#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/menu/MenuBarPane.h"
#include "platform/toolkit/table/Table.h"
#include "platform/toolkit/widgets/SearchBox.h"

namespace varnel {

/// A table with its total and page controls, under a menu bar and a search box, either of which may be null.
class TableContainer : public Column {
public:
    TableContainer(Table* table, MenuBarPane* menuBar, SearchBox* searchBox);

    std::string_view getClass() const override { return "TableContainer"; }

    Table& getTable() const { return *table_; }
    MenuBarPane* getMenuBar() const { return menuBar_; }
    SearchBox* getSearchBox() const { return searchBox_; }

protected:
    void draw(HtmlWriter& html) override;

private:
    Reference<Table> table_;
    Reference<MenuBarPane> menuBar_;
    Reference<SearchBox> searchBox_;
};

}  // namespace varnel
