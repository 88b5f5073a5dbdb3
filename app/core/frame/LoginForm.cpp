#include "app/core/frame/LoginForm.h"

#include "app/core/access/AccessController.h"
#include "app/core/session/VarnelApp.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Trace.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/TextComponents.h"

namespace varnel {

LoginForm::LoginForm() {
    setStyleName("LoginForm");
    setClosable(false);

    auto* const column = addNew<Column>();
    column->addNew<Label>("", "LogoLabel");

    auto* const inputs = column->addNew<Grid>(2);
    inputs->setStyleName("LoginInputs");
    inputs->addNew<Label>(I18N::getText(Text::Login), "LoginLoginLabel");
    login_ = inputs->addNew<TextField>();
    login_->setAutocomplete("username");
    inputs->addNew<Label>(I18N::getText(Text::Password), "LoginPasswordLabel");
    password_ = inputs->addNew<PasswordField>();
    password_->setAutocomplete("current-password");
    for (TextField* const field : {login_, password_}) {
        field->setStyleName("LoginInput");
        field->addActionListener(this);
    }
    auto* const button = inputs->addNew<Button>(I18N::getText(Text::LogIn), "LoginButton", "", this);

    error_ = column->addNew<Label>("", "ErrorMsg");
    error_->setRole(Label::Role::Alert);

    getPellam().reg(this, "LoginForm");
    getPellam().reg(login_, "LoginLoginField");
    getPellam().reg(password_, "LoginPwdField");
    getPellam().reg(button, "LoginButton");
    VarnelApp::getActive()->setFocusedComponent(login_);
}

void LoginForm::actionPerformed(ActionEvent const&) {
    VarnelApp::getActive()->getControllerByUrl()->processLogin(login_->getText(), password_->getText());
}

void LoginForm::showError(std::string const& text) {
    tdout("LoginForm::showError({})", text);
    error_->setText(text);
    VarnelApp::getActive()->setFocusedComponent(login_);
}

}  // namespace varnel
