#include "app/settings/SettingPageModel.h"

#include "app/core/access/AccessController.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/toolkit/layout/TabPane.h"

namespace varnel {

SettingPageModel::SettingPageModel() = default;
SettingPageModel::~SettingPageModel() = default;

SettingPageModel* SettingPageModel::getActive() {
    AccessController const* const controller = AccessController::getActive();
    return controller ? static_cast<SettingPageModel*>(controller->getModel(page::settings)) : nullptr;
}

std::string SettingPageModel::getName() const {
    return I18N::getText(Text::Settings);
}

Reference<Component> SettingPageModel::render() {
    if (!tabs_)
        tabs_ = makeRef<TabPane>();
    return tabs_;
}

void SettingPageModel::loadOrderingData() {
    parseColumnOrder(SettingHandler::getSingleton()->getColumnOrdering(), columns_);
}

void SettingPageModel::saveOrderingData(ColumnMap const& edited) {
    ColumnMap merged = edited;
    merged.insert(columns_.begin(), columns_.end());
    if (!showOutcome(SettingHandler::getSingleton()->setColumnOrdering(writeColumnOrder(merged)), Text::SettingsSaved))
        return;
    columns_ = std::move(merged);
    fieldConfigUpdate();
}

void SettingPageModel::fieldConfigUpdate() const {
    // Building a configuration asks for its columns, which may add to the map; that leaves its iterators valid.
    for (auto const& [tableId, fields] : columns_) {
        PageModel const* const model = AccessController::getActive()->getModel(tableId);
        if (KorFieldConfig* const config = model ? model->getFieldConfig() : nullptr)
            config->setVisibleIDs(fields);
    }
}

}  // namespace varnel
