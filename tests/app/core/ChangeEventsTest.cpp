/*
 * Follows a change of a record from the session that makes it to listeners in the same and in
 * other sessions. The fixture keeps an administrator and the customer acme logged in; the changes
 * are made in the administrator's session, and ChangeLog objects write down what arrives. A
 * listener has to be added inside run, since it belongs to the session that is active at that
 * moment and is called with that session active again.
 */
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/records/accounts/Customer.h"
#include "tests/app/core/ChangeLog.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class ChangeEventsTest : public AppTest {
protected:
    void renameAnn(std::string const& name) {
        admin_.run([&] { EXPECT_EQ(users_.setObj(ann_, fields(key::user::name, name)), ""); });
    }

    // The members are set up in this order: acme's account must exist before acme_ can log in. Ann
    // is the first user, hence the id 1 in the expected events.
    UserHandler& users_ = *UserHandler::getSingleton();
    std::uint32_t const acmeId_ = db_.addCustomer("acme");
    std::uint32_t const ann_ = db_.addUser("ann");
    TestBrowser admin_ = loginAdmin();
    TestBrowser acme_ = loginAdmin("acme");
};

// The session that made the change gets the record's new values with the event. Another session
// gets the ids alone and an empty message, so it has to read the record itself.
TEST_F(ChangeEventsTest, AListenerRunsInItsOwnSessionAndGetsNoRecordThatAnotherRead) {
    ChangeLog own, other, otherDependant;
    admin_.run([&] { users_.addObjChangeListener(&own); });
    acme_.run([&] {
        users_.addObjChangeListener(&other);
        // Sessions depend on users, so a listener for sessions hears of a renamed user as a
        // dependant change.
        SessionHandler::getSingleton()->addObjChangeListener(&otherDependant);
    });
    renameAnn("anne");

    EXPECT_TRUE(own.own);
    EXPECT_EQ(own.activeCustomer, kAdminId);
    EXPECT_EQ(own.message.get(key::user::name), "anne");
    EXPECT_THAT(other.take(), ElementsAre("changed 1"));
    EXPECT_THAT(otherDependant.take(), ElementsAre("dependant 1"));
    for (ChangeLog const* const log : {&other, &otherDependant}) {
        EXPECT_FALSE(log->own);
        // Although the administrator made the change, acme is the active customer while its
        // listeners run.
        EXPECT_EQ(log->activeCustomer, acmeId_);
        EXPECT_TRUE(log->message.empty());
    }
}

TEST_F(ChangeEventsTest, AListenerFallsSilentWhenItsSessionLogsOutOrEnds) {
    ChangeLog loggedOut, ended;
    acme_.run([&] { users_.addObjChangeListener(&loggedOut); });
    // This browser is a temporary and is gone after the statement, yet its session lives on in the
    // servlet, so the listener still hears the first renaming.
    loginAdmin("acme").run([&] { users_.addObjChangeListener(&ended); });
    acme_.click("Log out");
    // Logging in again with the same account does not bring the old listener back.
    ASSERT_TRUE(logIn(acme_, "acme", ""));
    renameAnn("anne");
    EXPECT_THAT(loggedOut.take(), IsEmpty());
    EXPECT_THAT(ended.take(), ElementsAre("changed 1"));

    // Ends the sessions that the servlet holds, the administrator's included, which is why admin_
    // needs a new login before the next renaming.
    servlet_.onShutdown(link_);
    admin_ = loginAdmin();
    renameAnn("anna");
    EXPECT_THAT(ended.take(), IsEmpty());
}

TEST_F(ChangeEventsTest, ACustomersChangeReachesDependantsOnceAndEverySessionsCache) {
    ChangeLog sessions;
    acme_.run([&] {
        SessionHandler::getSingleton()->addObjChangeListener(&sessions);
        // Reading the currency first lets acme's session cache its customer, so the last check
        // shows that the change got through to a cache already filled.
        EXPECT_EQ(Customer::getActive()->getCurrency(), "");
    });
    // The session that set the forwarding up last need not stay for it to work.
    loginAdmin().click("Log out");

    admin_.run([&] {
        EXPECT_EQ(CustomerHandler::getSingleton()->setObj(acmeId_, fields(key::customer::currency, "EUR")), "");
        EXPECT_EQ(CustomerHandler::getSingleton()->addObj(fields(key::customer::login, "new")), "");
    });
    // The 2 is acme's id, not a count. The change is forwarded once, and the customer added after
    // it causes no event for dependants.
    EXPECT_THAT(sessions.take(), ElementsAre("dependant 2"));
    acme_.run([] { EXPECT_EQ(Customer::getActive()->getCurrency(), "EUR"); });
}

// Nothing is heard until the commits, and each start needs its own. With ann as 1, bob becomes 2
// and cy 3, and the change comes out after the additions though it was made first. Bob is
// announced as both added and removed, while the refused second cy leaves no trace.
TEST_F(ChangeEventsTest, ATransactionAnnouncesAdditionsThenChangesThenRemovals) {
    ChangeLog log;
    admin_.run([&] {
        users_.addObjChangeListener(&log);
        users_.startTransaction();
        EXPECT_EQ(users_.setObj(ann_, fields(key::user::phone, "1")), "");
        users_.startTransaction();
        EXPECT_EQ(users_.addObj(fields(key::user::name, "bob")), "");
        EXPECT_EQ(users_.addObj(fields(key::user::name, "cy")), "");
        EXPECT_NE(users_.addObj(fields(key::user::name, "cy")), "");
        EXPECT_TRUE(users_.removeObj(2));
        EXPECT_THAT(log.take(), IsEmpty());
        users_.commitTransaction();
        users_.commitTransaction();
    });
    EXPECT_THAT(log.take(), ElementsAre("added 2,3", "changed 1", "removed 2"));
}

}  // namespace
}  // namespace varnel::test
