#include "app/settings/TemplateEditor.h"

#include "app/admin/editors/AddButton.h"
#include "app/core/handlers/TemplateHandler.h"
#include "app/core/session/Results.h"
#include "app/records/settings/Template.h"
#include "app/settings/TemplateSelector.h"
#include "app/texts/I18N.h"
#include "platform/base/Strings.h"
#include "platform/toolkit/widgets/TextComponents.h"

namespace varnel {
namespace {

void showRemovalFailure(bool isBuiltIn, std::string const& reason) {
    std::string text =
        I18N::getText(Text::Template) + ' ' + I18N::getText(isBuiltIn ? Text::CannotBeReset : Text::CannotBeRemoved);
    appendJoined(text, ": ", reason);
    showFailure(Text::Error, text);
}

}  // namespace

TemplateEditor::TemplateEditor() {
    Row& choice = addCaption(*this, I18N::getText(Text::Name));
    selector_ = choice.addNew<TemplateSelector>();
    selector_->onAction([this] { refreshFields(); });
    selector_->addChangeListener(&selectorListener_);
    if (mayChangeRecords())
        choice.addNew<AddButton>(I18N::getText(Text::CreateNewTemplate))->onAction([this] { showCreateForm(); });

    auto const area = [this](Text caption) { return addRow<TextArea>(*this, I18N::getText(caption)); };
    inputs_ = {
        {area(Text::Header), &Template::getHeader, &Template::setHeader},
        {area(Text::Row), &Template::getRow, &Template::setRow},
        {area(Text::Footer), &Template::getFooter, &Template::setFooter},
        {area(Text::Break), &Template::getPageBreak, &Template::setPageBreak},
        {addRow<TextField>(*this, I18N::getText(Text::FileExtension)), &Template::getFileExt, &Template::setFileExt},
    };

    addButton(Text::Save)->onAction([this] { saveToDb(); });
    delete_ = addButton(Text::Delete);
    delete_->onAction([this] { deleteFromDb(); });
    for (auto const& line : getChildren())
        line->setEnabled(line == &choice || mayChangeRecords());
    refreshFields();
}

void TemplateEditor::refreshFields(Edits edits) {
    Template const& shown = selector_->getSelectedTemplate();
    for (Input& input : inputs_) {
        bool const isEdited = input.component->getText() != input.unedited;
        input.unedited = (shown.*input.get)();
        if (!isEdited || edits == Edits::Discard)
            input.component->setText(input.unedited);
    }
    delete_->setText(I18N::getText(shown.isPredefined() ? Text::Reset : Text::Delete));
}

void TemplateEditor::showCreateForm() {
    auto const form = makeRef<CreateObjForm>(I18N::getText(Text::CreateTemplate));
    form->addCreateObjListener(this);
    form->show();
}

bool TemplateEditor::objCreated(CreateObjEvent const& event) {
    Template created(event.value->toString());
    if (std::string const error = TemplateHandler::getSingleton()->addObj(&created); !error.empty()) {
        showFailure(Text::Error, error);
        return false;
    }
    refreshFields();
    return true;
}

void TemplateEditor::saveToDb() {
    // Held, since the change event replaces the selector's entries before the save returns.
    Reference<Template> const edited = &selector_->getSelectedTemplate();
    for (Input const& input : inputs_)
        (*edited.*input.set)(input.component->getText());

    if (std::string const error = TemplateHandler::getSingleton()->save(*edited); !error.empty())
        return showFailure(Text::Error, error);
    showSuccess(Text::TemplateSaved);
}

void TemplateEditor::deleteFromDb() {
    std::uint32_t const id = selector_->getSelectedTemplate().getId();
    bool const isBuiltIn = selector_->getSelectedTemplate().isPredefined();
    std::set<std::uint32_t> removed;
    if (id == kNoId && isBuiltIn)
        return showRemovalFailure(isBuiltIn, {});
    if (id == kNoId)
        selector_->dropRemovedItems();
    else if (std::string const error = TemplateHandler::getSingleton()->removeObjs({id}, removed); !error.empty())
        return showRemovalFailure(isBuiltIn, error);

    refreshFields();
    showSuccess(isBuiltIn ? Text::TemplateReset : Text::TemplateRemoved);
}

}  // namespace varnel
