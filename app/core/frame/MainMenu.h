#pragma once

#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class Button;

/// The logo, a button for each page that the session may view, the logout, and a choice of language if there is one.
class MainMenu : public Column, public ActionListener {
public:
    MainMenu();

    std::string_view getClass() const override { return "MainMenu"; }

    /// A page's button was pressed.
    void actionPerformed(ActionEvent const& event) override;

private:
    void addLogo();
    void addPageLinks();
    void addLogoutButton();
    void addLanguageSelector();
    void setPressedButton(Button* button);

    Button* pressed_ = nullptr;
};

}  // namespace varnel
