/*
 * Drives the admin pages' menus through a test browser and checks both what the page reports and
 * what the database then holds. Most tests add records, select rows and pick a menu entry, while
 * `link_` stands between the pages and the database to refuse, stall or alter chosen requests. The
 * result line is the main subject: it has to tell success, partial failure, refusal and an unknown
 * outcome apart.
 */
#include <map>

#include "app/core/handlers/TemplateHandler.h"
#include "app/records/settings/Template.h"
#include "tests/app/admin/AdminPagesTest.h"

namespace varnel::test {

namespace {

using ActionsTest = AdminPagesTest;

TEST_F(ActionsTest, EachLevelIsOfferedWhatItMayDo) {
    std::pair<std::uint32_t, std::string> const cases[] = {
        {level::readOnly, ""},
        {level::readWrite, "Add One Batch Edit Disable Enable Change "},
        {level::full, "Add One Batch Edit Disable Enable Change Remove Reset counters "},
    };
    for (auto const& [customerLevel, offered] : cases) {
        std::string const login = fmt::format("level{}", customerLevel);
        db_.addCustomer(login, customerLevel);
        TestBrowser admin = loginAdmin(login);
        // The text of the whole bar is compared, so an entry too many fails as surely as one
        // missing. A read-only customer is left with the "Generate" menu alone.
        EXPECT_EQ(admin.textOf(byClass("MenuBarPane")), offered + "Generate CSV File Vouchers");
    }
}

TEST_F(ActionsTest, TheGenerateMenuFollowsTheTemplates) {
    TestBrowser admin = loginAdmin();
    // Saved after the login, so the menu has to pick up a template that was not there when the
    // page was first built.
    admin.run([] { EXPECT_EQ(TemplateHandler::getSingleton()->save(*makeRef<Template>("Cards")), ""); });
    EXPECT_THAT(admin.menuEntries("Generate"), ElementsAre("Cards", "CSV File", "Vouchers"));
}

TEST_F(ActionsTest, TheResultCountsTheSuccessesAndGivesTheFirstReason) {
    auto const ids = addUsers(3);
    refuseChangesOf(ids[0]);
    refuseChangesOf(ids[1]);
    TestBrowser admin = loginAdmin();
    admin.pickMenu("Edit", "Disable");
    // Nothing is selected yet, so the action has nothing to report.
    EXPECT_EQ(admin.result(), "");

    std::pair<char const*, char const*> const steps[] = {
        {"user001", "Operation failed: disk full"},
        {"user002", "All operations failed: disk full"},
        {"user003", "1 of 3 items processed: disk full"},
    };
    // The selection grows by a row each round. First the one record fails, then both of two, and
    // then user003 succeeds beside the two refused: 1 of 3.
    for (auto const& [alsoSelected, result] : steps) {
        admin.selectRow(alsoSelected);
        admin.pickMenu("Edit", "Disable");
        EXPECT_EQ(admin.result(), result);
        EXPECT_TRUE(admin.resultIsError());
    }

    link_.mend();
    // The three rows are still selected. user003 was disabled in the last round, so the empty list
    // below shows that enabling took effect.
    admin.pickMenu("Edit", "Enable");
    EXPECT_EQ(admin.result(), "Operations successful");
    EXPECT_THAT(disabledUsers(), IsEmpty());
}

TEST_F(ActionsTest, ResettingCountersSendsItsCommandForEachSelectedRecord) {
    addUsers(2);
    TestBrowser admin = loginAdmin();
    admin.selectAllRows();
    // Drops what has been sent so far, so that the count below covers the action alone.
    link_.takeRequests();
    confirmMenu(admin, "Reset counters");
    auto const isReset = [](auto const& request) { return isRequest(request, handler::users, command::resetCounters); };
    EXPECT_THAT(link_.takeRequests(), Contains(testing::Truly(isReset)).Times(2));
}

TEST_F(ActionsTest, RemovingRoutersAsksAboutRouters) {
    db_.addRouter();
    TestBrowser admin = openAdminPage("Routers");
    admin.selectAllRows();
    admin.pickMenu("Edit", "Remove");
    EXPECT_THAT(admin.text(), HasSubstr("remove the selected routers?"));
    // Cancelling must leave the router in place, and its row selected for the confirmed removal
    // that follows.
    admin.click("Cancel");
    EXPECT_THAT(db_.list(handler::routers), SizeIs(1));

    confirmMenu(admin, "Remove");
    EXPECT_THAT(db_.list(handler::routers), IsEmpty());
}

TEST_F(ActionsTest, RemoveAllReportsAndEmptiesTheTable) {
    db_.add(handler::logs, fields(key::log::userName, "ann", key::owner, kAdminId));
    TestBrowser admin = openAdminPage("Logs");
    link_.refuse(handler::logs, command::removeMatching);
    // One command removes all the records, hence the singular "Operation" in the results.
    confirmMenu(admin, "Remove all");
    EXPECT_EQ(admin.result(), "Operation failed: refused");
    EXPECT_THAT(admin.column("Username"), ElementsAre("ann"));

    link_.mend();
    confirmMenu(admin, "Remove all");
    EXPECT_EQ(admin.result(), "Operation successful");
    EXPECT_THAT(admin.rows(), IsEmpty());
}

TEST_F(ActionsTest, ClosingSaysForHowManyTheRouterRefusedOrDidNotAnswer) {
    std::map<std::uint32_t, std::uint32_t> answers;
    for (auto const& [name, answer] : {std::pair("ann", routerAnswer::ack), std::pair("bob", routerAnswer::nak),
                                       std::pair("cid", routerAnswer::none), std::pair("dan", routerAnswer::none)})
        answers[db_.addSession(db_.addUser(name), fields(key::session::active, true))] = answer;
    link_.intercept([&](oz::message const& request) -> std::optional<oz::message> {
        if (!isRequest(request, handler::sessions, command::closeSession))
            return std::nullopt;
        // The database really closes the session; only the router's answer is added to its reply.
        // That is why the rows vanish later even where the router refused or kept silent.
        oz::message reply = db_.exchange(request);
        return reply.insert(key::closing::routerAnswer, answers.at(request.get(key::id)));
    });
    TestBrowser admin = openAdminPage("Active sessions");
    admin.selectRow("ann");
    confirmMenu(admin, "Close");
    EXPECT_EQ(admin.result(), "Operations successful");

    admin.selectAllRows();
    confirmMenu(admin, "Close");
    // Ann's session is already closed, which leaves bob with the refusal and cid and dan without
    // an answer. All three count as processed, yet the result is still marked as an error.
    EXPECT_EQ(admin.result(), "3 of 3 items processed; Disconnect NAK: 1; Timeout: 2");
    EXPECT_TRUE(admin.resultIsError());
    EXPECT_THAT(admin.rows(), IsEmpty());
    EXPECT_THAT(db_.list(handler::sessions, fields(key::session::active, true)), IsEmpty());
}

TEST_F(ActionsTest, AWriteWithoutAnAnswerIsNoFailureAndTheTablesFollowOnceTheServiceAnswers) {
    db_.add(handler::logs, fields(key::log::userName, "ann", key::owner, kAdminId));
    TestBrowser admin = openAdminPage("Logs");
    TestBrowser other = openAdminPage("Logs");
    link_.stall(handler::logs);
    confirmMenu(admin, "Remove all");
    EXPECT_EQ(admin.result(), kOutcomeUnknown);
    EXPECT_TRUE(admin.resultIsError());

    // No answer has come by this tick, so both tables must go on showing the record.
    servlet_.onTick(link_);
    for (TestBrowser* const browser : {&admin, &other}) {
        browser->poll();
        EXPECT_THAT(browser->column("Username"), ElementsAre("ann"));
    }
    link_.answerLate();
    // The second browser did nothing itself, so its empty table shows that the late answer
    // refreshes other sessions too.
    servlet_.onTick(link_);
    for (TestBrowser* const browser : {&admin, &other}) {
        browser->poll();
        EXPECT_THAT(browser->rows(), IsEmpty());
    }
}

TEST_F(ActionsTest, APartlyUnansweredActionSaysWhatIsKnown) {
    auto const ids = addUsers(2);
    link_.intercept([stalled = ids[1]](oz::message const& request) -> std::optional<oz::message> {
        // Only the change to the second user times out; every other request goes on to the
        // database.
        if (request.get(key::command) != command::set || request.get(key::id) != stalled)
            return std::nullopt;
        return oz::errorMsg(error::timeout, "the database service did not answer in time");
    });
    TestBrowser admin = loginAdmin();
    admin.selectAllRows();
    admin.pickMenu("Edit", "Disable");
    // The first user's change is known to have worked. The timeout is reported as an unknown
    // outcome and not as a failure with its reason.
    EXPECT_EQ(admin.result(), fmt::format("1 of 2 items processed. {}", kOutcomeUnknown));
}

}  // namespace

}  // namespace varnel::test
