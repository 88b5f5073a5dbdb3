/*
 * Works through the tabs of the settings page as administrators with different rights and checks
 * both what the page shows and what reaches the database. Tests open a tab, edit and save, then
 * read the stored records or the request log. Refusals set on the link stand in for a failing
 * store and last until it is mended, so a test that goes on afterwards has to mend it first. Some
 * tests run two browsers at once to see how one session's edits meet another's.
 */
#include <filesystem>

#include "platform/message/RecordValues.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {

namespace {

class SettingsPageTest : public AppTest {
protected:
    TestBrowser openTab(std::string const& tab, std::string const& login = "admin") {
        TestBrowser browser = openAdminPage("Settings", login);
        browser.click(tab);
        return browser;
    }

    std::string stored(std::string_view name) {
        // A setting without a record and one stored as empty text both give an empty string, so
        // callers cannot tell them apart.
        auto const found = db_.list(handler::settings, fields(key::nameValue::name, std::string(name)));
        return found.empty() ? std::string() : found.front().get(key::nameValue::value);
    }

    oz::message customer(std::uint32_t id = kAdminId) { return db_.get(handler::customers, id); }

    /// Leaves a table with the columns that are named, in that order.
    static void chooseColumns(TestBrowser& browser, std::string const& table, Texts const& columns) {
        browser.choose("Table", table);
        // Hides whatever is visible first. The list is read once before the loop, so the moves do
        // not disturb the iteration.
        for (std::string const& column : browser.optionsOf("Visible")) {
            browser.choose("Visible", column);
            browser.click(byClass("MoveLeft"));
        }
        // Each column goes to the end of the visible list, so the order of the calls becomes the
        // order of the columns.
        for (std::string const& column : columns) {
            browser.choose("Hidden", column);
            browser.click(byClass("MoveRight"));
        }
    }

    static void createTemplate(TestBrowser& browser, std::string const& name) {
        browser.click("Create new template");
        browser.type("Name", name);
        browser.click("Create");
    }
};

TEST_F(SettingsPageTest, OneSaveStoresTheColumnsOfEveryEditedTableAndOfNoOther) {
    TestBrowser admin = openTab("Appearance");
    chooseColumns(admin, "Users", {"Email", "Username"});
    chooseColumns(admin, "Limitations", {"Name"});
    // The routers are only looked at, not edited, so they must not turn up in the stored text.
    // Going back to the users shows that unsaved edits survive a change of table.
    admin.choose("Table", "Routers");
    admin.choose("Table", "Users");
    EXPECT_THAT(admin.optionsOf("Visible"), ElementsAre("Email", "Username"));
    EXPECT_THAT(admin.optionsOf("Hidden"), Not(Contains("Email")));
    admin.click("Save");
    EXPECT_EQ(admin.result(), "Settings saved");
    // Table 2 holds the users with Email (205) before Username (101), and table 17 the limitations
    // with Name (15).
    EXPECT_EQ(stored(setting::tableColumns), "2:205,101;17:15;");

    // Leaving a table without columns removes its entry on saving, while the entry of the users
    // stays.
    chooseColumns(admin, "Limitations", {});
    admin.click("Save");
    EXPECT_EQ(stored(setting::tableColumns), "2:205,101;");
    admin.click("Active users");
    EXPECT_THAT(admin.headers(), ElementsAre("Email", "Username"));
}

TEST_F(SettingsPageTest, TheGatewaysAreNamedInTheSessionsLanguage) {
    installLanguage("de");
    TestBrowser admin = loginAdmin();
    admin.choose("Language", "de");
    admin.click("de:Settings");
    admin.click("de:Payment gateways");
    EXPECT_THAT(admin.text(), testing::AllOf(HasSubstr("de:PayPal"), HasSubstr("de:Authorize.Net")));
}

TEST_F(SettingsPageTest, ARefusedStoreIsShown) {
    struct Case {
        char const* tab;
        char const* button;
        std::uint32_t handler;
    };
    // Signup appears with two handlers because its Save writes to both the customer and the
    // settings, and either one may fail.
    for (auto const& [tab, button, handlerId] : {
             Case{"Appearance", "Save", handler::settings},
             Case{"Style", "Save", handler::styles},
             Case{"Templates", "Save", handler::templates},
             Case{"Language", "Save", handler::settings},
             Case{"Payment gateways", "Save", handler::customers},
             Case{"Signup", "Save", handler::customers},
             Case{"Signup", "Save", handler::settings},
             Case{"Signup", "Reset", handler::settings},
         }) {
        TestBrowser admin = openTab(tab);
        // Both commands are refused, since a save may create a record or change an existing one.
        link_.refuse(handlerId, command::add, "disk full");
        link_.refuse(handlerId, command::set, "disk full");
        admin.click(button);
        EXPECT_TRUE(admin.resultIsError()) << tab;
        EXPECT_THAT(admin.result(), HasSubstr("disk full")) << tab;
        link_.mend();
    }
}

TEST_F(SettingsPageTest, AReadOnlyAdministratorStoresOnlyItsOwnView) {
    db_.addCustomer("viewer", level::readOnly);
    TestBrowser viewer = openTab("Appearance", "viewer");
    // These two tabs concern the administrator's own view, so saving works even with read-only
    // rights.
    for (char const* tab : {"Appearance", "Language"}) {
        viewer.click(tab);
        viewer.click("Save");
        EXPECT_FALSE(viewer.resultIsError()) << tab;
    }
    for (char const* tab : {"Style", "Templates", "Payment gateways", "Signup"}) {
        viewer.click(tab);
        EXPECT_FALSE(viewer.isEnabled("Save")) << tab;
    }
    EXPECT_FALSE(viewer.isEnabled("Signup allowed"));

    viewer.click("Templates");
    viewer.choose("Name", "Vouchers");
    // The text of a template can still be read; it just cannot be edited.
    EXPECT_THAT(viewer.valueOf("Row"), HasSubstr("voucher"));
    EXPECT_FALSE(viewer.isEnabled("Row") || viewer.has("Create new template"));
}

TEST_F(SettingsPageTest, ABuiltInTemplateCanBeSavedResetAndSavedAgain) {
    TestBrowser admin = openTab("Templates");
    admin.choose("Name", "Vouchers");
    std::string const original = admin.valueOf("Row");
    // Nothing has been saved over the built-in template yet, so there is nothing to reset.
    admin.click("Reset");
    EXPECT_EQ(admin.result(), "Error: Template cannot be reset");

    // The second round shows that a reset leaves no trace of the deleted record: the next save has
    // to create a new one.
    for (int round = 0; round < 2; ++round) {
        admin.type("Row", "mine");
        admin.type("File extension", "txt");
        admin.click("Save");
        EXPECT_EQ(admin.result(), "Template saved");
        EXPECT_THAT(db_.list(handler::templates, fields(key::printTemplate::row, "mine")), SizeIs(1));

        admin.click("Reset");
        EXPECT_EQ(admin.valueOf("Name"), "Vouchers");
        EXPECT_EQ(admin.valueOf("Row"), original);
        EXPECT_EQ(admin.valueOf("File extension"), "");
        // The built-in text is no database record, so after the reset the list is empty while the
        // form shows the original again.
        EXPECT_THAT(db_.list(handler::templates), IsEmpty());
    }
}

TEST_F(SettingsPageTest, TheSelectionStaysOnTheSavedTemplate) {
    TestBrowser admin = openTab("Templates");
    createTemplate(admin, "first");
    createTemplate(admin, "second");
    EXPECT_EQ(admin.valueOf("Row"), "");
    admin.type("Row", "text");
    admin.click("Save");
    EXPECT_EQ(admin.valueOf("Name"), "second");

    // The name is taken, so creation fails and its window stays open until it is closed here.
    createTemplate(admin, "first");
    EXPECT_TRUE(admin.resultIsError());
    admin.closeWindow();

    admin.click("Delete");
    EXPECT_THAT(admin.optionsOf("Name"), ElementsAre("first", "CSV File", "Vouchers"));
    EXPECT_EQ(admin.valueOf("Row"), "");
}

TEST_F(SettingsPageTest, UnsavedTemplateTextOutlastsWhateverAnotherSessionDoes) {
    TestBrowser admin = openTab("Templates");
    createTemplate(admin, "cards");
    admin.type("Row", "unsaved");
    // Passes the typed text to the server without clicking anything, so the session knows of the
    // edit before the other one interferes.
    admin.sendEvents();

    // Templates that users create are listed before the built-in ones, so this session opens with
    // "cards" selected.
    TestBrowser other = openTab("Templates");
    other.type("Row", "theirs");
    other.type("Footer", "theirs");
    other.click("Save");
    admin.refresh();
    // The footer was not edited here, so it follows the other session, while the edited row keeps
    // its own text.
    EXPECT_EQ(admin.valueOf("Footer"), "theirs");
    other.click("Delete");
    createTemplate(other, "labels");

    admin.refresh();
    admin.click("Save");
    // The template was deleted in the meantime, so the save creates it anew; that is why "cards"
    // now stands behind "labels".
    EXPECT_THAT(admin.optionsOf("Name"), ElementsAre("labels", "cards", "CSV File", "Vouchers"));
    EXPECT_THAT(
        db_.list(handler::templates, fields(key::printTemplate::name, "cards", key::printTemplate::row, "unsaved")),
        SizeIs(1));
}

TEST_F(SettingsPageTest, OnlyThoseWhoMaintainTheInstallationDeleteItsLanguages) {
    installLanguage("de");
    installLanguage("fr");
    std::string const file = db_.packageDir() + "/de.lng";
    db_.addCustomer("reseller");
    // The right to make backups does not make up for read-only access, and the reseller's full
    // level is not enough either.
    db_.addCustomer("viewer", level::readOnly, fields(key::customer::backupAllowed, true));
    for (char const* login : {"reseller", "viewer"}) {
        TestBrowser refused = openTab("Language", login);
        refused.tick(byClass("CheckBoxLng"));
        refused.click("Delete");
        EXPECT_EQ(refused.result(), "Operation failed: No permission");
        EXPECT_TRUE(std::filesystem::exists(file));
    }

    TestBrowser admin = openTab("Language");
    // Counting from zero, this is the third box, after de and fr. It belongs to the built-in
    // English, which cannot be deleted.
    EXPECT_FALSE(admin.isEnabled(byClass("CheckBoxLng").nth(2)));
    admin.tick(byClass("CheckBoxLng"));
    admin.click("Delete");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_THAT(admin.optionsOf("Default"), ElementsAre("fr", "English"));
}

TEST_F(SettingsPageTest, AGatewaySecretIsSentOnlyWhenEdited) {
    TestBrowser admin = openTab("Payment gateways");
    // The main administrator has no parent customer, so the switch is not offered.
    EXPECT_FALSE(admin.has("Use parent customer settings"));
    admin.type("Change Transaction Key", "hush");
    admin.type("API Login ID", "shop");
    admin.click("Save");
    EXPECT_THAT(admin.reload().body, Not(HasSubstr("hush")));
    EXPECT_EQ(customer().get(key::customer::anLoginId), "shop");
    // The service answers with a mask in place of the stored key, so the page never has the real
    // one to show. The value that was not typed stays empty.
    EXPECT_EQ(customer().get(key::customer::anTransactionKey), kSecretMask);
    EXPECT_EQ(customer().get(key::customer::anMd5Value), "");

    link_.takeRequests();
    admin.click("Save");
    // The page does not know the stored secrets, so an untouched field has to be left out of the
    // request altogether.
    for (oz::message const& request : link_.takeRequests())
        EXPECT_FALSE(request.has(key::customer::anTransactionKey) || request.has(key::customer::anMd5Value));

    // Emptying a secret takes this explicit tick, as a blank field means no change.
    admin.tick("Clear");
    admin.click("Save");
    EXPECT_EQ(customer().get(key::customer::anTransactionKey), "");
}

TEST_F(SettingsPageTest, TheSwitchToTheParentsGatewaysShowsWhatIsStored) {
    Locator const useParent = "Use parent customer settings";
    std::uint32_t const id = db_.addCustomer("reseller", level::full, fields(key::customer::objectAccess, kAllRights));
    TestBrowser reseller = openTab("Payment gateways", "reseller");
    link_.refuse(handler::customers, command::set);
    // The switch is stored as soon as it is ticked, without Save. On a refusal it must fall back
    // to the stored state.
    reseller.tick(useParent);
    EXPECT_EQ(reseller.result(), "Operation failed: refused");
    EXPECT_EQ(reseller.valueOf(useParent), "0");

    link_.mend();
    reseller.tick(useParent);
    EXPECT_TRUE(customer(id).get(key::customer::useParentGateways));
    // With the parent's gateways in use there are no settings of its own left to save.
    EXPECT_FALSE(reseller.has("Save"));

    // This customer has only the parent's right for the gateways, so the switch is on and locked.
    db_.addCustomer("agent", level::full,
                    fields(key::customer::objectAccess, parentRight(ObjectKind::PaymentGateways)));
    TestBrowser agent = openTab("Payment gateways", "agent");
    EXPECT_EQ(agent.valueOf(useParent), "1");
    EXPECT_FALSE(agent.isEnabled(useParent));
}

TEST_F(SettingsPageTest, SignupKeepsWhatWasTypedOnFailureAndResetsOnlyTheEmail) {
    TestBrowser admin = openTab("Signup");
    admin.tick("Signup allowed");
    admin.type("Signup email subject", "Welcome");
    link_.refuse(handler::customers, command::set);
    admin.click("Save");
    // The customer record was refused, so the email settings must not be stored either.
    EXPECT_EQ(stored(setting::signupSubject), "");

    link_.mend();
    // Nothing is typed again: the subject and the tick have to survive the failed attempt. The
    // body was not edited and so stays out of the store.
    admin.click("Save");
    EXPECT_EQ(stored(setting::signupSubject), "Welcome");
    EXPECT_EQ(stored(setting::signupBody), "");

    admin.click("Reset");
    EXPECT_EQ(admin.valueOf("Signup email subject"), "Account Info");
    EXPECT_TRUE(customer().get(key::customer::signupAllowed));
}

}  // namespace

}  // namespace varnel::test
