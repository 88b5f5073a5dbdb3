/*
 * Serves a small application that asks for a password and then shows the people page or the form
 * page beside a menu. Each session gets its own application object, which has one window and swaps
 * its content between the login card and the frame. The servlet registers the upload and download
 * services as it is built.
 */
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/services/FileServices.h"
#include "platform/toolkit/session/WebContainerServlet.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "tests/browser/servlet/Pages.h"

namespace varnel::test {
namespace {

/// Anyone gets in whose password is "secret".
class ShowcaseApp : public ExtraApp {
    Reference<Window> init() override {
        auto window = makeRef<Window>();
        window->setTitle("Showcase");
        showLogin(window->getContent());
        return window;
    }

    // Used both at the start and on logging out. The pane is a parameter because init calls this
    // before it has returned the window.
    void showLogin(ContentPane& content) {
        logOut();
        setStyleSheet(":root { --accent: rgb(90, 60, 170); }");
        content.removeAll();
        auto* const card = content.addNew<WindowPane>();
        card->setClosable(false);
        card->addNew<Label>("Showcase")->setRole(Label::Role::Heading);
        card->addNew<Label>("Password");
        auto* const password = card->addNew<PasswordField>();
        auto* const logIn = card->addNew<Button>("Log in");
        logIn->setPrimary(true);
        logIn->onAction([this, password] {
            if (password->getText() == "secret")
                showFrame();
            else
                showResult(true, "Wrong password");
        });
    }

    void showFrame() {
        // Comes before any change to the window, so when the login is refused the card stays and
        // the user can try again.
        if (!logIn("showcase"))
            return showResult(true, "Too many sessions");
        setStyleSheet(":root { --accent: rgb(31, 95, 191); }");
        getContentPane().removeAll();
        auto* const frame = getContentPane().addNew<SplitPane>();
        auto* const menu = frame->addNew<Column>();
        auto* const people = menu->addNew<Button>("People");
        auto* const forms = menu->addNew<Button>("Forms");
        menu->addNew<Button>("Log out")->onAction([this] { showLogin(getContentPane()); });

        auto const showPage = [=](bool isPeople) {
            people->setCurrent(isPeople);
            forms->setCurrent(!isPeople);
            // The menu stays at index 0 and the page at index 1 is replaced. Each showing builds a
            // new page, so typed texts, searches and removals are forgotten.
            frame->removeAt(1);
            frame->add(isPeople ? makePeoplePage() : makeFormPage());
        };
        people->onAction([=] { showPage(true); });
        forms->onAction([=] { showPage(false); });
        showPage(true);
    }
};

class ShowcaseServlet : public WebContainerServlet {
public:
    ShowcaseServlet() {
        ServiceRegistry::getInstance().registerService(makeRef<FileDownloadService>());
        ServiceRegistry::getInstance().registerService(makeRef<FileUploadService>());
    }

    std::string getName() const override { return "ShowcaseServlet"; }
    Reference<ExtraApp> newApplication() override { return makeRef<ShowcaseApp>(); }
    bool isServiceExternal(std::string_view) const override { return false; }
    void onNotify(oz::message const&, std::uint32_t) override {}
};

}  // namespace
}  // namespace varnel::test

extern "C" varnel::Servlet* createServlet() {
    // Built on the first call and shared by all later ones; it belongs to this function, so the
    // caller must not delete it.
    static varnel::test::ShowcaseServlet servlet;
    return &servlet;
}
