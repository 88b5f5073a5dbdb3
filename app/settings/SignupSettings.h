#pragma once

#include "app/settings/SettingsForm.h"

namespace varnel {

class CheckBox;
class TextComponent;

/// Whether the session's customer allows signup, and the subject and body of its signup e-mail.
class SignupSettings : public SettingsForm {
public:
    SignupSettings();

    std::string_view getClass() const override { return "SignupSettings"; }

private:
    void postParamChanges();
    void resetData();
    /// Stores both texts and shows them as they then hold. A failure gives its reason, and leaves the inputs alone.
    std::string storeEmail(std::string const& subject, std::string const& body);
    void refreshData();

    CheckBox* allowed_ = nullptr;
    TextComponent* subject_ = nullptr;
    TextComponent* body_ = nullptr;
};

}  // namespace varnel
