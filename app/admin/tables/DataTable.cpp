#include "app/admin/tables/DataTable.h"

#include "app/admin/tables/VarnelTableHeaderRenderer.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Trace.h"
#include "platform/fields/table/KorTable.h"
#include "platform/toolkit/widgets/SearchBox.h"

namespace varnel {

DataTable::DataTable(std::uint32_t handlerId, KorFieldConfig* config, MenuBarPane* menuBar, ActionListener* rowListener,
                     VarnelTableFilter* baseFilter, VarnelTableFilter* extraFilter, bool interactive)
    : TableContainer(makeRef<KorTable>(makeRef<VNStoreTableModel>(handlerId, config, baseFilter, extraFilter)), menuBar,
                     interactive ? makeRef<SearchBox>("", I18N::getText(Text::Search)) : nullptr) {
    getPellam().reg(this, "DataTable");
    Table& table = getTable();
    table.setDefaultHeaderRenderer(makeRef<VarnelTableHeaderRenderer>());
    table.addActionListener(rowListener);
    if (!interactive)
        return;
    table.setSelectBoxVisible(true);
    getModel()->watchSelection(&table.getSelectionModel());
    getSearchBox()->addActionListener(std::make_unique<ModelSearchListener>(*this));
}

VNStoreTableModel* DataTable::getModel() const {
    return static_cast<VNStoreTableModel*>(&getTable().getModel());
}

std::set<std::uint32_t> DataTable::getSelectedIds() const {
    getModel()->load();
    return getTable().getSelectionModel().getSelected();
}

void DataTable::unselect(std::set<std::uint32_t> const& ids) const {
    for (std::uint32_t const id : ids)
        getTable().getSelectionModel().setSelectedIndex(id, false);
}

Reference<VarnelTableFilter> DataTable::createSearchFilter(std::string const& text) const {
    std::uint32_t const field = getModel()->getFieldConfig().getQuickSearchKey();
    if (field == kNoId)
        return nullptr;
    auto filter = makeRef<VarnelTableFilter>();
    filter->add(oz::string_id(field), '%' + text + '%', op::pattern);
    return filter;
}

void DataTable::processSearch(std::string const& text) const {
    tdout("{}::processSearch({})", getClass(), text);
    getModel()->setSearchFilter(text.empty() ? nullptr : createSearchFilter(text));
}

void ModelSearchListener::actionPerformed(ActionEvent const&) {
    std::string const text = table_.getSearchBox()->getText();
    tdout("ModelSearchListener::actionPerformed({})", text);
    table_.processSearch(text);
}

}  // namespace varnel
