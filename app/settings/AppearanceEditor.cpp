/*
 * Builds the form for the tables' columns and the first page and saves both with one button. The
 * first page goes straight to the setting handler, while the columns only announce a change, which
 * their listener has to store.
 */
#include "app/settings/AppearanceEditor.h"

#include "app/core/handlers/SettingHandler.h"
#include "app/core/session/Results.h"
#include "app/settings/ColumnOrderingField.h"
#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/widgets/Button.h"

namespace varnel {

FirstPageSelectField::FirstPageSelectField()
    : ModelSelectField(/*dataOnly=*/false, /*menuVisibleOnly=*/true, /*withActiveObjModels=*/true) {
    setToolTipText(I18N::getText(Text::FirstPage));

    // Ids and names take the place of the pages: one of them owns this field, and the two would keep each other alive.
    auto& pages = static_cast<DefaultListModel&>(getModel());
    // The id must survive the exchange, as `save` hands the chosen entry's `toInt` on as the page
    // id.
    for (int index = 0; index < pages.size(); ++index)
        pages.set(index, makeRef<QelIntStringPair>(pages.get(index)->toInt(), pages.get(index)->toString()));
}

std::string FirstPageSelectField::save() const {
    QelObject const* const chosen = getSelectedItem();
    return chosen ? SettingHandler::getSingleton()->setDefaultPageId(chosen->toInt()) : std::string();
}

AppearanceEditor::AppearanceEditor()
    : columns_(addNew<FieldGroup>(I18N::getText(Text::TableColumns), true)->addNew<ColumnOrderingField>()),
      firstPage_(addNew<FieldGroup>(I18N::getText(Text::FirstPage), true)->addNew<FirstPageSelectField>()) {
    addButton(Text::Save)->onAction([this] { save(); });
}

void AppearanceEditor::save() const {
    // A failure here ends the save before the columns, whose edits stay in their field for another
    // try.
    if (std::string const error = firstPage_->save(); !error.empty())
        return showFailure(Text::OperationFailed, error);
    columns_->save();
}

}  // namespace varnel
