/*
 * Walks through the page that a fresh system shows at login, where the administrator, a router and
 * a first user are set up in one go. SetupPageTest logs in and fills in valid data before each
 * test, so that a test changes just the fields it is about and clicks Done or Skip.
 * StartedWithAPasswordTest begins with a chosen password instead and logs in several times, to see
 * when the setup comes up again.
 */
#include "tests/app/admin/AdminPagesTest.h"

namespace varnel::test {

namespace {

class SetupPageTest : public AdminPagesTest {
protected:
    // admin_ is initialised before this body runs, so fillIn() finds a browser that is already
    // logged in.
    SetupPageTest() : AdminPagesTest(System::Fresh) { fillIn(); }

    void fillIn() {
        admin_.type("Name", "boss");
        admin_.type("Password", "boss's");
        admin_.type("Currency", "EUR");
        admin_.type("IP address", "10.0.0.1");
        admin_.type("Secret", "shared");
        admin_.type("Login", "ann");
        // Two inputs are called Password: the plain name above finds that of the administrator,
        // this one that of the user.
        admin_.type(Locator("Password").nth(1), "ann's");
    }

    // A stored setup renames the administrator to boss, so the login admin shows that its record
    // was not written.
    bool isUntouched() { return db_.get(handler::customers, kAdminId).get(key::customer::login) == "admin"; }

    TestBrowser admin_ = loginAdmin();
};

TEST_F(SetupPageTest, StoresWhatWasTypedAndGoesOnToTheUsers) {
    admin_.click("Done");
    EXPECT_EQ(admin_.result(), "Setup complete");
    EXPECT_THAT(admin_.column("Username"), ElementsAre("ann"));

    TestBrowser again = loginAdmin("boss", "boss's");
    again.click("Routers");
    EXPECT_THAT(again.column("IP address"), ElementsAre("10.0.0.1"));
    EXPECT_THAT(db_.list(handler::customers, fields(key::customer::currency, "EUR")), SizeIs(1));
    EXPECT_THAT(namesOfUsers(fields(key::user::password, "ann's")), ElementsAre("ann"));
}

TEST_F(SetupPageTest, TheSessionThatFinishesItTakesTheColumnsItSaves) {
    admin_.click("Done");
    admin_.click("Settings");
    admin_.choose("Table", "Users");
    // Moves the visible columns out one by one; the options are asked for once, before the loop
    // starts to change them.
    for (std::string const& column : admin_.optionsOf("Visible")) {
        admin_.choose("Visible", column);
        admin_.click(byClass("MoveLeft"));
    }
    admin_.choose("Hidden", "Email");
    admin_.click(byClass("MoveRight"));
    admin_.click("Save");
    EXPECT_EQ(admin_.result(), "Settings saved");
    admin_.click("Users");
    EXPECT_THAT(admin_.headers(), ElementsAre("Email"));
}

TEST_F(SetupPageTest, SkipStoresNothing) {
    admin_.click("Skip");
    EXPECT_TRUE(admin_.has("Routers"));
    EXPECT_TRUE(isUntouched());
}

TEST_F(SetupPageTest, BadInputIsRefusedBeforeAnythingIsStored) {
    struct Case {
        Locator input;
        std::string text;
        char const* result;
    };
    Case const cases[] = {
        {"Name", "", "Cannot update customer: The login is empty"},
        {"Name", std::string(64, 'x'), "Cannot update customer: Name is longer than 63 characters"},
        {"Password", std::string(51, 'x'), "Cannot update customer: Password is longer than 50 characters"},
        {"IP address", "gateway", "Cannot update router: Invalid IP address"},
        {"Secret", std::string(64, 'x'), "Cannot add router: Secret is longer than 63 characters"},
        {"Login", std::string(64, 'x'), "Cannot add user: Login is longer than 63 characters"},
        {Locator("Password").nth(1), std::string(64, 'x'), "Cannot add user: Password is longer than 63 characters"},
    };
    for (auto const& [input, text, result] : cases) {
        // Undoes the bad text of the case before, so that one fault at a time is checked. Lengths
        // are tested one character above the limit: 64 where 63 fit, 51 where 50 fit.
        fillIn();
        admin_.type(input, text);
        admin_.click("Done");
        EXPECT_EQ(admin_.result(), result);
        EXPECT_TRUE(admin_.isInvalid(input)) << result;
    }
    EXPECT_TRUE(isUntouched());
}

TEST_F(SetupPageTest, ASecondRunUpdatesWhatTheFirstHasStored) {
    admin_.type("Login", "");
    admin_.click("Done");
    EXPECT_EQ(admin_.result(), "Cannot add user: The login is empty");

    admin_.type("Login", "ann");
    // The run with the empty login has stored the router before it failed. Unable to list routers,
    // the second run tries to add it again and is refused; after mend() the third finds the router
    // and adds no other.
    link_.refuse(handler::routers, command::list);
    admin_.click("Done");
    EXPECT_THAT(admin_.result(), MatchesRegex("Cannot add router: .*already exists.*"));

    link_.mend();
    admin_.click("Done");
    EXPECT_EQ(admin_.result(), "Setup complete");
    EXPECT_THAT(db_.list(handler::routers), SizeIs(1));
}

class StartedWithAPasswordTest : public AdminPagesTest {
protected:
    StartedWithAPasswordTest() : AdminPagesTest(System::Fresh, {.initialPassword = "first"}) {}

    TestBrowser logIn() { return loginAdmin("admin", "first"); }
};

TEST_F(StartedWithAPasswordTest, ShowsTheSetupUntilItIsDoneAndKeepsThePasswordUnlessAnotherIsChosen) {
    TestBrowser skipping = logIn();
    skipping.click("Skip");
    EXPECT_TRUE(skipping.has("Routers"));

    TestBrowser admin = logIn();
    EXPECT_TRUE(admin.has("Done"));
    // The password is left alone, so the login with first further down still has to work.
    admin.type("Login", "ann");
    admin.click("Done");
    EXPECT_EQ(admin.result(), "Setup complete");

    // Even without users or routers, the system counts as set up from now on.
    db_.remove(handler::users, db_.list(handler::users).front().get(key::id));
    TestBrowser again = logIn();
    EXPECT_TRUE(again.has("Routers"));
    EXPECT_FALSE(again.has("Done"));
}

}  // namespace

}  // namespace varnel::test
