/*
 * Checks what a session may do and see by logging test browsers into a test service. Accounts are
 * made through db_, and code passed to TestBrowser::run executes inside that browser's session, so
 * singletons such as UserHandler::getSingleton() answer with its rights, language and records. The
 * helpers viewOfUsers and wordingOfChoices turn such answers into lists of texts, which lets a
 * test hold several sessions open and compare them after one of them has changed.
 */
#include "app/admin/pages/PageModel.h"
#include "app/core/access/AccessController.h"
#include "app/core/frame/PagePickers.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/records/accounts/User.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/Label.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class AccessTest : public AppTest {};

// Its rendered text is "content of " plus the name, so a test can tell a page that is shown from
// one that is merely named in the menu.
class NamedPage : public PageModel {
public:
    NamedPage(std::uint32_t id, std::string name) : id_(id), name_(std::move(name)) {}

    std::uint32_t getID() const override { return id_; }
    std::string getName() const override { return name_; }
    Reference<Component> render() override { return makeRef<Label>("content of " + name_); }

private:
    std::uint32_t id_;
    std::string name_;
};

// A smaller level number means more rights, so one comparison gives the expected answer. For a row
// with lowestLevel readWrite, the owner, full and readWrite customers must be allowed and the
// readOnly one refused.
TEST_F(AccessTest, EachLevelMayDoWhatThoseBelowItMayAndMore) {
    // Lies below the four levels, so customerLevel <= lowestLevel is false for each of them.
    constexpr std::uint32_t kNobody = 0;
    struct Case {
        std::uint32_t operation, type, lowestLevel;
    };
    // The level depends on the pair of operation and type, not on either alone: resetting counters
    // takes readWrite for routers but full for users, and users can be added with readWrite but
    // not removed.
    constexpr Case cases[] = {
        {operation::view, page::users, level::readOnly},
        {operation::generate, handler::users, level::readOnly},
        {operation::add, handler::users, level::readWrite},
        {operation::resetCounters, handler::routers, level::readWrite},
        {operation::close, page::activeSessions, level::readWrite},
        {operation::resetCounters, handler::users, level::full},
        {operation::remove, handler::users, level::full},
        {operation::removeAll, handler::logs, level::full},
        {operation::view, page::customers, level::full},
        {operation::change, handler::sessions, kNobody},
        {operation::view, page::userStatus, kNobody},
        {operation::view, page::maintenance, kNobody},  // None of them may make backups.
    };
    for (std::uint32_t const customerLevel : {level::owner, level::full, level::readWrite, level::readOnly}) {
        std::string const login = "level" + std::to_string(customerLevel);
        db_.addCustomer(login, customerLevel);
        loginAdmin(login).run([&] {
            for (auto const [operation, type, lowestLevel] : cases)
                EXPECT_EQ(AccessController::allows(operation, type), customerLevel <= lowestLevel)
                    << login << ' ' << std::hex << actionCode(operation, type);
        });
    }
    // The built-in administrator may do what even a customer of owner level may not.
    loginAdmin().run([] { EXPECT_TRUE(AccessController::allows(operation::view, page::maintenance)); });
}

// A readWrite customer may view the users page but not the customers page, which needs full. The
// closed page is registered like the open one, so keeping it out is up to the controller and the
// picker.
TEST_F(AccessTest, APageThatMayNotBeViewedIsNeitherOfferedNorShown) {
    db_.addCustomer("clerk", level::readWrite);
    TestBrowser clerk = loginAdmin("clerk");
    clerk.run([] {
        AccessController& controller = *AccessController::getActive();
        controller.addModel(makeRef<NamedPage>(page::users, "open"));
        controller.addModel(makeRef<NamedPage>(page::customers, "closed"));
        // Makes the forbidden page the default, so showMainPage has to pass over it. The setting
        // itself is accepted, as the empty result says.
        ASSERT_EQ(SettingHandler::getSingleton()->setDefaultPageId(page::customers), "");
        controller.showMainPage(true);
        // Asking for the page by its id must not get round the check either: the open page stays
        // on display.
        controller.showModel(page::customers);

        ModelSelectField const picker(false, true, true);
        EXPECT_EQ(picker.getSelectedItem()->toString(), "open");
        EXPECT_EQ(picker.getModel().indexOfIntId(page::customers), -1);
    });
    // "closed" would appear both in a menu entry and in the page's content, so its absence from
    // the text rules out both.
    EXPECT_THAT(clerk.text(), AllOf(HasSubstr("content of open"), Not(HasSubstr("closed"))));
    EXPECT_EQ(clerk.textOf(byClass("PressedMenuButton")), "open");

    db_.addUser("ann");
    TestBrowser subscriber = loginSubscriber("ann");
    std::string const before = subscriber.title();
    // A request for a page that a subscriber may not see leaves the current page, and with it the
    // title, as it was.
    subscriber.run([] { AccessController::getActive()->showModel(page::settings); });
    EXPECT_EQ(subscriber.title(), before);
}

/// The label of the users' name field, whether it can be edited, and the users that the session can read.
Texts viewOfUsers(TestBrowser& browser) {
    Texts view;
    browser.run([&] {
        // The label and the editable state come from the field configuration of the session's
        // dummy user, so they can be read even where the session sees no users.
        KorField const* const name = UserHandler::getSingleton()->getDummy()->getFields()->getField(key::user::name.id);
        view = {name->getLabel(), name->isEditable() ? "editable" : "fixed"};
        for (auto const& user : UserHandler::getSingleton()->getRecords())
            view.push_back(user->getUsername());
    });
    return view;
}

// Holds three sessions open at once and looks at them again after one has changed its language or
// logged out. State shared between them by mistake would show up as a wrong label, right or record
// in another.
TEST_F(AccessTest, SessionsKeepTheirOwnLabelsRightsAndRecords) {
    installLanguage("de");
    installLanguage("fr");
    db_.addUser("ann");
    // The reader gets rights to its own records alone, so it lists bob, whose owner it is, but not
    // ann.
    auto const readerId =
        db_.addCustomer("reader", level::readOnly, fields(key::customer::objectAccess, kAllOwnRights));
    db_.addUser("bob", "secret", fields(key::owner, readerId));

    TestBrowser subscriber = loginSubscriber("ann");
    EXPECT_THAT(viewOfUsers(subscriber), ElementsAre("Username", "fixed", "ann"));
    TestBrowser reader = loginAdmin("reader");
    EXPECT_THAT(viewOfUsers(reader), ElementsAre("Username", "fixed", "bob"));
    TestBrowser owner = loginAdmin();
    EXPECT_THAT(viewOfUsers(owner), ElementsAre("Username", "editable", "ann", "bob"));

    reader.choose("Language", "de");
    subscriber.choose("Language", "fr");
    EXPECT_THAT(viewOfUsers(reader), ElementsAre("de:Username", "fixed", "bob"));
    EXPECT_THAT(viewOfUsers(subscriber), ElementsAre("fr:Username", "fixed", "ann"));

    // One session's logout must leave the other sessions' configuration and rights alone.
    subscriber.click("fr:Log out");
    EXPECT_THAT(viewOfUsers(owner), ElementsAre("Username", "editable", "ann", "bob"));

    owner.click("Log out");
    // After the logout the same browser is a visitor: the label is still there, but nothing can be
    // edited and no user is listed.
    EXPECT_THAT(viewOfUsers(owner), ElementsAre("Username", "fixed"));
    ASSERT_TRUE(logIn(owner, "reader", ""));
    // The language that the reader chose in another browser comes back at this login, so it
    // belongs to the account and not to the browser.
    EXPECT_THAT(viewOfUsers(owner), ElementsAre("de:Username", "fixed", "bob"));
}

/// How the session words a user's encryption algorithm in a table, and the first choice that its editor offers.
Texts wordingOfChoices(TestBrowser& browser) {
    Texts words;
    // Takes the two wordings by separate routes, the field's own text for the dummy's value and
    // the first item of the select field built as its editor, since either could hold on to words
    // of another language.
    browser.run([&] {
        DbObj const& user = *UserHandler::getSingleton()->getDummy();
        KorField& algorithm = *user.getFields()->getField(key::user::wirelessEncAlgo.id);
        auto const editor = refCast<SelectField>(algorithm.createComponent(nullptr));
        words = {algorithm.getStringValue(user), editor->getModel().get(0)->toString()};
    });
    return words;
}

TEST_F(AccessTest, ChoicesAreWordedInTheLanguageOfTheSessionThatShowsThem) {
    installLanguage("de");
    db_.addCustomer("clerk", level::readWrite);
    TestBrowser german = loginAdmin();
    german.choose("Language", "de");
    Texts const inGerman = wordingOfChoices(german);

    TestBrowser english = loginAdmin("clerk");
    Texts const inEnglish = wordingOfChoices(english);
    // Stops here if a wording is lacking, because the lines below index both.
    ASSERT_THAT(inEnglish, SizeIs(2));
    EXPECT_THAT(inEnglish, Each(Not(StartsWith("de:"))));
    EXPECT_THAT(inGerman, ElementsAre("de:" + inEnglish[0], "de:" + inEnglish[1]));
    // Asks the German session again after the English one has built its choices. Choices kept in
    // common would now come out in English.
    EXPECT_EQ(wordingOfChoices(german), inGerman);
}

}  // namespace
}  // namespace varnel::test
