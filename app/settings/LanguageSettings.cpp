/*
 * Shows a box for each available language, to mark those to delete, and a field to choose the
 * default. Save writes the default alone; Delete removes the files of the ticked languages and
 * then rebuilds the list, by the same method that first fills the form. Boxes and choices come
 * from one list and so share its order.
 */
#include "app/settings/LanguageSettings.h"

#include <algorithm>

#include "app/core/access/AccessController.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "app/texts/I18Nlng.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/Button.h"

namespace varnel {

LanguageSettings::LanguageSettings()
    : list_(addRow<Column>(*this, I18N::getText(Text::Languages))),
      default_(addCaption(*this, I18N::getText(Text::Default)).addNew<SelectField>()) {
    addButton(Text::Save)->onAction([this] { languageSave(); });
    addButton(Text::RefreshList)->onAction([this] { languageRefershList(); });
    addButton(Text::Delete)->onAction([this] { languageDelete(); });
    languageRefershList();
}

void LanguageSettings::languageRefershList() {
    std::vector<Reference<I18Nlng>> languages;
    I18N::getAvailableLanguage(languages);

    // `boxes_` holds plain pointers to the boxes in `list_`, so the two have to be emptied
    // together.
    list_->removeAll();
    boxes_.clear();
    for (auto const& language : languages)
        boxes_.push_back(list_->addNew<CheckBoxLng>(language->toString(), language->getFileName()));
    // The last is the built-in English, which cannot be deleted.
    boxes_.back()->setEnabled(false);

    std::string const stored = SettingHandler::getSingleton()->getDefaultLanguage();
    auto const found = std::ranges::find(languages, stored, &I18Nlng::getFileName);
    default_->setModel(makeRef<DefaultListModel>(languages));
    // When the stored language is not in the list, the first is shown instead; the setting itself
    // changes only on Save.
    default_->setSelectedIndex(found == languages.end() ? 0 : static_cast<int>(found - languages.begin()));
}

void LanguageSettings::languageSave() const {
    auto const& chosen = static_cast<I18Nlng const&>(*default_->getSelectedItem());
    if (std::string const error = SettingHandler::getSingleton()->setDefaultLanguage(chosen.getFileName());
        !error.empty())
        showFailure(Text::OperationFailed, error);
}

void LanguageSettings::languageDelete() {
    // The files belong to the whole installation, so they are in the hands of those who maintain it.
    if (!mayChangeRecords() || !AccessController::allows(operation::view, page::maintenance))
        return showFailure(Text::OperationFailed, I18N::getText(Text::NoPermission));

    std::string remaining;
    for (CheckBoxLng const* const box : boxes_) {
        std::string const path = std::string(kPackageDir) + box->getFileName();
        // A file that was already gone counts as removed; only one that is still there after the
        // attempt is reported.
        if (box->isSelected() && !deleteFile(path) && fileExists(path))
            appendJoined(remaining, ", ", box->getText());
    }
    if (!remaining.empty())
        showFailure(Text::FailedToRemove, remaining);
    // Needed after a partial failure too, as some of the files may be gone. It replaces the boxes,
    // so it has to follow the loop over them.
    languageRefershList();
}

}  // namespace varnel
