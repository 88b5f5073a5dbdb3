#include "app/admin/search/AdvancedSearchPanel.h"

#include "app/admin/pages/VarnelDataPageModel.h"
#include "app/admin/search/AdvancedSearchPage.h"
#include "app/core/frame/PagePickers.h"
#include "app/core/handlers/VarnelHandler.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

AdvancedSearchPanel::AdvancedSearchPanel(AdvancedSearchPage& page) : page_(page) {
    getPellam().reg(this, "AdvancedSearchPanel");

    Row* const title = addNew<Row>();
    getPellam().reg(title, "Panel::title");
    title->setStyleName("SearchPanelTitle");
    title->addNew<Label>(I18N::getText(Text::LookFor) + ' ');
    modelSelector_ = title->addNew<ModelSelectField>(true, false, true);
    getPellam().reg(modelSelector_, "ModelSelector");
    modelSelector_->onAction([this] { modelChanged(); });
    if (!getModel())
        modelSelector_->setSelectedIndex(0);

    criteriaColumn_ = addNew<Column>();
    getPellam().reg(criteriaColumn_, "criteriaColumn");

    Button* const search = addNew<Button>(I18N::getText(Text::Search));
    search->setStyleName("AdvancedSearchButton");
    search->setToolTipText(search->getText());
    search->setPrimary(true);
    search->onAction([this] { processSearch(); });

    modelChanged();
}

VarnelDataPageModel* AdvancedSearchPanel::getModel() const {
    return static_cast<VarnelDataPageModel*>(modelSelector_->getSelectedItem());
}

void AdvancedSearchPanel::modelChanged() {
    criteriaColumn_->removeAll();
    if (!getModel())
        return;
    auto const& lines = criteria_[getModel()->getID()];
    for (auto const& line : lines)
        criteriaColumn_->add(line);
    if (lines.empty())
        addCriteria();
}

void AdvancedSearchPanel::addCriteria() {
    auto& lines = criteria_[getModel()->getID()];
    lines.emplace_back(criteriaColumn_->addNew<SearchCriteria>(*this, *getModel()->getFieldConfig(), lines.empty()));
}

void AdvancedSearchPanel::removeCriteria(SearchCriteria* criteria) {
    criteriaColumn_->remove(criteria);
    std::erase(criteria_[getModel()->getID()], criteria);
}

void AdvancedSearchPanel::processSearch() {
    VarnelDataPageModel* const model = getModel();
    if (!model || !validate())
        return;
    VarnelTableFilter filter;
    Reference<DbObj> const scratch = model->getHandler().createObj();
    for (auto const& line : criteria_[model->getID()])
        line->applyTo(filter, *scratch);
    filter.dump();
    page_.showResult(*model, filter);
}

}  // namespace varnel
