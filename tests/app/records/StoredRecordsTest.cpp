/*
 * Checks rules whose answer depends on other stored records: the parent customer, the limitations
 * of a profile, or the profiles and sessions of a user. A test first builds these relations
 * through db_, then logs in and asks the records inside run, where the handlers can fetch what
 * they refer to. Rights, ownership and currency are set on the customers themselves, so their
 * place below admin decides much of what is expected.
 */
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/UserHandler.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/network/Session.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

/// The rules that follow a record to others.
class StoredRecords : public AppTest {
protected:
    static Reference<Customer> customer(std::uint32_t id) { return CustomerHandler::getSingleton()->getRecord(id); }
};

TEST_F(StoredRecords, PaymentsGoThroughTheNearestCustomerWithGatewaysOfItsOwn) {
    namespace k = key::customer;
    // Admin takes PayPal and the reseller Authorize.Net, so the pay method alone tells whose
    // gateways are in use.
    db_.set(handler::customers, kAdminId, fields(k::ppAllowed, true, k::ppBusiness, "shop@example.org"));
    oz::message const authorizeNet =
        fields(k::anAllowed, true, k::anLoginId, "id", k::anTransactionKey, "key", k::anMd5Value, "md5");
    std::uint64_t const own = ownRight(ObjectKind::PaymentGateways);
    std::uint64_t const parents = parentRight(ObjectKind::PaymentGateways);

    struct Case {
        std::uint64_t rights;
        bool prefersParent, usesParent;
    };
    // The preference counts just when both rights are there. With the own right alone it is
    // ignored although set, and with the parent's right alone the parent is used although it is
    // not set.
    Case const cases[] = {
        {own | parents, false, false}, {own | parents, true, true}, {own, true, false}, {parents, false, true}};
    std::uint32_t const reseller = db_.addCustomer("reseller", level::full, authorizeNet);
    TestBrowser admin = loginAdmin();
    for (Case const& each : cases) {
        // The rights change while admin stays logged in, so the customer fetched in the next run
        // has to reflect them.
        db_.set(handler::customers, reseller,
                fields(k::objectAccess, each.rights, k::useParentGateways, each.prefersParent));
        admin.run([&] {
            EXPECT_EQ(customer(reseller)->getPaymentOwner()->getId(), each.usesParent ? kAdminId : reseller);
            EXPECT_EQ(customer(reseller)->getValidPayMethods(),
                      each.usesParent ? payMethod::payPal : payMethod::authorizeNet);
        });
    }

    // The last case left the reseller with the parent's right alone, so it still depends on admin.
    // A business name of blanks counts as missing, which leaves no pay method.
    db_.set(handler::customers, kAdminId, fields(k::ppBusiness, "  \t"));
    admin.run([&] { EXPECT_EQ(customer(reseller)->getValidPayMethods(), 0U); });
}

TEST_F(StoredRecords, ACustomerHasAccessToItsOwnRecordsAndThoseBelowIt) {
    std::uint32_t const reseller = db_.addCustomer("reseller");
    std::uint32_t const below = db_.addCustomer("below", level::full, fields(key::owner, reseller));
    std::uint32_t const sibling = db_.addCustomer("sibling");

    loginAdmin("reseller").run([&] {
        // The record is taken by value, so a temporary can be passed and given an owner without
        // being stored.
        auto const reaches = [](auto record, std::uint32_t owner) {
            record.setOwnerId(owner);
            return Customer::getActive()->hasAccessTo(&record);
        };
        // Access runs downwards through the tree: to the reseller itself and to the customer below
        // it, but not sideways to a sibling or up to admin.
        EXPECT_TRUE(reaches(User(), reseller));
        EXPECT_TRUE(reaches(User(), below));
        EXPECT_FALSE(reaches(User(), sibling));
        EXPECT_FALSE(reaches(User(), kAdminId));
        EXPECT_TRUE(reaches(Limitation(), kAdminId)) << "it may use its parent's limitations";
        EXPECT_FALSE(reaches(Limitation(), sibling));
    });
}

TEST_F(StoredRecords, AProfileMergesItsLimitationsByPeriodAndShowsItsPrice) {
    namespace k = key::limitation;
    db_.set(handler::customers, kAdminId, fields(key::customer::currency, "EUR"));
    std::uint32_t const id = db_.addProfile("day", fields(key::profile::nameForUser, "Day", key::profile::price, 150));
    db_.limit(id, fields(k::name, "A", k::download, 1000));
    db_.limit(id, fields(k::name, "B", k::download, 500));
    // Weekdays are bits with Sunday lowest, so 2 is Monday. A and B name no days and therefore
    // apply at any time.
    db_.limit(id, fields(k::name, "C", k::download, 100), fields(key::profilePart::weekdays, 2));

    loginAdmin().run([&] {
        auto const profile = ProfileHandler::getSingleton()->getRecord(id);
        // Limitations merge just within the same period: A and B share the default one, and C
        // keeps Monday to itself. The smaller download of 500 wins for A and B, untouched by the
        // 100 of C.
        auto byTime = ProfilePart::mergeLimitsByTime(profile->getParts());
        ASSERT_EQ(byTime.size(), 2U);
        EXPECT_EQ(byTime[TimeWDay()]->getName(), "A+B");
        EXPECT_EQ(byTime[TimeWDay()]->getDownloadLimit(), 500U);
        EXPECT_EQ(byTime[TimeWDay(2, 0, kEndOfDay)]->getName(), "C");
        // This merge ignores the periods, so all three names are joined.
        EXPECT_EQ(ProfilePart::mergeLimitations(profile->getParts())->getName(), "A+B+C");

        EXPECT_EQ(profile->toString(), "day");
        profile->setShowForUser(true);
        // For a user the text changes to the other name and adds the price: 150 hundredths become
        // 1.50, in the currency set on admin.
        EXPECT_EQ(profile->toString(), "Day (1.50 EUR)");
    });
}

TEST_F(StoredRecords, AUserFindsItsProfilesAndTheSessionsOfAPeriod) {
    std::uint32_t const id = db_.addUser("ann");
    std::uint32_t const profile = db_.addProfile("day");
    // The first profile given becomes the active one. The second waits, so getProfiles finds both
    // and getUsedProfiles one.
    std::uint32_t const active = db_.giveProfile(id, profile);
    db_.giveProfile(id, profile);
    for (std::uint32_t const from : {100, 200, 300})
        db_.addSession(id, fields(key::session::fromTime, from, key::session::tillTime, from + 10));

    loginAdmin().run([&] {
        auto const user = UserHandler::getSingleton()->getRecord(id);
        EXPECT_EQ(user->getActualProfile()->getId(), active);
        EXPECT_EQ(user->getActualProfile()->getProfile()->getName(), "day");
        EXPECT_EQ(user->getProfiles().size(), 2U);
        EXPECT_EQ(user->getUsedProfiles().size(), 1U);
        // Two zeros set no bounds. In the next line both bounds are inclusive, so the sessions
        // starting at 200 and at 300 are found.
        EXPECT_EQ(user->getSessions(0, 0).size(), 3U);
        EXPECT_EQ(user->getSessions(200, 300).size(), 2U);
        EXPECT_EQ(user->getSessions(-5, 100).size(), 1U);
        // An end beyond 32 bits must not wrap: cut to 32 bits it would be 1, and no session would
        // be found.
        EXPECT_EQ(user->getSessions(0, (std::int64_t{1} << 32) + 1).size(), 3U);
    });
}

}  // namespace
}  // namespace varnel::test
