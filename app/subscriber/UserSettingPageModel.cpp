#include "app/subscriber/UserSettingPageModel.h"

#include <fmt/core.h>

#include "app/core/session/Results.h"
#include "app/core/store/VarnelStore.h"
#include "app/texts/I18N.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/session/Connection.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

struct PersonalField {
    Text caption;
    oz::string_id key;
    char const* autocomplete;
};

constexpr PersonalField kPersonalFields[] = {
    {Text::FirstName, key::user::firstName, "given-name"},
    {Text::LastName, key::user::lastName, "family-name"},
    {Text::Phone, key::user::phone, "tel"},
    {Text::Location, key::user::location, "off"},
    {Text::Email, key::user::email, "email"},
};

}  // namespace

std::string UserSettingPageModel::getName() const {
    return I18N::getText(Text::Settings);
}

Reference<Component> UserSettingPageModel::render() {
    if (grid_)
        return grid_;

    VarnelStore const& store = *VarnelStore::getActive();
    oz::message const user = store.getObj(handler::users, store.getUserID());
    grid_ = makeRef<Grid>(2);
    for (auto const& [caption, key, autocomplete] : kPersonalFields) {
        TextField* const field = addField(caption, makeRef<TextField>(user.get(key)));
        field->setAutocomplete(autocomplete);
        stored_.emplace_back(key, field);
    }

    std::string hint =
        fmt::format("{} ({})", I18N::getText(Text::ChangePassword), I18N::getText(Text::LeaveBlankToKeepOldPassword));
    grid_->addNew<Label>(std::move(hint), "TwoCellComment")->setLayoutData(GridLayoutData{.columnSpan = 2});
    password_ = addField(Text::NewPassword, makeRef<PasswordField>());
    retyped_ = addField(Text::RetypeNewPassword, makeRef<PasswordField>());
    stored_.emplace_back(key::user::password, password_);

    grid_->addNew<Button>(I18N::getText(Text::Save), "SettingPageSave", "", this)->setPrimary(true);
    return grid_;
}

TextField* UserSettingPageModel::addField(Text caption, TextField* field) {
    grid_->addNew<Label>(I18N::getText(caption) + ':', "EditTitle");
    grid_->add(field);
    field->addActionListener(this);
    return field;
}

void UserSettingPageModel::saveChangeData() {
    if (password_->getText() != retyped_->getText())
        return Connection::showResult(true, "Passwords differ");

    oz::message changes;
    for (auto const& [key, field] : stored_) {
        if (!field->getText().empty())
            changes.insert(key, field->getText());
    }
    if (changes.empty())
        return;

    VarnelStore const& store = *VarnelStore::getActive();
    oz::message const reply = store.setObj(handler::users, store.getUserID(), changes);
    if (oz::isError(reply))
        showFailure(Text::CannotUpdateUser, oz::getError(reply));
    else
        showSuccess(Text::OperationsSuccessful);
}

}  // namespace varnel
