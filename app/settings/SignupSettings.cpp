#include "app/settings/SignupSettings.h"

#include "app/core/handlers/SettingHandler.h"
#include "app/core/session/Results.h"
#include "app/records/accounts/Customer.h"
#include "app/texts/I18N.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

SignupSettings::SignupSettings() {
    setEnabled(mayChangeRecords());
    Customer const* const customer = Customer::getActive();
    if (!customer)
        return;
    allowed_ = addRow<CheckBox>(*this, I18N::getText(Text::SignupAllowed), "", customer->isSignupAllowed());
    subject_ = addRow<TextField>(*this, I18N::getText(Text::SignupEmailSubject));
    body_ = addRow<TextArea>(*this, I18N::getText(Text::SignupEmailBody));
    addButton(Text::Save)->onAction([this] { postParamChanges(); });
    addButton(Text::Reset)->onAction([this] { resetData(); });
    refreshData();
}

void SignupSettings::postParamChanges() {
    std::string error = postChanges(oz::message().insert(key::customer::signupAllowed, allowed_->isSelected()));
    if (error.empty())
        error = storeEmail(subject_->getText(), body_->getText());
    showOutcome(error, Text::OperationsSuccessful);
}

void SignupSettings::resetData() {
    if (std::string const error = storeEmail({}, {}); !error.empty())
        showFailure(Text::OperationFailed, error);
}

std::string SignupSettings::storeEmail(std::string const& subject, std::string const& body) {
    std::string error = SettingHandler::getSingleton()->setSignupEmailSubj(subject);
    if (error.empty())
        error = SettingHandler::getSingleton()->setSignupEmailBody(body);
    if (error.empty())
        refreshData();
    return error;
}

void SignupSettings::refreshData() {
    subject_->setText(SettingHandler::getSingleton()->getSignupEmailSubj());
    body_->setText(SettingHandler::getSingleton()->getSignupEmailBody());
}

}  // namespace varnel
