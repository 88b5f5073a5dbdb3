/*
 * Checks how the chosen table columns are turned into text and back, and how saved choices travel
 * between sessions. The first test works on the text format alone; the others save through the
 * settings model inside one browser session and then look at the columns another session uses. A
 * session takes up the stored choice when it logs in, so the order of logins and saves is what
 * each of these tests turns on.
 */
#include "app/core/handlers/UserHandler.h"
#include "app/settings/SettingPageModel.h"
#include "platform/fields/KorFieldConfig.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

TEST(ColumnOrderTest, AnyTextIsReadAndWrittenBackTidily) {
    // Tables come out sorted by id, and an entry without its closing semicolon is lost. In
    // "2:5;7;" the second list has no table of its own, so it replaces the first under table 2.
    // Ids of 101, 150 and -1 are dropped while 100 stays, as are empty lists and items that are
    // not numbers.
    std::pair<char const*, char const*> const cases[] = {
        {"17:1;2:101,205;", "2:101,205;17:1;"}, {"2:101,205", ""}, {"2:5;7;", "2:7;"},
        {"150:1;101:1;-1:1;100:1;", "100:1;"},  {"2:;", ""},       {"2:x,,3;", "2:3;"},
    };
    for (auto const& [stored, tidy] : cases) {
        ColumnMap columns;
        parsStrToVect(stored, columns);
        EXPECT_EQ(mapVecToString(columns), tidy) << stored;
    }
}

class SavedColumnsTest : public AppTest {
protected:
    static std::uint32_t firstUserColumn(TestBrowser& browser) {
        std::uint32_t id = kNoId;
        // The lookup runs inside the browser's session, because each session has its own set of
        // visible columns.
        browser.run([&] { id = UserHandler::getSingleton()->getDummy()->getFields()->getVisibleColumnID(0); });
        return id;
    }
};

TEST_F(SavedColumnsTest, ReachTheCustomersOtherSessionsAtTheirNextLogin) {
    db_.addCustomer("acme");
    TestBrowser editor = loginAdmin("acme");
    TestBrowser other = loginAdmin("acme");
    editor.run([] {
        SettingPageModel::getActive()->saveOrderingData({{page::users, {key::user::phone.id}}});
        SettingPageModel::getActive()->saveOrderingData({{page::routers, {key::router::address.id}}});
    });
    EXPECT_EQ(editor.result(), "Settings saved");
    EXPECT_EQ(firstUserColumn(other), key::user::name.id);

    // A running session keeps its columns; only the new login picks up the saved ones.
    other.click("Log out");
    ASSERT_TRUE(logIn(other, "acme", ""));
    EXPECT_EQ(firstUserColumn(other), key::user::phone.id);
    TestBrowser stranger = loginAdmin();
    EXPECT_EQ(firstUserColumn(stranger), key::user::name.id);
}

TEST_F(SavedColumnsTest, ASaveKeepsTheTablesThatAnotherSessionHasSavedMeanwhile) {
    TestBrowser first = loginAdmin();
    // Logs in before the first save, so this session knows nothing of the users table when it
    // stores the routers.
    TestBrowser second = loginAdmin();
    first.run([] { SettingPageModel::getActive()->saveOrderingData({{page::users, {key::user::phone.id}}}); });
    second.run([] { SettingPageModel::getActive()->saveOrderingData({{page::routers, {key::router::address.id}}}); });
    TestBrowser later = loginAdmin();
    EXPECT_EQ(firstUserColumn(later), key::user::phone.id);
}

TEST_F(SavedColumnsTest, ASaveLeavesOutTheTablesThatAnotherSessionHasResetMeanwhile) {
    TestBrowser resetter = loginAdmin();
    resetter.run([] { SettingPageModel::getActive()->saveOrderingData({{page::users, {key::user::phone.id}}}); });
    // Logs in while the phone column is still stored, so this session holds a choice that the
    // reset below makes stale.
    TestBrowser saver = loginAdmin();
    // An empty list resets the table to its default columns.
    resetter.run([] { SettingPageModel::getActive()->saveOrderingData({{page::users, {}}}); });
    saver.run([] { SettingPageModel::getActive()->saveOrderingData({{page::routers, {key::router::address.id}}}); });

    // Saving the routers must not write the stale users entry back, and it also brings the saver's
    // own columns up to date.
    EXPECT_EQ(firstUserColumn(saver), key::user::name.id);
    TestBrowser later = loginAdmin();
    EXPECT_EQ(firstUserColumn(later), key::user::name.id);
}

}  // namespace
}  // namespace varnel::test
