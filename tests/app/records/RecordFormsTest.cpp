/*
 * Opens record forms in a test browser, types into them and presses their buttons, then reads the
 * stored records through db_ to see what arrived. A button press reaches Form::postMessage, which
 * stores the detail column and hands on or checks the refusal. The last two tests use no form:
 * they let fields and matchers fill a filter and pass it to getAll. Records are created and
 * fetched inside run, on behalf of the customer who is logged in to that browser.
 */
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/RouterHandler.h"
#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/store/VarnelTableFilter.h"
#include "platform/base/RateLimit.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/fields/forms/DetailForm.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

/// The records' field tables at work in forms and searches, against the real service.
class RecordForms : public AppTest {
protected:
    /// Stores what is typed, and expects that to be accepted unless it is told where to put the refusal.
    class Form : public DetailForm {
    public:
        explicit Form(std::string* refusal) : refusal_(refusal) {}

    private:
        // The form closes after a refusal too, so a test cannot correct a refused record in the
        // same form. Text that a field finds invalid must be stopped before this point:
        // EditingOneRateLeavesTheOthers goes on typing after such a Save.
        bool postMessage(bool) override {
            std::string const refusal = getDetailColumn().store();
            if (refusal_)
                *refusal_ = refusal;
            else
                EXPECT_EQ(refusal, "");
            closeAndClear();
            return true;
        }

        // Not owned, and null when the test expects acceptance. The string has to live until the
        // form has been posted.
        std::string* refusal_;
    };

    // Without an id the form starts from a new object with its defaults, otherwise from the stored
    // record. A test that expects a refusal has to pass the string, or the refusal itself fails
    // the test.
    static void open(TestBrowser& browser, DataHandler* handler, std::uint32_t id = kNoId,
                     std::string* refusal = nullptr) {
        browser.run([&] {
            auto const form = makeRef<Form>(refusal);
            form->fillWithData(id == kNoId ? handler->createObj() : handler->getObj(id));
            form->show();
        });
    }
};

TEST_F(RecordForms, ANewRecordBelongsToTheOwnerThatItsFormShows) {
    std::uint32_t const reseller = db_.addCustomer("reseller");
    db_.addCustomer("agent", level::full, fields(key::customer::objectAccess, parentRight(ObjectKind::Users)));
    struct Case {
        std::string login, shown;
        std::uint32_t owner;
        std::string refusal;
    };
    // The agent may use its parent's users, but not add to them.
    Case const cases[] = {{"admin", "admin", kAdminId, ""},
                          {"reseller", "reseller", reseller, ""},
                          {"agent", "admin", kAdminId, "a user can be given only to you or a customer below you"}};
    for (auto const& [login, shown, owner, refusal] : cases) {
        TestBrowser browser = loginAdmin(login);
        std::string refused;
        open(browser, UserHandler::getSingleton(), kNoId, &refused);
        // The form names the owner before anything is typed. For the agent that is its parent
        // admin, since its rights cover just the parent's users, and this is the owner the service
        // then refuses.
        EXPECT_EQ(browser.valueOf("Owner"), shown);
        browser.type("Username", "of " + login);
        browser.click("Add");
        EXPECT_EQ(refused, refusal);
        // Looking for name and owner together proves two things: an accepted user went to the
        // owner shown, and a refused one was not stored under that owner.
        EXPECT_EQ(db_.list(handler::users, fields(key::user::name, "of " + login, key::owner, owner)).size(),
                  refusal.empty() ? 1U : 0U)
            << login;
    }
}

TEST_F(RecordForms, AResellerCanAddACustomerARouterAndAProfileWithTheDefaults) {
    // One right is taken away so that the set differs from kAllRights. The new customer below can
    // then be seen to get its creator's rights and not simply all of them.
    std::uint64_t const rights = kAllRights & ~ownRight(ObjectKind::PaymentGateways);
    db_.addCustomer("reseller", level::full, fields(key::customer::objectAccess, rights));
    TestBrowser browser = loginAdmin("reseller");

    // Just the login is typed, so the level and the access rights checked below come from the
    // defaults of a new customer.
    open(browser, CustomerHandler::getSingleton());
    browser.type("Login", "agent");
    browser.click("Add");
    open(browser, RouterHandler::getSingleton());
    browser.type("IP address", "10.0.0.1");
    browser.type("Shared secret", "s3cret");
    browser.click("Add");
    open(browser, ProfileHandler::getSingleton());
    browser.type("Name", "day");
    browser.type("Validity", "1d");
    browser.click("Add");

    // The newest customer is the last in the list. It starts as read only although its creator has
    // full level, while its access rights equal the creator's.
    EXPECT_EQ(db_.list(handler::customers).back().get(key::customer::level), level::readOnly);
    EXPECT_EQ(db_.list(handler::customers).back().get(key::customer::objectAccess), rights);
    oz::message const router = db_.list(handler::routers).at(0);
    EXPECT_EQ(router.get(key::router::address), 0x0a000001U);
    // Reading a router gives the mask in place of the secret that was typed.
    EXPECT_EQ(router.get(key::router::secret), kSecretMask);
    EXPECT_EQ(router.get(key::router::timeZone), kParentTimeZone);
    EXPECT_EQ(db_.list(handler::profiles).at(0).get(key::profile::validity), 86400U);
}

TEST_F(RecordForms, ACallerIdIsTypedOrBound) {
    std::uint32_t const id = db_.addUser("ann", "secret", fields(key::user::callerId, "AA:BB"));
    TestBrowser admin = loginAdmin();
    open(admin, UserHandler::getSingleton(), id);
    EXPECT_EQ(admin.valueOf("Caller ID"), "AA:BB");
    // The tick and the text share one stored field. Ticking disables the text and saves the marker
    // kBindCallerId in place of AA:BB.
    admin.tick("Bind on first use");
    EXPECT_FALSE(admin.isEnabled("Caller ID"));
    admin.click("Save");
    EXPECT_EQ(db_.get(handler::users, id).get(key::user::callerId), kBindCallerId);

    open(admin, UserHandler::getSingleton(), id);
    // The tick has to go first, since the text is disabled while it is set.
    admin.tick("Bind on first use", false);
    admin.type("Caller ID", "CC:DD");
    // Enter in the text saves the form just as its button does.
    admin.pressEnter("Caller ID");
    EXPECT_EQ(db_.get(handler::users, id).get(key::user::callerId), "CC:DD");
}

TEST_F(RecordForms, EditingOneRateLeavesTheOthers) {
    // The stored limit has no burst rate and no priority, so both have to be added beside the
    // rates and times already there.
    std::uint32_t const id = db_.add(
        handler::limitations, fields(key::limitation::name, "slow", key::limitation::rateLimit, "1M/4M time=8s/8s"));
    TestBrowser admin = loginAdmin();
    open(admin, LimitationHandler::getSingleton(), id);
    // This is not a rate, so Save marks the field and leaves the form open. The lines below
    // correct it in that same form.
    admin.type("Burst rate Tx", "8 x");
    admin.click("Save");
    EXPECT_TRUE(admin.isInvalid("Burst rate Tx"));

    admin.type("Burst rate Tx", "8M");
    admin.choose("Priority", "3");
    admin.click("Save");
    // Both sides are parsed, so this compares values and not spelling. Only the Tx half of the
    // burst was typed, and the Rx half becomes 0.
    EXPECT_EQ(RateLimit(db_.get(handler::limitations, id).get(key::limitation::rateLimit)),
              RateLimit("1M/4M burst=0/8M time=8s/8s priority=3"));
}

TEST_F(RecordForms, EditingARateKeepsWhatTheEditorDoesNotShow) {
    // The parts are in an unusual order, one burst value stands for both directions, and vlan is a
    // part the editor has no input for. All of this has to survive an edit elsewhere.
    std::uint32_t const id =
        db_.add(handler::limitations,
                fields(key::limitation::name, "odd", key::limitation::rateLimit, "1M/4M priority=12 burst=2M vlan=7"));
    // Fetches the record anew at each call, so it shows what the latest Save stored.
    auto const stored = [&] { return db_.get(handler::limitations, id).get(key::limitation::rateLimit); };
    TestBrowser admin = loginAdmin();
    open(admin, LimitationHandler::getSingleton(), id);
    admin.type("Minimum rate Tx", "1M");
    admin.click("Save");
    // Compared as text this time: the new min part goes in right after the rates, and the rest
    // keeps its wording and order.
    EXPECT_EQ(stored(), "1M/4M min=0/1M priority=12 burst=2M vlan=7");

    open(admin, LimitationHandler::getSingleton(), id);
    admin.choose("Priority", "3");
    admin.click("Save");
    // A part that exists already is changed where it stands, so priority stays between min and
    // burst.
    EXPECT_EQ(stored(), "1M/4M min=0/1M priority=3 burst=2M vlan=7");
}

TEST_F(RecordForms, ADateWithoutATimeIsSearchedAsItsWholeDayInTheCustomersZone) {
    constexpr std::uint32_t kOffset = 3600;
    // Midnight of 2 January one hour ahead of UTC is 23:00 UTC on 1 January, so 86400 - 3600 =
    // 82800.
    constexpr std::uint32_t kMidnight = 86400 - kOffset;
    db_.set(handler::customers, kAdminId, fields(key::customer::timeZone, kOffset));
    std::uint32_t const ann = db_.addUser("ann");
    // The payments stand on both sides of both edges of the day: the last second before it, its
    // first, its last, and the first one after it. They get the ids 1 to 4 in this order, which
    // the expected lists rely on.
    for (std::uint32_t const start : {kMidnight - 1, kMidnight, kMidnight + kEndOfDay, kMidnight + kEndOfDay + 1})
        db_.add(handler::payments, fields(key::userId, ann, key::payment::start, start));

    enum : std::size_t { at, after, before };
    struct Case {
        char const* text;
        std::size_t matcher;
        bool negate;
        std::vector<std::uint32_t> found;
    };
    // A bare date covers the day from its first to its last second: at finds 2 and 3, its negation
    // 1 and 4, and after begins with the next day. With 0:00 typed, the same date means one
    // second, so at finds 2 alone and after finds 3 and 4.
    Case const cases[] = {
        {"01/02/1970", at, false, {2, 3}},         {"01/02/1970", at, true, {1, 4}},
        {"01/02/1970", after, false, {4}},         {"01/02/1970", after, true, {1, 2, 3}},
        {"01/02/1970", before, false, {1}},        {"01/02/1970 0:00", at, false, {2}},
        {"01/02/1970 0:00", after, false, {3, 4}},
    };
    loginAdmin().run([&] {
        // This payment is not stored. It supplies the field table and the record that addSearchTo
        // asks for.
        Reference<DbObj> const scratch = PaymentHandler::getSingleton()->createObj();
        KorField& field = *scratch->getFields()->getField(key::payment::start.id);
        auto const input = refCast<TextField>(field.createComponent(nullptr));
        for (Case const& search : cases) {
            input->setText(search.text);
            VarnelTableFilter filter;
            field.addSearchTo(filter, *input, *field.getMatchers()[search.matcher], search.negate, *scratch);
            DbObjList payments;
            // No error text is collected here, so a failed request would show up as a wrong list
            // of ids.
            PaymentHandler::getSingleton()->getAll(payments, 0, kNoId, &filter, nullptr, nullptr);
            std::vector<std::uint32_t> found;
            for (auto const& payment : payments)
                found.push_back(payment->getId());
            EXPECT_EQ(found, search.found) << search.text << ' ' << search.matcher << ' ' << search.negate;
        }
    });
}

TEST_F(RecordForms, TheServiceTakesEverySearchAndOrderingThatATableOffers) {
    loginAdmin().run([] {
        DataHandler* const handlers[] = {
            UserHandler::getSingleton(),    CustomerHandler::getSingleton(),   RouterHandler::getSingleton(),
            SessionHandler::getSingleton(), LogHandler::getSingleton(),        PaymentHandler::getSingleton(),
            ProfileHandler::getSingleton(), LimitationHandler::getSingleton(),
        };
        for (DataHandler const* const handler : handlers) {
            Reference<DbObj> const record = handler->createObj();
            for (auto const& field : record->getFields()->getFields()) {
                // Secret and technical fields are not offered for searching or ordering, so the
                // service need not accept them.
                if (field->isSecret() || field->isTechnical())
                    continue;
                VarnelTableFilter filter;
                // All matchers of a field go into one filter, so a single request tries them
                // together with the ordering by that field.
                for (auto const& matcher : field->getMatchers())
                    matcher->applyTo(filter, *field, *record, true);
                std::vector<std::uint32_t> const ordering{field->getID()};
                DbObjList found;
                std::string error;
                // Just the error counts. The conditions may contradict one another, so what is
                // found says nothing.
                handler->getAll(found, 0, 1, &filter, &ordering, &error);
                EXPECT_EQ(error, "") << field->getName();
            }
        }
    });
}

}  // namespace
}  // namespace varnel::test
