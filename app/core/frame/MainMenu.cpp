#include "app/core/frame/MainMenu.h"

#include <algorithm>

#include "app/admin/pages/PageModel.h"
#include "app/core/access/AccessController.h"
#include "app/core/frame/MenuCounter.h"
#include "app/core/session/Results.h"
#include "app/core/session/SessionLanguage.h"
#include "app/core/session/VarnelApp.h"
#include "app/texts/I18N.h"
#include "platform/base/Trace.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

constexpr std::string_view kButtonStyle = "MenuButton";
constexpr std::string_view kPressedButtonStyle = "PressedMenuButton";

class LogoutListener : public ActionListener {
public:
    void actionPerformed(ActionEvent const&) override {
        tdout("LogoutListener::actionPerformed()");
        VarnelApp::getActive()->restart();
    }
};

class LanguageChangeListener : public ActionListener {
public:
    explicit LanguageChangeListener(SelectField const& picker) : picker_(picker) {}

    void actionPerformed(ActionEvent const&) override {
        tdout("LanguageChangeListener::actionPerformed()");
        auto const* const language = static_cast<I18Nlng const*>(picker_.getSelectedItem());
        if (!language)
            return;
        I18N::getActive()->setLanguage(language->getFileName());
        // A choice that cannot be stored still holds until the logout.
        if (std::string const error = storeSessionLanguage(language->getFileName()); !error.empty())
            showFailure(Text::OperationFailed, error);
        VarnelApp::getActive()->recreateController();
    }

private:
    SelectField const& picker_;
};

}  // namespace

MainMenu::MainMenu() {
    setStyleName("MainMenu");
    addLogo();
    addPageLinks();
    addLogoutButton();
    addLanguageSelector();
}

void MainMenu::addLogo() {
    addNew<Label>("", "LogoLabel");
}

void MainMenu::addPageLinks() {
    AccessController const& controller = *AccessController::getActive();
    PageModel const* const defaultModel = controller.getDefaultModel();
    for (auto const& [id, model] : controller.getAvailableModels()) {
        if (!model->isVisibleInMenu())
            continue;
        auto* const button = addNew<Button>(model->getShortName(), kButtonStyle, u2str(id), this);
        if (model == defaultModel)
            setPressedButton(button);
        if (MenuCounter* const counter = controller.getCounter(id)) {
            counter->setButton(button);
            VarnelApp::getActive()->enqueueTask(counter);
        }
    }
}

void MainMenu::addLogoutButton() {
    auto* const button = addNew<Button>(I18N::getText(Text::Logout));
    button->setStyleName(kButtonStyle);
    button->addActionListener(std::make_unique<LogoutListener>());
}

void MainMenu::addLanguageSelector() {
    tdout("MainMenu::addLanguageSelector()");
    std::vector<Reference<I18Nlng>> languages;
    I18N::getAvailableLanguage(languages);
    if (languages.size() < 2)
        return;

    auto const current = std::find_if(languages.begin(), languages.end(), [](auto const& language) {
        return language->getFileName() == I18N::getActive()->getLoadedLanguage();
    });
    auto* const picker = addNew<SelectField>(makeRef<DefaultListModel>(languages));
    picker->setStyleName("LanguageSelectField");
    picker->setToolTipText(I18N::getText(Text::Language));
    picker->setSelectedIndex(static_cast<int>(current - languages.begin()));
    picker->addActionListener(std::make_unique<LanguageChangeListener>(*picker));
}

void MainMenu::setPressedButton(Button* button) {
    if (pressed_) {
        pressed_->setStyleName(kButtonStyle);
        pressed_->setCurrent(false);
    }
    pressed_ = button;
    pressed_->setStyleName(kPressedButtonStyle);
    pressed_->setCurrent(true);
}

void MainMenu::actionPerformed(ActionEvent const& event) {
    setPressedButton(static_cast<Button*>(event.source));
    AccessController::getActive()->showModel(str2u(event.command).value_or(kNoId));
}

}  // namespace varnel
