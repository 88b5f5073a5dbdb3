/*
 * Runs the record handlers against a test service, mostly inside an administrator's session. An
 * operation returns an empty string for success and otherwise the reason for its failure; those on
 * several records also report which ids they got done. The tests check this result together with
 * the events that reach a ChangeLog and the requests that pass through link_. That link can also
 * be told to refuse a command or to answer in the service's place, which is how failures are
 * brought about.
 */
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/ProfilePartHandler.h"
#include "app/core/handlers/RouterHandler.h"
#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/handlers/TemplateHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/handlers/UserProfileHandler.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/profiles/ProfilePart.h"
#include "app/records/settings/Template.h"
#include "app/reports/SoldProfile.h"
#include "platform/base/Strings.h"
#include "platform/fields/KorFieldConfig.h"
#include "tests/app/core/ChangeLog.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

using testing::UnorderedElementsAreArray;

using Ids = std::set<std::uint32_t>;

class HandlersTest : public AppTest {
protected:
    UserHandler& users_ = *UserHandler::getSingleton();
    TestBrowser admin_ = loginAdmin();
    ChangeLog log_;
};

// Takes one record of each type through adding, changing, reading back and removing, in one
// session and with the same steps for every handler.
TEST_F(HandlersTest, EveryEditableTypeMakesTheRoundTrip) {
    // Some records refer to others by id, so a user, a profile, a limitation and a purchase must
    // exist before the cases are built.
    auto const user = db_.addUser("holder");
    auto const profile = db_.addProfile("base");
    auto const limitation = db_.limit(profile, {});
    auto const purchase = db_.add(handler::purchases, fields(key::userId, user));
    struct Case {
        VarnelHandler* handler;
        oz::message initial, change;
    };
    // Each change sets a field that the initial values leave out, so finding it later proves that
    // setObj stored it. The download of 1 << 40 does not fit into 32 bits and would show a value
    // cut short on the way.
    Case const cases[] = {
        {CustomerHandler::getSingleton(), fields(key::customer::login, "acme"), fields(key::customer::city, "Riga")},
        {&users_, fields(key::user::name, "ann"), fields(key::user::address, 0x0a000001)},
        {RouterHandler::getSingleton(), fields(key::router::address, 0x0a000002, key::router::secret, "s"),
         fields(key::router::name, "edge")},
        {ProfileHandler::getSingleton(), fields(key::profile::name, "gold"), fields(key::profile::price, 1250)},
        {LimitationHandler::getSingleton(), fields(key::limitation::name, "big"),
         fields(key::limitation::download, 1ULL << 40)},
        {ProfilePartHandler::getSingleton(),
         fields(key::profilePart::profileId, profile, key::profilePart::limitationId, limitation),
         fields(key::profilePart::weekdays, 0x41)},
        {UserProfileHandler::getSingleton(),
         fields(key::userProfile::userId, user, key::userProfile::profileId, profile),
         fields(key::userProfile::price, 5)},
        {PurchaseHandler::getSingleton(), fields(key::userId, user), fields(key::purchase::time, 1000)},
        {PaymentHandler::getSingleton(), fields(key::userId, user, key::payment::purchaseId, purchase),
         fields(key::payment::price, 700)},
        {TimeTrafficHandler::getSingleton(), fields(key::timeTraffic::name, "pack"),
         fields(key::timeTraffic::uptime, 60)},
        {TemplateHandler::getSingleton(), fields(key::printTemplate::name, "cards"),
         fields(key::printTemplate::row, "%u_username%")},
        {SettingHandler::getSingleton(), fields(key::nameValue::name, "a"), fields(key::nameValue::value, "1")},
        {StyleHandler::getSingleton(), fields(key::nameValue::name, "b"), fields(key::nameValue::value, "2")},
    };
    for (Case const& row : cases) {
        VarnelHandler& records = *row.handler;
        SCOPED_TRACE(records.getClass());
        admin_.run([&] {
            ChangeLog log;
            records.addObjChangeListener(&log);
            Reference<DbObj> const record = records.createObj(row.initial);
            ASSERT_EQ(records.addObj(record.get()), "");
            // The id is known only now: adding the record writes it into the object that was
            // passed.
            std::uint32_t const id = record->getId();

            Reference<DbObj> const stored = records.getObj(id);
            ASSERT_TRUE(stored);
            stored->init(row.change);
            ASSERT_EQ(records.setObj(stored), "");
            oz::message readBack;
            records.getObj(id)->updateMsg(readBack);
            // Merging the change into a copy of what was read alters nothing if the change is
            // already in there. Had the city "Riga" been lost, the merge would put it into
            // expected and the two would differ. Fields outside the change are not compared.
            oz::message expected = readBack;
            expected.merge(row.change);
            EXPECT_EQ(readBack, expected);

            // Counted while the record is still there. For users that is "holder" and "ann", so
            // the count must go from 2 to 1.
            std::uint32_t const count = records.getObjCount(nullptr);
            EXPECT_TRUE(records.removeObj(id));
            EXPECT_EQ(records.getObjCount(nullptr), count - 1);
            EXPECT_FALSE(records.getObj(id));
            // One event for each step and no more, so a handler that announces a change twice
            // fails here too.
            EXPECT_THAT(log.take(), ElementsAre(fmt::format("added {}", id), fmt::format("changed {}", id),
                                                fmt::format("removed {}", id)));
        });
    }
}

// A list is fetched page by page, each reply giving the position at which the next one starts.
TEST_F(HandlersTest, ListsFollowTheServicesPagesUntilTheCountOrAnError) {
    // Pages of at most four, which never end; the one at position 12 fails.
    link_.intercept([](oz::message const& request) {
        std::uint32_t const from = request.get(key::position);
        std::vector<oz::message> const page(std::min(4U, request.get(key::count, 4)));
        return from == 12 ? oz::errorMsg(error::busy, "busy") : fields(key::objects, page, key::position, from + 4);
    });
    admin_.run([&] {
        DbObjList found;
        std::string error;
        // Ten records are complete with the page at position 8, so the failing page at 12 is not
        // asked for and no error is set.
        users_.getAll(found, 0, 10, nullptr, nullptr, &error);
        EXPECT_THAT(found, SizeIs(10));
        EXPECT_EQ(error, "");
        // Without a limit the pages at 0, 4 and 8 give twelve records before the one at 12 fails.
        // Those twelve are kept and the error is handed out beside them, so a caller must look at
        // the error to know that the list is incomplete.
        EXPECT_THAT(users_.getRecords(nullptr, nullptr, &error), SizeIs(12));
        EXPECT_EQ(error, "busy");
    });
}

TEST_F(HandlersTest, FiltersAddUpAndLookUpsFindTheirRecord) {
    auto const anna = db_.addUser("anna");
    db_.addUser("hanna", "secret", fields(key::disabled, true));
    db_.addSession(anna);
    db_.addSession(db_.addUser("bob"));
    auto const router = db_.addRouter();
    admin_.run([&] {
        VarnelTableFilter pattern;
        pattern.add(key::user::name, "nn", op::pattern);
        VarnelTableFilter const enabled(key::disabled, false);
        // "nn" is found in anna and hanna but not in bob. The second filter is applied on top of
        // the first and drops hanna, who is disabled.
        EXPECT_EQ(users_.getObjCount(&pattern), 2);
        EXPECT_EQ(users_.getObjCount(&pattern, &enabled, false), 1);

        EXPECT_EQ(users_.getUserIdByLogin("anna"), anna);
        // A look-up by login takes the whole name: "ann" is a part of "anna" but finds nobody.
        EXPECT_EQ(users_.getUserIdByLogin("ann"), kNoId);
        EXPECT_EQ(RouterHandler::getSingleton()->getRouterIdByIp(TestService::kLoopback), router);
        // Bob has a session as well, which must not be counted for anna.
        EXPECT_EQ(SessionHandler::getSingleton()->getUserSessionCount(anna), 1);
        EXPECT_EQ(CustomerHandler::getSingleton()->getAcl(handler::users), Ids{kAdminId});
    });
}

// The profiles get the ids 1 and 2; the first is in use by ann and cannot be removed, and 99 does
// not exist. A failure on one id neither stops the others nor gets lost, since its reason is
// returned.
TEST_F(HandlersTest, AnOperationOnSeveralGoesOnAndGivesItsFirstReason) {
    auto const held = db_.addProfile("held");
    auto const unused = db_.addProfile("unused");
    db_.giveProfile(db_.addUser("ann"), held);
    admin_.run([&] {
        ProfileHandler& profiles = *ProfileHandler::getSingleton();
        profiles.addObjChangeListener(&log_);
        Ids done;
        EXPECT_NE(profiles.setObjs({held, unused, 99}, fields(key::profile::price, 1), done), "");
        EXPECT_EQ(done, (Ids{held, unused}));
        EXPECT_NE(profiles.removeObjs({held, unused}, done), "");
        // The ids of the call before are replaced, not added to.
        EXPECT_EQ(done, Ids{unused});
    });
    // The records done by one call share one event, and those that failed are left out of it.
    EXPECT_THAT(log_.take(), ElementsAre("changed 1,2", "removed 2"));
}

TEST_F(HandlersTest, RemovingNothingSendsNothingAndLeavesTheResultAsItWas) {
    admin_.run([&] {
        // The 7 is there to be noticed: a call with no ids must return without touching the set,
        // unlike a call that has work to do.
        Ids removed{7};
        // Empties the record of requests, so that those of the login are not taken for ones sent
        // by the removals.
        link_.takeRequests();
        EXPECT_EQ(users_.removeObjs({}, removed), "");
        EXPECT_EQ(VarnelStore::getActive()->removeObjs(handler::users, {}, removed), "");
        EXPECT_EQ(removed, Ids{7});
        EXPECT_THAT(link_.takeRequests(), IsEmpty());
    });
}

// An empty string means success, so a handler must find some words of its own where there is no
// session to ask, or where the service reports an error with an empty text.
TEST_F(HandlersTest, NoFailureReadsAsSuccess) {
    auto const expectFailures = [&] {
        Ids done;
        EXPECT_NE(users_.addObj(fields(key::user::name, "ann")), "");
        EXPECT_NE(users_.setObj(1, {}), "");
        EXPECT_NE(users_.removeObjs({1}, done), "");
        EXPECT_NE(users_.removeAllObjs(), "");
        EXPECT_NE(users_.activateProfile(1, 1), "");
        EXPECT_NE(SettingHandler::getSingleton()->setDefaultPageId(1), "");
    };
    expectFailures();  // Outside a session.

    link_.intercept([](oz::message const&) { return oz::errorMsg(error::failed, ""); });
    admin_.run([&] {
        users_.addObjChangeListener(&log_);
        expectFailures();
    });
    // A change that failed must not be announced.
    EXPECT_THAT(log_.take(), IsEmpty());
}

TEST_F(HandlersTest, RemovingAllIsAnnounced) {
    admin_.run([&] {
        LogHandler::getSingleton()->addObjChangeListener(&log_);
        EXPECT_EQ(LogHandler::getSingleton()->removeAllObjs(), "");
    });
    // No ids are known when everything is removed, so the event carries none, and the log's line
    // ends after the space.
    EXPECT_THAT(log_.take(), ElementsAre("removed "));
}

TEST_F(HandlersTest, ASettingHasOneRecordAndADefaultIsNotStored) {
    SettingHandler& settings = *SettingHandler::getSingleton();
    admin_.run([&] {
        std::string const body = settings.getSignupEmailBody();
        EXPECT_THAT(body, HasSubstr("%u_username%"));
        EXPECT_EQ(settings.setSignupEmailBody("Hello"), "");
        EXPECT_EQ(settings.getSignupEmailBody(), "Hello");
        // Setting the text back to the default leaves an empty value in the store, while
        // getSignupEmailBody goes on giving the default text.
        EXPECT_EQ(settings.setSignupEmailBody(body), "");
        EXPECT_EQ(settings.getValue(setting::signupBody), "");

        // Storing a setting first looks for its existing record. If that look-up fails, the error
        // must come back: going on as if there were no record could add a second one.
        link_.refuse(handler::settings, command::list, "busy");
        EXPECT_EQ(settings.setSignupEmailSubj("Hi"), "busy");
        // A setting that cannot be read falls back to its default.
        EXPECT_EQ(settings.getSignupEmailSubj(), "Account Info");
    });
    EXPECT_THAT(db_.list(handler::settings), SizeIs(1));
}

// The payment names the purchase and the user profile names it too, which is how removing the user
// profile finds the other two.
TEST_F(HandlersTest, AUserProfileGoesWithItsPurchaseAndPayments) {
    auto const ann = db_.addUser("ann");
    auto const purchase = db_.add(handler::purchases, fields(key::userId, ann));
    db_.add(handler::payments, fields(key::userId, ann, key::payment::purchaseId, purchase, key::payment::method,
                                      paymentMethod::customerDeposit));
    auto const held = db_.giveProfile(ann, db_.addProfile("gold"), fields(key::userProfile::purchaseId, purchase));
    UserProfileHandler& userProfiles = *UserProfileHandler::getSingleton();
    admin_.run([&] {
        PurchaseHandler::getSingleton()->addObjChangeListener(&log_);
        PaymentHandler::getSingleton()->addObjChangeListener(&log_);
        userProfiles.addObjChangeListener(&log_);
        EXPECT_THAT(userProfiles.getForUser(ann), SizeIs(1));
        userProfiles.removeUpAndFriends(held);
        EXPECT_THAT(userProfiles.getForUser(ann), IsEmpty());
        // The user profile is already gone, so this call fails. It adds no event, and the failure
        // is told to the person through the page's result.
        userProfiles.removeUpAndFriends(held);
    });
    // One event each for the payment, the purchase and the user profile. The order is left open.
    EXPECT_THAT(log_.take(), SizeIs(3));
    EXPECT_THAT(admin_.result(), HasSubstr("Operation failed: "));
}

// A part ties one limitation to a period of a profile. changeParts is to reuse the parts it finds
// rather than remove and add, and returns the number of records it touched.
TEST_F(HandlersTest, ChangingAPeriodTouchesAsFewPartsAsItCan) {
    auto const profile = db_.addProfile("gold");
    // Added in this order the limitations get the ids 1 to 3, which the steps refer to.
    for (char const* const name : {"1", "2", "3"})
        db_.add(handler::limitations, fields(key::limitation::name, name));
    TimeWDay const always;
    TimeWDay const weekend(0x41, 0, kEndOfDay);
    struct Step {
        TimeWDay time;
        Ids limitations;
        std::uint32_t operations;
        Texts events;
    };
    // Each step starts from the parts the last one left. Parts 1 and 2 are added for limitations 1
    // and 2; repeating that costs nothing. Going to {1, 3} turns part 2 over to limitation 3. The
    // new period then changes both parts and adds part 3 for limitation 2, three operations in
    // all. Keeping limitation 2 alone removes parts 1 and 2.
    Step const steps[] = {
        {always, {1, 2}, 2, {"added 1,2"}}, {always, {1, 2}, 0, {}},
        {always, {1, 3}, 1, {"changed 2"}}, {weekend, {1, 2, 3}, 3, {"added 3", "changed 1,2"}},
        {weekend, {2}, 2, {"removed 1,2"}},
    };

    ProfilePartHandler& parts = *ProfilePartHandler::getSingleton();
    admin_.run([&] {
        parts.addObjChangeListener(&log_);
        TimeWDay time = always;
        std::string error;
        auto const change = [&](TimeWDay const& newTime, Ids const& limitations) {
            // std::exchange passes the period in force so far as the old one and remembers the new
            // one for the next step.
            return parts.changeParts(profile, std::exchange(time, newTime), newTime, parts.getProfileParts(profile),
                                     limitations, error);
        };
        for (Step const& step : steps) {
            EXPECT_EQ(change(step.time, step.limitations), step.operations);
            EXPECT_EQ(error, "");
            EXPECT_EQ(log_.take(), step.events);
            std::vector<std::uint32_t> applied;
            for (auto const& part : parts.getProfileParts(profile)) {
                EXPECT_TRUE(part->getPeriod() == step.time);
                applied.push_back(part->getLimitationId());
            }
            // Which part carries which limitation depends on what could be reused, so the order is
            // not compared.
            EXPECT_THAT(applied, UnorderedElementsAreArray(step.limitations));
        }

        link_.refuse(handler::profileParts, command::removeList);
        // Part 3 is left to be removed. The refusal must show both as no operation done and as an
        // error, since 0 alone also means that there was nothing to do.
        EXPECT_EQ(change(weekend, {}), 0);
        EXPECT_EQ(error, "refused");
    });
}

TEST_F(HandlersTest, ABuiltInTemplateIsStoredOnlyWhileItDiffers) {
    TemplateHandler& templates = *TemplateHandler::getSingleton();
    admin_.run([&] {
        // The flag decides whether built-in templates are searched too; with nothing stored,
        // leaving them out finds none. The name is compared with regard to case, so "vouchers"
        // finds none either.
        EXPECT_THAT(templates.getObjsByName("Vouchers", false), IsEmpty());
        EXPECT_THAT(templates.getObjsByName("vouchers", true), IsEmpty());
        Reference<Template> const vouchers = templates.getObjsByName("Vouchers", true).at(0);
        std::string const original = vouchers->getRow();

        vouchers->setRow("mine");
        EXPECT_EQ(templates.save(*vouchers), "");
        auto const all = templates.getAllAndDefault();
        // The stored template takes the place of the built-in one of the same name, so there are
        // two entries and not three.
        ASSERT_THAT(all, SizeIs(2));
        EXPECT_EQ(all[0]->getRow(), "mine");
        EXPECT_EQ(all[1]->getName(), "CSV File");

        vouchers->setRow(original);
        EXPECT_EQ(templates.save(*vouchers), "");
        // Saving a template whose text equals the built-in one again takes its record out of the
        // store.
        EXPECT_EQ(templates.getObjCount(nullptr), 0);
    });
}

// Fills the built-in rows with a value for every name they may use. A percent sign left over marks
// a placeholder that neither the user's fields nor SoldProfile knows, so these rows cannot contain
// a percent sign of their own.
TEST_F(HandlersTest, TheBuiltInTemplatesNameOnlyFieldsThatUsersHave) {
    StringMap values;
    for (auto const& field : User().getFields()->getFields())
        values[field->getName()] = "value";
    for (std::string_view const name : SoldProfile::kPlaceholders)
        values[std::string(name)] = "value";
    for (std::string_view const name : Template::kPredefinedNames) {
        std::string const row = replaceVals(TemplateHandler::loadDefault(name)->getRow(), values, '%');
        EXPECT_THAT(row, AllOf(HasSubstr("value"), Not(HasSubstr("%")))) << name;
    }
}

}  // namespace
}  // namespace varnel::test
