#include "platform/toolkit/table/TableContainer.h"

#include "platform/toolkit/table/TablePager.h"

namespace varnel {

TableContainer::TableContainer(Table* table, MenuBarPane* menuBar, SearchBox* searchBox)
    : table_(table), menuBar_(menuBar), searchBox_(searchBox) {
    if (menuBar || searchBox) {
        auto* const toolBar = addNew<Row>();
        toolBar->setStyleName("TableToolBar");
        toolBar->add(menuBar);
        toolBar->add(searchBox);
    }
    add(table);
    addNew<TablePager>(*table);
}

void TableContainer::draw(HtmlWriter& html) {
    drawContainer(html, "column table-container");
}

}  // namespace varnel
