/*
 * Runs the payments handler inside a test service and follows a payment from the start request,
 * through the gateway's callback and its verification, to the profile that is given. The fixture
 * plays both sides: start() returns the id and key of a new payment, payPal() and authorizeNet()
 * write callbacks that quote the key, and a scripted gateway says whether a PayPal callback is
 * genuine. Authorize.Net callbacks carry a hash instead. A verification can outlast the request
 * that caused it, so tests that hold the gateway use awaitRequest() or eventually() to reach a
 * known state before they go on.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/base/Encoding.h"
#include "platform/dbservice/Digest.h"
#include "platform/dbservice/Service.h"
#include "tests/support/Eventually.h"
#include "tests/support/service/FullDisk.h"
#include "tests/support/service/ScriptedGateway.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

constexpr std::uint32_t kAdmin = TestService::kAdminId;
// After an INVALID answer, the verifications of that payment are waited for again once this much
// time has passed.
constexpr std::uint32_t kMinute = 60;

class Payments : public testing::Test {
protected:
    // The key is the invoice number in the form, and a callback finds its payment by it; the id
    // serves to read or remove the record.
    struct Started {
        std::uint32_t id;
        std::string key;
    };

    // Runs after the members below are built, so ann and month already exist. The callbacks
    // written by payPal() and authorizeNet() depend on the currency, business, login and MD5 value
    // set here; change them together.
    Payments() {
        using namespace key::customer;
        service.set(handler::customers, kAdmin,
                    fields(currency, "EUR", ppAllowed, true, ppBusiness, "shop@example.com", anAllowed, true, anLoginId,
                           "login", anTransactionKey, "key", anMd5Value, "value"));
    }

    static oz::message order(std::uint32_t userId, std::uint32_t profileId,
                             std::uint32_t method = paymentMethod::payPal) {
        return fields(key::checkout::userId, userId, key::checkout::profileId, profileId, key::payment::method, method,
                      key::checkout::returnUrl, "https://host/user", key::checkout::notifyUrl, "https://host/notify");
    }

    static StringMap formOf(oz::message const& reply) {
        StringMap form;
        // Names and values are parallel lists, matched by position.
        for (std::size_t i = 0; std::string const& name : reply.get(key::checkout::formNames))
            form[name] = reply.get(key::checkout::formValues).at(i++);
        return form;
    }

    oz::message requestStart(oz::message const& caller, oz::message const& body) {
        return service.send(caller, handler::payments, command::startPayment, body);
    }

    // EXPECT and not ASSERT, because the method returns a value. After a refusal the test goes on
    // with what the reply holds, and the printed error explains the failures that follow.
    Started start(std::uint32_t method = paymentMethod::payPal) {
        auto const reply = requestStart(TestService::subscriber(ann), order(ann, month, method));
        EXPECT_EQ(oz::getError(reply), "");
        return {reply.get(key::id), formOf(reply)[method == paymentMethod::payPal ? "invoice" : "x_invoice_num"]};
    }

    /// PayPal's word that the payment is complete; the fields of `change` replace those before them.
    static oz::message payPal(Started const& payment, std::string_view change = "") {
        // The transaction is named after the payment's id: sending the same payment again repeats
        // one transaction, and two payments have different ones unless change says otherwise. %F6
        // alone is not valid UTF-8, so a verification that decoded and rewrote the text could not
        // easily return the same bytes.
        return callback(paymentMethod::payPal,
                        fmt::format("invoice={}&txn_id=T{}&payment_status=Completed&receiver_email=shop%40example.com"
                                    "&mc_gross=12.50&mc_currency=EUR&first_name=J%F6rg+M&{}",
                                    payment.key, payment.id, change));
    }

    // The hash covers secret, login, transaction and amount but not the code; with the defaults,
    // transaction 7 hashes valuelogin712.50. Another amount is hashed along, which makes a genuine
    // callback for a wrong sum, while another secret makes a forged one.
    static oz::message authorizeNet(Started const& payment, std::string const& transaction, int code = 1,
                                    std::string const& amount = "12.50", std::string const& secret = "value") {
        return callback(
            paymentMethod::authorizeNet,
            fmt::format("x_invoice_num={}&x_trans_id={}&x_response_code={}&x_amount={}&x_MD5_Hash={}", payment.key,
                        transaction, code, amount, toHex(db::md5(secret + "login" + transaction + amount))));
    }

    static oz::message callback(std::uint32_t method, std::string post) {
        return fields(key::destination, std::vector<std::uint32_t>{kDatabaseService, handler::payments}, key::command,
                      command::gatewayCallback, key::payment::method, method, key::callback::post, std::move(post));
    }

    // Tests compare the result with 0 for success.
    std::uint32_t errorOf(oz::message const& request) { return service.exchange(request).get(key::errorCode); }
    oz::message record(Started const& payment) { return service.get(handler::payments, payment.id); }
    std::uint32_t statusOf(Started const& payment) { return record(payment).get(key::payment::status); }
    // Counts over all users and payments, so a test with several payments has to compare totals.
    std::size_t profilesGiven() { return service.list(handler::userProfiles).size(); }

    // The order of these members matters: the service needs gateway.url() when it is built and is
    // destroyed before the gateway, and ann and month are added to the service that stands above
    // them.
    ScriptedGateway gateway;
    TestService service{{.gateways = {.payPal = "https://pay.example", .payPalVerify = gateway.url()}}};
    std::uint32_t const ann = service.addUser("ann");
    std::uint32_t const month =
        service.addProfile("month", fields(key::profile::price, 1250, key::profile::nameForUser, "One month"));
};

TEST_F(Payments, StartStoresAPurchaseAndAPaymentAtTheProfilesPrice) {
    // The price of 1 in the request must have no effect; the form and the record show the
    // profile's 1250.
    auto const reply = requestStart(TestService::subscriber(ann), order(ann, month).insert(key::payment::price, 1));
    auto form = formOf(reply);
    EXPECT_EQ(reply.get(key::checkout::formAction), "https://pay.example");
    EXPECT_EQ(form["amount"] + form["currency_code"] + form["item_name"], "12.50EUROne month");
    EXPECT_EQ(form["return"] + ' ' + form["notify_url"], "https://host/user https://host/notify");
    EXPECT_THAT(form["invoice"], MatchesRegex("[a-z0-9]{20}"));

    using namespace key::payment;
    auto const purchases = service.list(handler::purchases, fields(key::userId, ann));
    // ASSERT, because purchases[0] is read next.
    ASSERT_EQ(purchases.size(), 1U);
    auto const expected =
        fields(key::id, reply.get(key::id), key::userId, ann, userName, "ann", price, 1250, currency, "EUR", status,
               paymentStatus::started, key::payment::start, service.now(), method, paymentMethod::payPal,
               transactionKey, form["invoice"], purchaseId, purchases[0].get(key::id));
    // The expected fields serve as the filter, so a single wrong one leaves the list empty.
    EXPECT_EQ(service.list(handler::payments, expected).size(), 1U);
    EXPECT_EQ(profilesGiven(), 0U);
}

TEST_F(Payments, RefusedStartsStoreNothing) {
    auto const bob = service.addUser("bob");
    auto const reseller = service.addCustomer("reseller");
    auto const foreign = service.addProfile("foreign", fields(key::owner, reseller, key::profile::price, 1));
    // Needed for the last row, since the fixture has switched both gateways on.
    service.set(handler::customers, kAdmin, fields(key::customer::anAllowed, false));

    struct Case {
        char const* what;
        oz::message caller, body;
        std::uint32_t error;
    };
    auto const asAnn = TestService::subscriber(ann);
    // A profile of the reseller is reported to ann as unknown, not as forbidden. The profile
    // "free" is added without a price, which makes it one that cannot be bought.
    Case const cases[] = {
        {"for another user", asAnn, order(bob, month), error::notPermitted},
        {"a visitor", TestService::visitor(), order(kNoId, month), error::notPermitted},
        {"not on offer", asAnn, order(ann, foreign), error::unknownId},
        {"not for sale", asAnn, order(ann, service.addProfile("free")), error::invalidRequest},
        {"no gateway", asAnn, order(ann, month, paymentMethod::customerDeposit), error::invalidRequest},
        {"gateway switched off", asAnn, order(ann, month, paymentMethod::authorizeNet), error::invalidRequest},
    };
    for (auto const& [what, caller, body, code] : cases)
        EXPECT_EQ(requestStart(caller, body).get(key::errorCode), code) << what;
    // A start stores a payment and a purchase, so a refusal must leave neither behind.
    EXPECT_TRUE(service.list(handler::payments).empty());
    EXPECT_TRUE(service.list(handler::purchases).empty());
}

TEST_F(Payments, TheMoneyGoesToTheGatewayOwnerOfTheProfilesOwner) {
    using namespace key::customer;
    auto const reseller =
        service.addCustomer("reseller", level::full, fields(currency, "USD", ppAllowed, true, ppBusiness, "reseller"));
    auto const bob = service.addUser("bob", "", fields(key::owner, reseller));
    auto const own = service.addProfile("own", fields(key::owner, reseller, key::profile::price, 100));
    // Starts a payment as bob, the reseller's user, and tells whose account and which currency its
    // form names.
    auto const payee = [&](std::uint32_t profileId) {
        auto form = formOf(requestStart(TestService::subscriber(bob, reseller), order(bob, profileId)));
        return form["business"] + ' ' + form["currency_code"];
    };

    EXPECT_EQ(payee(own), "reseller USD");
    EXPECT_EQ(payee(month), "shop@example.com EUR");
    service.set(handler::customers, reseller, fields(useParentGateways, true));
    // Only the receiving account moves to the parent; the currency stays that of the profile's
    // owner, hence USD beside an address that went with EUR before.
    EXPECT_EQ(payee(own), "shop@example.com USD");
}

TEST_F(Payments, ApprovalGivesTheProfileExactlyOnce) {
    auto const payment = start();
    // A new price must not touch a payment under way: the user profile is booked at 1250, the
    // price when the payment started.
    service.set(handler::profiles, month, fields(key::profile::price, 9900));
    service.advance(60);

    // The second and third callbacks must get the same answer as the first and give no further
    // profile.
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_EQ(service.exchange(payPal(payment)), fields(key::callback::customerId, kAdmin, key::callback::paymentId,
                                                            payment.id, key::callback::resultText, "Completed"));
    }
    // PayPal expects its message back unchanged behind cmd=_notify-validate, hence the comparison
    // with the whole post.
    EXPECT_THAT(gateway.awaitRequest(1),
                AllOf(HasSubstr("User-Agent: "),
                      EndsWith("\r\n\r\ncmd=_notify-validate&" + payPal(payment).get(key::callback::post))));

    auto const given = service.list(handler::userProfiles);
    ASSERT_EQ(given.size(), 1U);
    EXPECT_EQ(given[0].get(key::userProfile::price), 1250U);
    EXPECT_EQ(given[0].get(key::userProfile::purchaseId), record(payment).get(key::payment::purchaseId));
    EXPECT_EQ(record(payment).get(key::payment::end), service.now());
    EXPECT_EQ(service.get(handler::users, ann).get(key::user::actualProfileId), month);
    EXPECT_EQ(service.get(handler::users, ann).get(key::user::moneyPaid), 1250U);
}

TEST_F(Payments, ACallbackThatNobodyVouchesForIsAnErrorAndChangesNothing) {
    auto const payment = start(), card = start(paymentMethod::authorizeNet);
    // The right id does not help, as the payment is sought by its key. The key of a card payment
    // is not found either when it comes in by way of PayPal.
    EXPECT_EQ(errorOf(payPal({payment.id, "guessed"})), error::unknownId);
    EXPECT_EQ(errorOf(payPal(card)), error::unknownId);
    EXPECT_EQ(errorOf(authorizeNet(card, "7", 1, "12.50", "guessed")), error::notPermitted);

    // Neither VERIFIED with status 500 nor a page that merely contains the word counts as
    // confirmation. They do not deny the callback either, so the error is noConnection, while a
    // plain INVALID gives notPermitted.
    for (auto const& [body, status, code] : {std::tuple{"INVALID", 200, error::notPermitted},
                                             {"VERIFIED", 500, error::noConnection},
                                             {"<p>NOT VERIFIED</p>", 200, error::noConnection}}) {
        gateway.answerWith(body, status);
        // Without this step the INVALID of the first row would still be in force, and the next
        // callback would be answered with busy instead of the error expected here.
        service.advance(kMinute);
        auto const reply = service.exchange(payPal(payment));
        EXPECT_EQ(reply.get(key::errorCode), code) << body;
        EXPECT_EQ(reply.get(key::callback::customerId), kAdmin);
        EXPECT_EQ(reply.get(key::callback::paymentId), payment.id);
    }
    EXPECT_EQ(statusOf(payment), paymentStatus::started);
    EXPECT_EQ(statusOf(card), paymentStatus::started);
    EXPECT_EQ(profilesGiven(), 0U);
}

TEST_F(Payments, FollowsPayPalsNotificationsInAnyOrder) {
    // completed stays empty because payPal() says Completed by itself. The refund has a
    // transaction of its own and a negative sum.
    std::string const completed, pending = "payment_status=Pending", denied = "payment_status=Denied",
                                 refunded = "payment_status=Refunded&txn_id=R&mc_gross=-12.50";
    struct Case {
        std::vector<std::string> changes;
        std::uint32_t status;
        std::string result;
        bool acceptsPending = false;
    };
    // A late Pending undoes neither Completed nor Denied, a new transaction can still pay after a
    // refusal, and a repeated refund is noted once. Where pending payments are accepted, Pending
    // approves at once, and a Denied after it is added to the result without taking the approval
    // back. The rows share one service and a transaction pays for one payment, so "second" and
    // "third" must differ.
    Case const cases[] = {
        {{"mc_gross=1.25"}, paymentStatus::error, "Paid with another amount"},
        {{"mc_currency=HKD"}, paymentStatus::error, "Paid in another currency"},
        {{"receiver_email=thief@example.com"}, paymentStatus::error, "Paid to another receiver"},
        {{pending}, paymentStatus::pending, "Pending"},
        {{pending, completed, pending}, paymentStatus::approved, "Completed"},
        {{pending, denied, pending}, paymentStatus::declined, "Denied"},
        {{denied, "txn_id=second"}, paymentStatus::approved, "Completed"},
        {{completed, "txn_id=third"}, paymentStatus::approved, "Completed; Paid again, in another transaction"},
        {{completed, refunded, refunded, completed, "mc_gross=1"}, paymentStatus::approved, "Completed; Refunded"},
        {{pending, completed}, paymentStatus::approved, "Pending; Completed", true},
        {{pending, denied}, paymentStatus::approved, "Pending; Denied", true},
        {{denied, pending}, paymentStatus::declined, "Denied", true},
    };
    std::size_t approvals = 0;
    for (auto const& [changes, status, result, acceptsPending] : cases) {
        SCOPED_TRACE(testing::PrintToString(changes));
        // Set anew for each row, so that an accepting row does not affect a later one.
        service.set(handler::customers, kAdmin, fields(key::customer::ppAcceptPending, acceptsPending));
        auto const payment = start();
        for (std::string const& change : changes)
            EXPECT_EQ(errorOf(payPal(payment, change)), 0U);
        EXPECT_EQ(statusOf(payment), status);
        EXPECT_EQ(record(payment).get(key::payment::result), result);
        // Adds 1 for an approved row and 0 for another, then compares: the fifth row brings the
        // total to 1, and the twelve rows end at 6.
        EXPECT_EQ(profilesGiven(), approvals += status == paymentStatus::approved);
    }
}

TEST_F(Payments, OneTransactionPaysForOnePayment) {
    auto const first = start(paymentMethod::authorizeNet), second = start(paymentMethod::authorizeNet);
    // The declined transaction 6 leaves the payment open for transaction 7.
    EXPECT_EQ(service.exchange(authorizeNet(first, "6", 2)).get(key::callback::resultText), "Declined");
    EXPECT_EQ(service.exchange(authorizeNet(first, "7")).get(key::callback::resultText), "Approved");

    // Transaction 7 is spent on the first payment and stays spent when that payment is removed.
    // Transaction 8 is new and its hash fits, but 0.50 is not the price of 12.50, so the second
    // payment ends in error.
    service.exchange(authorizeNet(second, "7"));
    service.remove(handler::payments, first.id);
    service.exchange(authorizeNet(second, "7"));
    service.exchange(authorizeNet(second, "8", 1, "0.50"));
    EXPECT_EQ(statusOf(second), paymentStatus::error);
    EXPECT_EQ(profilesGiven(), 1U);
}

TEST_F(Payments, AStartedPaymentTimesOutAfterADayAndALateApprovalCounts) {
    auto const payment = start(), pending = start();
    service.exchange(payPal(pending, "payment_status=Pending"));
    // Tests both sides of the limit: one second short of a day the payment is still started, and
    // the next second times it out. The payment reported as pending keeps its status.
    service.advance(db::kDay - 1);
    EXPECT_EQ(statusOf(payment), paymentStatus::started);
    service.advance(1);
    EXPECT_EQ(statusOf(payment), paymentStatus::timeout);
    EXPECT_EQ(statusOf(pending), paymentStatus::pending);

    // A timeout is not final: the approval that comes after it still gives the profile.
    service.exchange(payPal(payment));
    EXPECT_EQ(statusOf(payment), paymentStatus::approved);
    EXPECT_EQ(profilesGiven(), 1U);
}

TEST_F(Payments, MoneyForARemovedProfileIsBookedAndSaysSo) {
    auto const payment = start();
    service.remove(handler::profiles, month);
    // The money has been paid, so the payment is approved although there is no profile left to
    // give, and the result text has to tell the reader.
    EXPECT_THAT(service.exchange(payPal(payment)).get(key::callback::resultText), HasSubstr("no profile was given"));
    EXPECT_EQ(statusOf(payment), paymentStatus::approved);
}

TEST_F(Payments, SlowVerificationsHoldNothingUpAndAreBookedOnce) {
    auto const payment = start();
    gateway.hold();
    // The caller gives up here while the verification goes on in the service.
    EXPECT_EQ(service.exchange(payPal(payment), 50).get(key::errorCode), error::timeout);
    // While the first verification is open, further callbacks for the payment are answered with
    // busy, even an identical one, and other requests such as reading the status still work.
    EXPECT_EQ(errorOf(payPal(payment, "payment_status=Pending")), error::busy);
    EXPECT_EQ(errorOf(payPal(payment)), error::busy);
    EXPECT_EQ(statusOf(payment), paymentStatus::started);

    gateway.answerWith("VERIFIED");
    // No reply announces this booking, so the record is polled.
    EXPECT_TRUE(eventually([&] { return statusOf(payment) == paymentStatus::approved; }));
    // The two callbacks answered with busy are verified as well, which makes three requests.
    // Waiting for the third keeps hold() from catching one of them, so that the next callback is
    // tested alone.
    gateway.awaitRequest(3);
    gateway.hold();
    EXPECT_EQ(errorOf(payPal(payment)), 0U) << "a repetition needs no verification";
    EXPECT_EQ(profilesGiven(), 1U);
}

TEST_F(Payments, AfterAForgeryOnlyThatPaymentsVerificationsAreNotWaitedForAndTheyAreStillBooked) {
    auto const forged = start(), genuine = start();
    // INVALID marks this one payment; the other must be handled as before.
    gateway.answerWith("INVALID");
    EXPECT_EQ(errorOf(payPal(forged)), error::notPermitted);

    gateway.answerWith("VERIFIED");
    EXPECT_EQ(errorOf(payPal(genuine)), 0U) << "another payment is waited for";
    EXPECT_EQ(statusOf(genuine), paymentStatus::approved);

    gateway.hold();
    // No time limit is given although the gateway is held: the answer comes because the service
    // does not wait. It still names the customer and the payment.
    auto const held = service.exchange(payPal(forged, "payment_status=Pending"));
    EXPECT_EQ(held.get(key::errorCode), error::busy);
    EXPECT_EQ(held.get(key::callback::customerId), kAdmin);
    EXPECT_EQ(held.get(key::callback::paymentId), forged.id);
    gateway.answerWith("VERIFIED");
    // The verification that nobody waited for is booked once its answer arrives.
    EXPECT_TRUE(eventually([&] { return statusOf(forged) == paymentStatus::pending; }));

    service.advance(kMinute);
    EXPECT_EQ(errorOf(payPal(forged)), 0U) << "the payment is waited for again";
    EXPECT_EQ(statusOf(forged), paymentStatus::approved);
}

TEST_F(Payments, AResponseThatMeetsAFullDiskIsBookedWhenThereIsRoom) {
    auto const payment = start(paymentMethod::authorizeNet);
    {
        // The disk counts as full until the end of this block, which is why the block is there.
        FullDisk const full(1);
        EXPECT_EQ(errorOf(authorizeNet(payment, "7")), error::failed);
    }
    // The callback is not sent again: the service has kept the response and books it itself when
    // time moves on.
    service.advance(1);
    EXPECT_EQ(statusOf(payment), paymentStatus::approved);
    EXPECT_EQ(profilesGiven(), 1U);
}

TEST_F(Payments, ACrashLosesNoPaymentAndDoublesNone) {
    // The service runs as a process of its own here, so that it can be crashed without ending the
    // test.
    service.startProcess();
    auto const booked = start(), verifying = start();
    EXPECT_EQ(errorOf(payPal(booked)), 0U);
    gateway.hold();
    service.exchange(payPal(verifying), 50);
    // The first request belonged to the booked payment. Waiting for the second makes sure that the
    // crash meets an open verification.
    gateway.awaitRequest(2);
    service.crashAndRestart();

    EXPECT_EQ(statusOf(booked), paymentStatus::approved);
    // The open verification is gone with the process, but the payment is still there, and the
    // repeated callback below completes it.
    EXPECT_EQ(statusOf(verifying), paymentStatus::started);
    EXPECT_EQ(profilesGiven(), 1U);

    gateway.answerWith("VERIFIED");
    EXPECT_EQ(errorOf(payPal(booked)), 0U);
    EXPECT_EQ(errorOf(payPal(verifying)), 0U);
    // One profile for each payment: the repetition for the booked one has added nothing.
    EXPECT_EQ(profilesGiven(), 2U);
}

TEST_F(Payments, TheServiceStopsWhileAVerificationIsUnderWay) {
    auto const payment = start();
    gateway.hold();
    service.exchange(payPal(payment), 50);
    // stop() has to meet a request that the held gateway leaves unanswered, and must return all
    // the same.
    gateway.awaitRequest(1);
    service.stop();
    service.start();
    EXPECT_EQ(statusOf(payment), paymentStatus::started);
}

}  // namespace
}  // namespace varnel::test
