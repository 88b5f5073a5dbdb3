/*
 * Lays out a window as a content column, filled by the derived form, and a row of buttons. Both
 * buttons report to actionPerformed, which tells them apart by their command.
 */
#include "app/admin/profiles/MiscObjForm.h"

#include "app/texts/I18N.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

constexpr char const* kAdd = "add";
constexpr char const* kSave = "save";
constexpr char const* kCancel = "cancel";

}  // namespace

MiscObjForm::MiscObjForm(std::string title, bool existing)
    : WindowPane(std::move(title)), content_(addNew<Column>()), buttons_(addNew<Row>()) {
    buttons_->setStyleName("FormButtons");
    buttons_->addNew<Button>(I18N::getText(Text::Cancel), "BasicButton", kCancel, this);
    // Caption and command depend on the same flag, so the button that reads Save is also the one
    // that leads to saveChanges.
    std::string const& caption = I18N::getText(existing ? Text::Save : Text::Add);
    buttons_->addNew<Button>(caption, "BasicButton", existing ? kSave : kAdd, this)->setPrimary(true);
}

void MiscObjForm::addField(Component& container, Component* component, std::string label) {
    container.addNew<SimpleLabel>(std::move(label));
    container.add(component);
}

void MiscObjForm::actionPerformed(ActionEvent const& event) {
    if (event.command == kCancel)
        return userClose();
    // The order matters: nothing is stored before validation has passed, and a false from either
    // step keeps the window open. Cancel has already returned above, so it needs no valid input.
    if (validate() && (event.command == kSave ? saveChanges() : addObj()))
        userClose();
}

}  // namespace varnel
