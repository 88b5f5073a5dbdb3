/*
 * Drives the admin tables of users and sessions through simulated browsers and checks paging,
 * sorting, search, selection and the counts in the menu. The tests put records straight into db_,
 * open one or more TestBrowser sessions and compare what the tables show with what is stored. The
 * sessions of a test share db_ and link_, so a change made in one can turn up in another once that
 * one polls. Where the cost of a page matters, the requests taken from link_ are counted.
 */
#include "app/admin/pages/VarnelDataPageModel.h"
#include "app/core/access/AccessController.h"
#include "platform/fields/KorFieldConfig.h"
#include "tests/app/admin/AdminPagesTest.h"

namespace varnel::test {

namespace {

using DataTableTest = AdminPagesTest;

TEST_F(DataTableTest, PagesSortsAndSearches) {
    addUsers(150);
    TestBrowser admin = loginAdmin();
    EXPECT_THAT(admin.rows(), SizeIs(100));
    admin.click("Next page");
    EXPECT_EQ(admin.column("Username").at(0), "user101");

    // The search ignores case and matches within the name: R00 finds user001 to user009, but not
    // user100. The second click on the header turns the order round, and that order outlasts the
    // search, hence user150 first at the end.
    quickSearch(admin, "R00");
    EXPECT_THAT(admin.column("Username"), SizeIs(9));
    admin.click("Username");
    admin.click("Username");
    EXPECT_EQ(admin.column("Username").at(0), "user009");
    quickSearch(admin, "");
    EXPECT_EQ(admin.column("Username").at(0), "user150");
}

TEST_F(DataTableTest, APageCostsAHandfulOfExchangesAlsoWithItsOwnersShown) {
    std::uint32_t const reseller = db_.addCustomer("reseller");
    for (std::uint32_t const id : addUsers(100))
        db_.set(handler::users, id, fields(key::owner, id % 2 ? reseller : kAdminId));
    TestBrowser admin = loginAdmin();
    // Discards the requests of the login, so that the count below covers the redrawn table. Its
    // 100 rows name their owners, and a lookup per row would far exceed the limit of 4.
    link_.takeRequests();

    admin.run([] {
        AccessController::getActive()
            ->getModel(page::users)
            ->getFieldConfig()
            ->setVisibleIDs({key::user::name.id, key::owner.id, key::user::tillTime.id});
    });
    EXPECT_THAT(admin.column("Owner"), testing::AllOf(SizeIs(100), Contains("reseller").Times(50)));
    EXPECT_LE(link_.takeRequests().size(), 4U);
}

TEST_F(DataTableTest, TheSelectionSpansPagesAndAnotherSearchClearsIt) {
    addUsers(250);
    TestBrowser admin = loginAdmin();
    admin.selectRow("user001");
    admin.click("Last page");
    admin.selectRow("user250");
    admin.pickMenu("Edit", "Disable");
    EXPECT_THAT(disabledUsers(), ElementsAre("user001", "user250"));

    admin.selectRow("user249");
    // Starting a search drops user249 from the selection and clearing it drops user020, so the
    // second Disable finds nothing to do and the list stays as it was.
    quickSearch(admin, "20");
    admin.selectRow("user020");
    quickSearch(admin, "");
    admin.pickMenu("Edit", "Disable");
    EXPECT_THAT(disabledUsers(), ElementsAre("user001", "user250"));
}

TEST_F(DataTableTest, TheSelectionLosesWhatAnotherSessionRemoves) {
    addUsers(2);
    TestBrowser admin = loginAdmin();
    admin.selectAllRows();
    admin.sendEvents();
    TestBrowser other = loginAdmin();
    other.selectRow("user001");
    confirmMenu(other, "Remove");

    admin.pickMenu("Edit", "Disable");
    EXPECT_FALSE(admin.resultIsError()) << admin.result();
    EXPECT_THAT(disabledUsers(), ElementsAre("user002"));
}

TEST_F(DataTableTest, AChangeReachesOtherSessionsWithinTheirRights) {
    std::uint32_t const resellerId =
        db_.addCustomer("reseller", level::full, fields(key::customer::objectAccess, kAllOwnRights));
    db_.addUser("ours");
    db_.addUser("theirs", "secret", fields(key::owner, resellerId));
    TestBrowser reseller = loginAdmin("reseller");
    TestBrowser admin = loginAdmin();

    for (std::string const name : {"ours", "theirs"}) {
        admin.clickRow(name);
        admin.type("Username", name + "2");
        admin.click("Save");
    }
    EXPECT_THAT(admin.column("Username"), ElementsAre("ours2", "theirs2"));
    // The reseller has rights to its own objects, so the renamed ours2 stays hidden from it while
    // theirs2 arrives with the poll.
    reseller.poll();
    EXPECT_THAT(reseller.column("Username"), ElementsAre("theirs2"));
}

TEST_F(DataTableTest, SessionsBeginWithTheLatestAndAreReadAnewAtEachVisit) {
    auto const addSession = [&](std::string const& name, std::uint32_t secondsAgo) {
        db_.addSession(db_.addUser(name), fields(key::session::tillTime, db_.now() - secondsAgo));
    };
    addSession("earliest", 30);
    addSession("latest", 10);
    TestBrowser admin = openAdminPage("Sessions");
    EXPECT_THAT(admin.column("Username"), ElementsAre("latest", "earliest"));

    addSession("between", 20);
    admin.click("Sessions");
    EXPECT_THAT(admin.column("Username"), ElementsAre("latest", "between", "earliest"));
}

TEST_F(DataTableTest, TheMenuCountsWhatIsActiveEveryFiveMinutes) {
    std::uint32_t const ann = db_.addUser("ann");
    db_.addUser("bob");
    db_.addSession(ann, fields(key::session::active, true));
    TestBrowser admin = loginAdmin();
    admin.poll();
    db_.addSession(ann, fields(key::session::active, true));
    // The second session is already stored, but five minutes have not yet passed since the first
    // count, so the menu still says 1.
    admin.poll();
    EXPECT_TRUE(admin.has("1 Active sessions")) << admin.text();

    admin.advanceTime(std::chrono::minutes(5));
    admin.poll();
    EXPECT_TRUE(admin.has("2 Active sessions"));
    // Both sessions belong to ann, so two active sessions make one active user.
    admin.click("1 Active users");
    EXPECT_THAT(admin.column("Username"), ElementsAre("ann"));
}

TEST_F(DataTableTest, TheMenuTakesEachCountOfThePageButNotThatOfASearch) {
    TestBrowser admin = loginAdmin();
    admin.poll();
    for (char const* name : {"ann", "bob"})
        db_.addSession(db_.addUser(name), fields(key::session::active, true));
    admin.click("0 Active sessions");
    EXPECT_TRUE(admin.has("2 Active sessions"));

    admin.selectRow("ann");
    confirmMenu(admin, "Close");
    // The search yields no rows; were its count taken over, the menu would say 0 instead of 1.
    quickSearch(admin, "nobody");
    admin.poll();
    EXPECT_TRUE(admin.has("1 Active sessions")) << admin.text();
}

}  // namespace

}  // namespace varnel::test
