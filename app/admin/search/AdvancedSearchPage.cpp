#include "app/admin/search/AdvancedSearchPage.h"

#include "app/admin/pages/VarnelDataPageModel.h"
#include "app/admin/search/AdvancedSearchPanel.h"
#include "app/admin/tables/DataTable.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

namespace {

Reference<DataTable> createResultTable(VarnelDataPageModel& model, VarnelTableFilter const& filter) {
    // As part of the base filter, the criteria outlast a quick search in the result.
    Reference<VarnelTableFilter> const pageFilter = model.getBaseFilter();
    auto const merged = makeRef<VarnelTableFilter>();
    merged->merge(pageFilter);
    merged->merge(&filter);
    model.setBaseFilter(merged);
    auto table = model.createDataTable(true, nullptr);
    model.setBaseFilter(pageFilter);
    return table;
}

}  // namespace

AdvancedSearchPage::AdvancedSearchPage() {
    getPellam().reg(this, "AdvancedSearchPage");
    addNew<AdvancedSearchPanel>(*this);
}

void AdvancedSearchPage::showResult(VarnelDataPageModel& model, VarnelTableFilter const& filter) {
    auto const table = createResultTable(model, filter);
    // A search that failed has no rows either, but its table says why.
    if (table->getModel()->getTotalRowCount() > 0 || !table->getModel()->getError().empty())
        setDataTable(*table);
    else
        showEmptyResult();
}

void AdvancedSearchPage::setDataTable(DataTable& table) {
    table.setStyleName("SearchResults");
    setResult(&table);
}

void AdvancedSearchPage::showEmptyResult() {
    auto const nothing = makeRef<Label>(I18N::getText(Text::NoObjectMatchesPattern), "EmptySearchResult");
    nothing->setRole(Label::Role::Status);
    setResult(nothing);
}

void AdvancedSearchPage::setResult(Component* result) {
    remove(std::exchange(result_, result));
    add(result);
}

}  // namespace varnel
