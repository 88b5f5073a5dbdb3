/*
 * Exercises the forms that add, change and batch-create users, along with the profiles, purchases
 * and payments that follow from them. The tests fill in forms through TestBrowser and compare the
 * message on screen with the records in db_, since adding a user can succeed while a later step
 * fails. Refusals and an interceptor on link_ bring about such failures on demand. Where two
 * sessions are open, the tests check that one does not disturb the pending work or the selection
 * of the other.
 */
#include "app/admin/pages/DataPageModels.h"
#include "app/admin/profiles/ProfileSelectField.h"
#include "app/admin/tables/DataTable.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/records/profiles/Profile.h"
#include "tests/app/admin/AdminPagesTest.h"

namespace varnel::test {

namespace {

class UserFormsTest : public AdminPagesTest {
protected:
    // Takes the profile that the form preselects. After a refusal the form stays open with what
    // was typed.
    static void addUser(TestBrowser& admin, std::string const& name) {
        admin.pickMenu("Add", "One");
        admin.type("Username", name);
        admin.click("Add");
    }

    // Needs an open batch form and leaves it open, so it can be called several times in a row.
    static void addBatch(TestBrowser& admin, std::string const& count) {
        admin.type("Number of users", count);
        admin.click("Add");
    }

    std::size_t countOf(std::uint32_t handlerId) { return db_.list(handlerId).size(); }
};

TEST_F(UserFormsTest, ANewUserGetsTheChosenProfileAndPaysOnlyForAPricedOne) {
    db_.addProfile("Free");
    db_.addProfile("Day", fields(key::profile::price, 150));
    TestBrowser admin = loginAdmin();
    addUser(admin, "ann");
    EXPECT_EQ(admin.result(), "Operation successful");
    EXPECT_EQ(countOf(handler::payments), 0U);

    admin.pickMenu("Add", "One");
    admin.type("Username", "bob");
    admin.choose("Assign profile", "Day (1.50)");
    admin.click("Add");
    EXPECT_THAT(admin.column("Actual profile"), ElementsAre("Free", "Day"));
    oz::message const payment = db_.list(handler::payments).at(0);
    EXPECT_EQ(payment.get(key::payment::price), 150U);
    EXPECT_EQ(payment.get(key::payment::method), paymentMethod::customerDeposit);
    EXPECT_EQ(payment.get(key::payment::status), paymentStatus::approved);
}

TEST_F(UserFormsTest, ARefusedUserStaysInTheFormAndItsProfileGoesToNobodyElse) {
    db_.addProfile("Day");
    db_.addUser("ann");
    TestBrowser admin = loginAdmin();
    addUser(admin, "ann");
    EXPECT_THAT(admin.result(), HasSubstr("already exists"));
    EXPECT_EQ(admin.valueOf("Username"), "ann");

    TestBrowser other = loginAdmin();
    // The one assignment counted below is that of bob. A profile still waiting for the refused ann
    // would make it two, or end up with the wrong user.
    addUser(other, "bob");
    EXPECT_EQ(countOf(handler::userProfiles), 1U);
}

TEST_F(UserFormsTest, AFailedAssignmentIsNotHiddenBehindTheSuccessfulAdd) {
    // The price is needed, since a free profile leads to no payment that could be refused.
    db_.addProfile("Day", fields(key::profile::price, 150));
    TestBrowser admin = loginAdmin();
    std::pair<std::uint32_t, char const*> const cases[] = {
        {handler::purchases, "Cannot create purchase: refused"},
        {handler::userProfiles, "Cannot assign profile: refused"},
        {handler::payments, "Cannot create payment: refused"},
    };
    for (auto const& [handlerId, result] : cases) {
        // Clears the refusal of the case before, so that one step fails at a time: the purchase,
        // the assignment or the payment.
        link_.mend();
        link_.refuse(handlerId, command::add);
        addUser(admin, fmt::format("user{}", handlerId));
        EXPECT_EQ(admin.result(), result);

        admin.pickMenu("Add", "Batch");
        addBatch(admin, "2");
        EXPECT_EQ(admin.result(), result);
        admin.closeWindow();
    }
}

TEST_F(UserFormsTest, RowAndFormFollowTheUsersProfilesAndKeepWhatIsTyped) {
    db_.addProfile("Day");
    db_.addProfile("Week", fields(key::profile::startsAt, profileStart::atFirstLogon));
    db_.addUser("ann");
    TestBrowser admin = loginAdmin();
    admin.clickRow("ann");
    EXPECT_THAT(admin.text(), HasSubstr("No profiles"));
    admin.type("Phone", "555");
    auto const expectActual = [&](std::string const& name) {
        EXPECT_THAT(admin.text(), HasSubstr("Actual profile: \n" + name + "\n"));
        // In the table the actual profile is the third line after the name, so the pattern skips
        // two cells, whatever they hold.
        EXPECT_THAT(admin.text(), testing::ContainsRegex("ann\n[^\n]*\n[^\n]*\n" + name));
    };

    admin.click("Add new profile");
    expectActual("Day");
    // Week starts at the first logon, so after being assigned it still needs Activate to take the
    // place of Day.
    admin.choose("Assign profile", "Week");
    admin.click("Add new profile");
    admin.click("Activate");
    expectActual("Week");
    admin.click("Remove");
    EXPECT_EQ(countOf(handler::userProfiles), 1U);
    EXPECT_THAT(admin.textOf(byClass("UserProfiles")), Not(HasSubstr("Week")));

    admin.click("Save");
    EXPECT_THAT(namesOfUsers(fields(key::user::phone, "555")), ElementsAre("ann"));
}

TEST_F(UserFormsTest, ShowsTheSessionsOfThatUserOnly) {
    db_.addUser("idle");
    db_.addSession(db_.addUser("ann"));
    db_.addSession(db_.addUser("bob"));
    TestBrowser admin = loginAdmin();
    admin.clickRow("idle");
    EXPECT_FALSE(admin.has("Show sessions"));
    admin.closeWindow();
    admin.clickRow("ann");
    admin.click("Show sessions");
    EXPECT_THAT(admin.column("Username"), ElementsAre("ann"));
}

TEST_F(UserFormsTest, ARecordRemovedMeanwhileGivesAnError) {
    auto const ids = addUsers(2);
    TestBrowser admin = loginAdmin();
    // The record goes behind the table's back: the row is still there to click, and the failed
    // attempt to open it makes the table drop it.
    db_.remove(handler::users, ids[0]);
    admin.clickRow("user001");
    EXPECT_EQ(admin.result(), "Operation failed: the user does not exist");
    EXPECT_THAT(admin.windowTitles(), IsEmpty());
    EXPECT_THAT(admin.column("Username"), ElementsAre("user002"));

    admin.clickRow("user002");
    db_.remove(handler::users, ids[1]);
    admin.type("Phone", "555");
    admin.click("Save");
    EXPECT_EQ(admin.result(), "Operation failed: the user does not exist");
    EXPECT_EQ(admin.valueOf("Phone"), "555");
}

TEST_F(UserFormsTest, ChangingSeveralUsersSendsOnlyWhatWasFilledIn) {
    db_.addUser("ann", "secret", fields(key::user::phone, "1", key::user::sharedUsers, 3));
    db_.addUser("bob", "secret", fields(key::user::phone, "2"));
    db_.addUser("eve");
    TestBrowser admin = loginAdmin();
    admin.selectRow("ann");
    admin.selectRow("bob");
    admin.pickMenu("Edit", "Change");
    // Location is the one field filled in. Sending the empty ones too would wipe the phone and
    // shared users of ann, which are checked at the end.
    admin.type("Location", "Lobby");

    link_.refuse(handler::users, command::set);
    admin.click("Save");
    EXPECT_EQ(admin.result(), "All operations failed: refused");
    link_.mend();
    admin.click("Save");
    EXPECT_THAT(admin.windowTitles(), IsEmpty());
    EXPECT_THAT(namesOfUsers(fields(key::user::location, "Lobby")), ElementsAre("ann", "bob"));
    EXPECT_THAT(namesOfUsers(fields(key::user::phone, "1", key::user::sharedUsers, 3)), ElementsAre("ann"));
}

TEST_F(UserFormsTest, ChangingSeveralUsersKeepsToThoseItWasOpenedForAndSendsAnErasedText) {
    addUsers(2);
    TestBrowser admin = loginAdmin();
    admin.selectRow("user001");
    admin.pickMenu("Edit", "Change");
    // Replaces the rows behind the open form by user002. The form must go on with user001, for
    // which it was opened.
    admin.run([] { UserPageModel::getActive()->getDataTable()->processSearch("user002"); });
    admin.type("Location", "Lobby");
    admin.click("Apply");
    EXPECT_THAT(namesOfUsers(fields(key::user::location, "Lobby")), ElementsAre("user001"));

    // Empty after having been filled in counts as a change, unlike a field that was left
    // untouched.
    admin.type("Location", "");
    admin.click("Save");
    EXPECT_THAT(namesOfUsers(fields(key::user::location, "Lobby")), IsEmpty());
}

TEST_F(UserFormsTest, ABatchFollowsItsSettingsAndStaysOpen) {
    db_.addProfile("Day");
    TestBrowser admin = loginAdmin();
    admin.pickMenu("Add", "Batch");
    addBatch(admin, "1000");
    EXPECT_TRUE(admin.isInvalid("Number of users"));

    // The length of 8 does not include the prefix, so a name has ten characters in all.
    admin.type("Username prefix", "v-");
    admin.choose("Username length", "8");
    admin.choose("Password length", "12");
    admin.type("Location", "Lobby");
    addBatch(admin, "5");
    EXPECT_EQ(admin.result(), "Operations successful");
    admin.tick("Password same as login");
    EXPECT_FALSE(admin.isEnabled("Password length"));
    addBatch(admin, "1");

    auto const users = db_.list(handler::users, fields(key::user::location, "Lobby"));
    // Ends the test if the list came out short, as front() and back() of an empty one would be
    // undefined.
    ASSERT_THAT(users, SizeIs(6));
    EXPECT_THAT(namesOfUsers(), Each(MatchesRegex("v-[a-z0-9]{8}")));
    EXPECT_THAT(users.front().get(key::user::password), SizeIs(12));
    EXPECT_EQ(users.back().get(key::user::password), users.back().get(key::user::name));
    EXPECT_EQ(countOf(handler::userProfiles), 6U);
}

TEST_F(UserFormsTest, AFullBatchCountsTheUsersThatWereRefused) {
    db_.addProfile("Day");
    TestBrowser admin = loginAdmin();
    admin.pickMenu("Add", "Batch");
    int adds = 0;
    link_.intercept([&adds](oz::message const& request) -> std::optional<oz::message> {
        // Other requests leave the condition before the increment, so adds counts user additions
        // alone. Of 999 additions, numbers 100, 200 and so on up to 900 are refused, which leaves
        // 990; returning nullopt lets a request through.
        if (!isRequest(request, handler::users, command::add) || ++adds % 100 != 0)
            return std::nullopt;
        return oz::errorMsg(error::alreadyExists, "the name is taken");
    });
    addBatch(admin, "999");
    EXPECT_EQ(admin.result(), "990 of 999 items processed: the name is taken");
    EXPECT_EQ(countOf(handler::users), 990U);
    EXPECT_EQ(countOf(handler::userProfiles), 990U);
    EXPECT_THAT(admin.windowTitles(), SizeIs(1));
}

TEST_F(UserFormsTest, OnlyItsOwnSessionMovesAProfileSelectorAndItsFilterHolds) {
    db_.addProfile("Day", fields(key::profile::price, 100));
    TestBrowser own = loginAdmin();
    TestBrowser other = loginAdmin();
    Reference<ProfileSelectField> selector;
    // Built inside the session whose additions are to move the selection; the filter lets through
    // profiles priced 100.
    own.run(
        [&] { selector = makeRef<ProfileSelectField>(makeRef<VarnelTableFilter>(key::profile::price, 100), false); });
    auto const add = [](TestBrowser& browser, std::string const& name, std::uint32_t price) {
        browser.run([&] {
            EXPECT_EQ(
                ProfileHandler::getSingleton()->addObj(fields(key::profile::name, name, key::profile::price, price)),
                "");
        });
    };
    auto const removeSelected = [&](TestBrowser& browser) {
        browser.run([&] { ProfileHandler::getSingleton()->removeObj(selector->getSelectedProfile()->getId()); });
    };
    auto const selected = [&] { return selector->getSelectedItem() ? selector->getSelectedItem()->toString() : ""; };

    add(other, "Theirs", 100);
    add(own, "Excluded", 0);
    // Day and Theirs pass the filter. Excluded comes from the selector's own session but costs 0,
    // so it is neither listed nor selected.
    EXPECT_EQ(selector->getModel().size(), 2);
    EXPECT_EQ(selected(), "Day");
    add(own, "Mine", 100);
    EXPECT_EQ(selected(), "Mine");
    removeSelected(own);
    EXPECT_EQ(selected(), "Theirs");
    // When its own session removes the selected profile, the selector moves to another; a removal
    // by the other session leaves it empty, although Day is still there.
    removeSelected(other);
    EXPECT_EQ(selected(), "");
}

}  // namespace

}  // namespace varnel::test
