#include "app/settings/SettingPageModel.h"

#include "app/core/access/AccessController.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/session/Results.h"
#include "app/settings/AppearanceEditor.h"
#include "app/settings/ColumnOrderingField.h"
#include "app/settings/LanguageSettings.h"
#include "app/settings/PaymentSettings.h"
#include "app/settings/SignupSettings.h"
#include "app/settings/StyleSettingField.h"
#include "app/settings/TemplateEditor.h"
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
    if (tabs_)
        return tabs_;
    auto const appearance = makeRef<AppearanceEditor>();
    appearance->getColumnEditor().addChangeListener(this);

    tabs_ = makeRef<TabPane>();
    tabs_->addTab(I18N::getText(Text::Appearance), appearance);
    tabs_->addTab(I18N::getText(Text::Style), makeRef<StyleSettingField>());
    tabs_->addTab(I18N::getText(Text::Templates), makeRef<TemplateEditor>());
    tabs_->addTab(I18N::getText(Text::Language), makeRef<LanguageSettings>());
    tabs_->addTab(I18N::getText(Text::PaymentGateways), makeRef<PaymentSettings>());
    tabs_->addTab(I18N::getText(Text::Signup), makeRef<SignupSettings>());
    return tabs_;
}

void SettingPageModel::stateChanged(ChangeEvent const& event) {
    saveOrderingData(static_cast<ColumnOrderingField const*>(event.source)->getEditedLists());
}

void SettingPageModel::loadOrderingData() {
    parsStrToVect(SettingHandler::getSingleton()->getColumnOrdering(), columns_);
}

void SettingPageModel::saveOrderingData(ColumnMap const& edited) {
    // Another session may have saved or reset other tables since this one logged in: they stay as they are stored.
    ColumnMap stored;
    parsStrToVect(SettingHandler::getSingleton()->getColumnOrdering(), stored);
    ColumnMap merged = edited;
    merged.insert(stored.begin(), stored.end());
    if (!showOutcome(SettingHandler::getSingleton()->setColumnOrdering(mapVecToString(merged)), Text::SettingsSaved))
        return;

    // A table that is stored no more goes back to its default columns.
    for (auto& [tableId, fields] : columns_)
        fields.clear();
    for (auto& [tableId, fields] : merged)
        columns_[tableId] = std::move(fields);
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
