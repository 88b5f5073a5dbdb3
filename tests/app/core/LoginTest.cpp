/*
 * Drives logging in and out through the pages, for administrators under /varnel and for
 * subscribers under /user. The results are read in three places: the page as the browser shows it,
 * the requests that link_ has recorded, and the base message of the session's store, which equals
 * TestService::visitor() as long as nobody is logged in. Tests that hold, replace or refuse the
 * service's replies do so after opening the page, since opening it needs real replies.
 */
#include <fmt/core.h>

#include <functional>

#include "app/core/access/VcpController.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/records/accounts/Customer.h"
#include "app/reports/PopupData.h"
#include "app/reports/ReportConfig.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class LoginTest : public AppTest {
protected:
    // The cast is unchecked, so the browser must have a page of this application open.
    static VarnelApp& appOf(TestBrowser const& browser) { return *static_cast<VarnelApp*>(browser.application()); }
    static oz::message baseOf(TestBrowser const& browser) { return appOf(browser).getStore()->getBaseMsg(); }
};

TEST_F(LoginTest, AWrongPasswordIsExplainedAndTheNextAttemptWorks) {
    db_.addCustomer("boss", level::owner, fields(key::customer::password, "right"));
    TestBrowser browser = visit("/varnel");
    EXPECT_EQ(browser.title(), "Varnel");

    EXPECT_FALSE(logIn(browser, "boss", "wrong"));
    EXPECT_NE(browser.textOf(byClass("ErrorMsg")), "");
    EXPECT_EQ(baseOf(browser), TestService::visitor());

    StringMap const cookies = browser.cookies();
    // Only the password is typed again: the form has kept the login from the failed attempt.
    browser.type("Password", "right");
    browser.pressEnter("Password");
    EXPECT_TRUE(browser.has("Log out"));
    // Logging in must not go on with the cookies that the browser had as a visitor.
    EXPECT_NE(browser.cookies(), cookies);

    browser.click("Settings");
    EXPECT_EQ(browser.title(), "Varnel: Settings");
    EXPECT_EQ(browser.textOf(byClass("PressedMenuButton")), "Settings");
}

// The limit goes by address, so it must hold whether the guesses stick to one login or try a new
// one each time. It must also not keep the account's owner out at another address.
TEST_F(LoginTest, QuickGuessesFromOneAddressShutOnlyThatAddressOutAndAreRefusedUnchecked) {
    db_.addCustomer("boss", level::owner, fields(key::customer::password, "right"));
    db_.addUser("ann", "secret");
    struct Attack {
        std::string side;
        std::function<std::string(int)> account;
        std::string owner;
        std::string password;
    };
    Attack const attacks[] = {
        {"/varnel", [](int) { return std::string("boss"); }, "boss", "right"},
        {"/varnel", [](int guess) { return fmt::format("boss{}", guess); }, "boss", "right"},
        {"/user", [](int) { return std::string("ann"); }, "ann", "secret"},
    };
    // Each case gets an address of its own, so the wait earned in one does not carry over into the
    // next.
    int attacker = 10;
    for (auto const& [side, account, owner, password] : attacks) {
        SCOPED_TRACE(account(1));
        TestBrowser guesser = visit(side);
        guesser.setAddress(fmt::format("127.0.0.{}", attacker++));
        link_.takeRequests();
        for (int guess = 0; guess < 250; ++guess)
            EXPECT_FALSE(logIn(guesser, account(guess), fmt::format("guess {}", guess)));
        auto const logins = std::ranges::count_if(link_.takeRequests(), [](oz::message const& request) {
            std::uint32_t const command = request.get(key::command);
            return command == command::adminLogin || command == command::subscriberLogin;
        });
        // At most ten of the 250 guesses may reach the service; the others are turned down before
        // a request is sent.
        EXPECT_LE(logins, 10);

        // Even the right password is refused during the wait, and without asking the service, so
        // the reply gives no hint that it was right.
        EXPECT_FALSE(logIn(guesser, owner, password));
        EXPECT_THAT(guesser.textOf(byClass("ErrorMsg")), HasSubstr("wait"));
        EXPECT_EQ(link_.takeRequests().size(), 0);

        TestBrowser ownersOwn = visit(side);
        ownersOwn.setAddress("127.0.0.2");
        EXPECT_TRUE(logIn(ownersOwn, owner, password));

        // The clock stood still through the attack, so its wait is short.
        guesser.advanceTime(std::chrono::minutes(1));
        EXPECT_TRUE(logIn(guesser, owner, password));
    }
}

TEST_F(LoginTest, ALoginThatTheServiceChecksSlowlyIsTakenAtTheNextPollAndHoldsNobodyUp) {
    db_.addCustomer("boss", level::owner, fields(key::customer::password, "right"));
    TestBrowser other = loginAdmin();
    // A refusal and a success both have to find their way back through the poll.
    for (std::string const password : {"wrong", "right"}) {
        TestBrowser browser = visit("/varnel");
        link_.holdLaterReplies();
        link_.takeRequests();
        // False here means that no answer has come yet, not that the password was refused.
        EXPECT_FALSE(logIn(browser, "boss", password));
        // A second press while the first waits is not sent again.
        browser.click(byClass("LoginButton"));
        // A different session can still be served while the login waits for its answer.
        EXPECT_TRUE(other.click("Settings"));
        browser.poll();
        EXPECT_TRUE(browser.has(byClass("LoginForm")));

        link_.answerHeld();
        // Counts the login requests of both presses together: the second press must not have added
        // one.
        EXPECT_EQ(std::ranges::count_if(
                      link_.takeRequests(),
                      [](oz::message const& each) { return isRequest(each, handler::customers, command::adminLogin); }),
                  1);
        browser.advanceTime(std::chrono::seconds(1));
        browser.poll();
        if (password == "right")
            EXPECT_TRUE(browser.has("Log out"));
        else
            EXPECT_THAT(browser.textOf(byClass("ErrorMsg")), HasSubstr("wrong"));
    }
}

TEST_F(LoginTest, ALoginThatIsNotGrantedLeavesTheSessionAVisitorAndSaysWhy) {
    // Neither permission is enough by itself. The last case is an error without a text, for which
    // the page must still find words.
    std::pair<oz::message, char const*> const cases[] = {
        {fields(key::permissions, permission::login, key::customerId, 7), "No permission"},
        {fields(key::permissions, permission::owner, key::customerId, 7), "No permission"},
        {oz::errorMsg(error::failed, ""), "error"},
    };
    for (auto const& [reply, text] : cases) {
        TestBrowser browser = visit("/varnel");
        link_.intercept([answer = reply](oz::message const&) { return answer; });
        EXPECT_FALSE(logIn(browser, "admin", ""));
        EXPECT_THAT(browser.textOf(byClass("ErrorMsg")), HasSubstr(text));
        EXPECT_EQ(baseOf(browser), TestService::visitor());
        // Puts the real replies back, which the next round needs to open its page.
        link_.mend();
    }
}

TEST_F(LoginTest, TheUrlNamesTheCustomerAndTheSideNamesWhoMayLogIn) {
    // The quote in the public id checks that such a character gets through the look-up intact.
    auto const acme = db_.addCustomer("acme", level::full, fields(key::customer::publicId, "ac'me"));
    auto const ann = db_.addUser("ann", "secret", fields(key::owner, acme));

    // What follows the public id in the path is ignored, and an unknown id gives the same visitor
    // as no id at all.
    EXPECT_EQ(baseOf(visit("/user/ac'me/more")), TestService::visitor(acme));
    EXPECT_EQ(baseOf(visit("/user/nobody")), TestService::visitor());

    TestBrowser subscriber = loginSubscriber("ann");
    // A subscriber's session works under the customer that owns the user, here acme and not the
    // administrator.
    EXPECT_EQ(appOf(subscriber).getStore()->getCustID(), acme);
    EXPECT_EQ(appOf(subscriber).getStore()->getUserID(), ann);

    TestBrowser adminSide = visit("/varnel");
    EXPECT_FALSE(logIn(adminSide, "ann", "secret"));
    TestBrowser subscriberSide = visit("/user");
    EXPECT_FALSE(logIn(subscriberSide, "acme", ""));
}

// The application object stays the same across the logout, so what it holds for one person must be
// dropped explicitly or the next person would find it.
TEST_F(LoginTest, LogoutForgetsAllThatWasPreparedForThePerson) {
    db_.addCustomer("acme");
    TestBrowser browser = loginAdmin("acme");
    VarnelApp& app = appOf(browser);
    // A weak reference does not keep the controller alive, so its being empty after the logout
    // shows that nothing else does either.
    WeakReference<AccessController> const controller = app.getController();
    app.storeReportConfig(makeRef<ReportConfig>());
    app.storePopupData(makeRef<PopupData>(std::set{1U}, 0, "Vouchers", false));
    app.setDownloadFile("/var/pckg/backup.tar");
    auto const customerLogin = [&] {
        std::string login;
        browser.run([&] { login = Customer::getActive()->getLogin(); });
        return login;
    };
    EXPECT_EQ(customerLogin(), "acme");
    // Makes sure that there is a dummy to forget; otherwise the check after the logout would prove
    // nothing.
    ASSERT_TRUE(app.getDummyObj(handler::users));

    browser.click("Log out");
    EXPECT_TRUE(browser.has("Log in"));
    EXPECT_EQ(browser.title(), "Varnel");
    EXPECT_EQ(baseOf(browser), TestService::visitor());
    EXPECT_FALSE(controller.get());
    EXPECT_FALSE(app.getReportConfig());
    EXPECT_FALSE(app.getPopupData());
    EXPECT_EQ(app.getDownloadFile(), "");
    EXPECT_FALSE(app.getDummyObj(handler::users));
    // With nobody logged in, the active customer is the built-in administrator, but the new
    // controller grants none of that account's rights.
    EXPECT_EQ(customerLogin(), "admin");
    EXPECT_FALSE(app.getController()->isActionAllowed(actionCode(operation::view, page::users)));
}

TEST_F(LoginTest, AnAdministratorsLanguageIsAlsoThatOfTheLoginForm) {
    // With no translation installed there is nothing to choose, and the field is left out.
    EXPECT_FALSE(loginAdmin().has(byClass("LanguageSelectField")));
    installLanguage("de");
    TestBrowser browser = loginAdmin();
    EXPECT_EQ(browser.valueOf("Language"), "English");

    browser.choose("Language", "de");
    EXPECT_TRUE(browser.has("de:Settings"));
    EXPECT_EQ(appOf(browser).getController()->getClass(), "VcpController");
    EXPECT_EQ(appOf(browser).getController()->getPermissions(), rights::owner);
    EXPECT_TRUE(visit("/varnel").has("de:Log in"));

    link_.refuse(handler::settings, command::set, "disk full");
    // The label is looked up in German because that is still the page's language at this moment.
    // The choice takes effect in this session though it could not be stored, and the next login is
    // therefore in German again.
    browser.choose("de:Language", "English");
    EXPECT_EQ(browser.result(), "Operation failed: disk full");
    EXPECT_EQ(browser.valueOf("Language"), "English");
    EXPECT_TRUE(loginAdmin().has("de:Log out"));
}

TEST_F(LoginTest, TheToolkitBorrowsATranslationsNearestWords) {
    installLanguage("de");
    TestBrowser browser = loginAdmin();
    auto const words = [&] {
        std::vector<std::string> texts;
        for (ToolkitText const text : {ToolkitText::Cancel, ToolkitText::Confirm, ToolkitText::NextPage})
            texts.push_back(appOf(browser).getToolkitText(text));
        return texts;
    };
    EXPECT_THAT(words(), testing::ElementsAre("Cancel", "Confirm", "Next page"));
    browser.choose("Language", "de");
    // The toolkit's "Confirm" takes the translation of "Apply", while "Next page" has nothing near
    // enough and stays in English.
    EXPECT_THAT(words(), testing::ElementsAre("de:Cancel", "de:Apply", "Next page"));
}

TEST_F(LoginTest, ASubscribersLanguageIsItsOwn) {
    installLanguage("de");
    db_.addUser("ann");
    TestBrowser browser = loginSubscriber("ann");
    browser.choose("Language", "de");

    EXPECT_TRUE(browser.has("de:Log out"));
    EXPECT_EQ(appOf(browser).getController()->getClass(), "UserController");
    EXPECT_TRUE(loginSubscriber("ann").has("de:Log out"));
    // Unlike an administrator's choice, a subscriber's does not reach the login form.
    EXPECT_THAT(visit("/user").text(), Not(HasSubstr("de:")));
}

class FreshSystemTest : public AppTest {
protected:
    FreshSystemTest() : AppTest(System::Fresh) {}
};

// A system counts as set up once it has a user, a router or a second customer, or once the first
// customer's login or password differs from the initial one.
TEST_F(FreshSystemTest, AnyChangeCountsAsBeingSetUp) {
    TestBrowser browser = loginAdmin();
    auto const isSetUp = [&] {
        bool result = false;
        browser.run([&] { result = VcpController::configExists(); });
        return result;
    };
    std::pair<std::uint32_t, std::function<std::uint32_t()>> const additions[] = {
        {handler::users, [&] { return db_.addUser("ann"); }},
        {handler::routers, [&] { return db_.addRouter(); }},
        {handler::customers, [&] { return db_.addCustomer("acme"); }},
    };
    for (auto const& [handlerId, add] : additions) {
        EXPECT_FALSE(isSetUp());
        std::uint32_t const id = add();
        EXPECT_TRUE(isSetUp()) << handlerId;
        // Takes the addition back, so that the next round starts from a system that is not set up
        // and tests its own kind alone.
        db_.remove(handlerId, id);
    }

    // A first customer that cannot be read says nothing of its login or password.
    db_.set(handler::customers, kAdminId, fields(key::customer::login, "boss"));
    // The login already differs here, but the customer cannot be read, so the answer is no until
    // the link is mended.
    link_.refuse(handler::customers, command::list);
    EXPECT_FALSE(isSetUp());
    link_.mend();
    EXPECT_TRUE(isSetUp());
    // Restores the login first, so that the new password alone must make the difference.
    db_.set(handler::customers, kAdminId, fields(key::customer::login, "admin"));
    db_.set(handler::customers, kAdminId, fields(key::customer::password, "new"));
    EXPECT_TRUE(isSetUp());
}

}  // namespace
}  // namespace varnel::test
