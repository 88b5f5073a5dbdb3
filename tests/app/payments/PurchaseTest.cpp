/*
 * Follows a purchase from the subscriber's profile page to the gateway's callback and back to the
 * pages that show the result. The callback comes from a separate tab, so the buyer's page learns
 * of it only by polling, while a checker watches the payment for a limited number of runs. The
 * tests vary who sends the callback, when it arrives and whether the service answers it, and they
 * count requests to prove that nobody keeps asking afterwards. The last test exercises the checker
 * on its own.
 */
#include <fmt/core.h>

#include "app/payments/PaymentChangeChecker.h"
#include "app/payments/PaymentService.h"
#include "app/records/billing/Payment.h"
#include "platform/base/Encoding.h"
#include "platform/dbservice/Digest.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class PurchaseTest : public AppTest {
protected:
    static constexpr std::string_view kApproved = "1";
    static constexpr std::string_view kDeclined = "2";

    PurchaseTest() {
        using namespace key::customer;
        // The login id "shop" and the value "value" return in the hash that notification()
        // computes, so they have to be changed together.
        db_.set(
            handler::customers, kAdminId,
            fields(currency, "EUR", publicHost, "isp.example", ppAllowed, true, ppBusiness, "shop@isp.example",
                   anAllowed, true, anLoginId, "shop", anTransactionKey, "key", anMd5Value, "value", anTitle, "Card"));
        // Has no price and therefore must not be offered for sale.
        db_.addProfile("free");
        db_.addProfile("silver", fields(key::profile::price, 500));
        db_.addProfile("gold", fields(key::profile::price, 1250));
        db_.addUser("ann");
        db_.addUser("bob");
    }

    // "Card" is the title set for Authorize.Net in the fixture, and the option's label combines
    // the price 1250 with the currency. Changing either setting breaks these lookups.
    static void buyGoldByCard(TestBrowser& buyer) {
        buyer.click("Profile");
        buyer.tick("Card");
        buyer.choose(byClass("ProfileSelectField"), "gold (12.50 EUR)");
        buyer.click("Purchase");
    }

    /// What Authorize.Net posts about the latest payment.
    std::string notification(std::string_view code) {
        // Each call makes a new transaction number. A test that repeats a callback must keep the
        // text instead of calling this again.
        std::string const transaction = std::to_string(++transactions_);
        // The hash covers value, login, transaction and amount in that order, so the first one is
        // taken over "valueshop112.50". At least one payment must exist, because the last in the
        // list is used.
        return fmt::format("x_invoice_num={}&x_response_code={}&x_amount=12.50&x_trans_id={}&x_MD5_Hash={}",
                           db_.list(handler::payments).back().get(key::payment::transactionKey), code, transaction,
                           toHex(db::md5("valueshop" + transaction + "12.50")));
    }

    Response callBack(TestTab& sender, std::uint32_t method, std::string body) {
        Request request = sender.makeRequest("POST", fmt::format("/user?serviceId=QEL.Payment&method={}", method));
        // A callback without a host is turned away with a server error, so the header is set for
        // every sender.
        request.headers.addHeader("Host", "isp.example", true);
        request.body = std::move(body);
        return sender.send(request);
    }

    // gateway_ belongs to no logged-in session, as is the case for a gateway's own server.
    Response callBack(std::string body) { return callBack(gateway_, paymentMethod::authorizeNet, std::move(body)); }

    // Moves the clock by exactly one interval per poll, so the number of polls equals the number
    // of runs a checker gets.
    static void pollFor(TestBrowser& browser, std::uint32_t runs) {
        for (std::uint32_t run = 0; run < runs; ++run) {
            browser.advanceTime(std::chrono::milliseconds(PaymentChangeChecker::kIntervalMs));
            browser.poll();
        }
    }

    // Expects a single payment in the table, so it suits buyers with one purchase only.
    static void expectGoldIsPaid(TestBrowser& buyer) {
        buyer.click("Payments");
        EXPECT_THAT(buyer.column("Status"), ElementsAre("Approved"));
        buyer.click("Profile");
        EXPECT_THAT(buyer.text(), HasSubstr("Actual profile (gold)"));
        buyer.click("Summary");
        EXPECT_THAT(buyer.text(), HasSubstr("Money paid: \n12.50 EUR"));
    }

    TestTab gateway_{servlet_, link_};
    unsigned transactions_ = 0;
};

TEST_F(PurchaseTest, PricedProfilesAreOfferedAndAFailedStartSaysWhy) {
    TestBrowser ann = loginSubscriber("ann");
    ann.click("Profile");
    EXPECT_THAT(ann.optionsOf(byClass("ProfileSelectField")), ElementsAre("silver (5.00 EUR)", "gold (12.50 EUR)"));
    EXPECT_EQ(ann.valueOf("PayPal"), "1");

    // The setting changes after the page was drawn, so the purchase is offered but fails on
    // starting. The button must still be there for another try.
    db_.set(handler::customers, kAdminId, fields(key::customer::currency, "$"));
    ann.click("Purchase");
    EXPECT_THAT(ann.result(), StartsWith("Operation failed: PayPal needs the currency"));
    EXPECT_THAT(ann.commands(), IsEmpty());
    EXPECT_TRUE(ann.has("Purchase"));
}

TEST_F(PurchaseTest, AResellersSubscriberPaysThroughTheParentsGateway) {
    using namespace key::customer;
    // acme has no gateway settings of its own. The card option and the hash in the notification
    // both rest on the parent's values.
    auto const reseller = db_.addCustomer("acme", level::full,
                                          fields(publicId, "acme", objectAccess, kAllRights, useParentGateways, true));
    db_.addUser("cyd", "secret", fields(key::owner, reseller));
    TestBrowser cyd = loginSubscriber("cyd", "secret", "acme");
    buyGoldByCard(cyd);
    callBack(notification(kApproved));
    cyd.poll();
    EXPECT_THAT(cyd.column("Status"), ElementsAre("Approved"));
}

TEST_F(PurchaseTest, TheBuyerSeesTheOutcomeHoweverLateItComes) {
    TestBrowser ann = loginSubscriber("ann");
    TestBrowser bob = loginSubscriber("bob");
    ann.click("Payments");
    buyGoldByCard(ann);
    EXPECT_THAT(ann.column("Status"), ElementsAre("Started"));

    EXPECT_THAT(callBack(notification(kDeclined)).body, StartsWith("Declined<form"));
    ann.poll();
    EXPECT_THAT(ann.column("Status"), ElementsAre("Declined"));
    ann.click("Profile");
    // After a refusal the buyer finds the same profile chosen and can try again.
    EXPECT_EQ(ann.valueOf(byClass("ProfileSelectField")), "gold (12.50 EUR)");

    // This session did not make the purchase, so it has no checker that was started by it.
    TestBrowser annElsewhere = loginSubscriber("ann");
    // Uses up all the runs a checker gets, so the approval below arrives when ann's page has
    // stopped asking.
    pollFor(ann, PaymentChangeChecker::kRuns);
    // A cookie must not make the callback a request of that session, which could not read the payment.
    EXPECT_THAT(callBack(bob, paymentMethod::authorizeNet, notification(kApproved)).body, StartsWith("Approved<form"));
    for (TestBrowser* const browser : {&ann, &annElsewhere}) {
        browser->poll();
        expectGoldIsPaid(*browser);
    }

    // Forgets the earlier requests. One more interval for each browser must then send nothing,
    // which shows that no checker is left running.
    link_.takeRequests();
    pollFor(ann, 1);
    pollFor(bob, 1);
    EXPECT_THAT(link_.takeRequests(), IsEmpty());
}

TEST_F(PurchaseTest, TheBuyerSeesAPaymentThatIsBookedAfterItsCallbackTimedOutWhenTheCallbackComesAgain) {
    TestBrowser ann = loginSubscriber("ann");
    buyGoldByCard(ann);
    // Ends the buyer's checker first, so the page can learn of the payment only through a
    // callback.
    pollFor(ann, PaymentChangeChecker::kRuns);

    // Keeps the request that the interceptor holds back. The interceptor writes to it by
    // reference, so it must live until link_.mend().
    oz::message slowRequest;
    link_.intercept([&](oz::message const& request) -> std::optional<oz::message> {
        if (!isRequest(request, handler::payments, command::gatewayCallback))
            return std::nullopt;
        slowRequest = request;
        return oz::errorMsg(error::timeout, "too slow");
    });
    std::string const approval = notification(kApproved);
    callBack(approval);
    // The service has not seen the request yet, so the status must not have moved.
    pollFor(ann, 2);
    EXPECT_THAT(ann.column("Status"), ElementsAre("Started"));

    // Books the payment now, after the gateway was told of a timeout. The repeated callback
    // therefore meets a payment that is already approved.
    db_.exchange(slowRequest);
    link_.mend();
    // Sends the same text with the same transaction number, and one poll is then enough for the
    // buyer.
    EXPECT_THAT(callBack(approval).body, StartsWith("Approved<form"));
    pollFor(ann, 1);
    expectGoldIsPaid(ann);
}

TEST_F(PurchaseTest, OnlyTheSubscribersOwnPaymentsReachTheirPage) {
    TestBrowser ann = loginSubscriber("ann");
    TestBrowser bob = loginSubscriber("bob");
    buyGoldByCard(ann);
    ann.click("Profile");
    // Chosen but not bought. Were the page read anew because of someone else's payment, this
    // choice would be lost.
    ann.choose(byClass("ProfileSelectField"), "silver (5.00 EUR)");

    Response const madeUp = callBack(gateway_, paymentMethod::payPal, "invoice=made-up&payment_status=Completed");
    EXPECT_EQ(madeUp.body, "FAILED: Internal error (invalid customer)\n");
    // bob's payment is now the latest, so the notification that follows is about his and not about
    // ann's.
    buyGoldByCard(bob);
    EXPECT_THAT(callBack(notification(kApproved)).body, StartsWith("Approved<form"));

    link_.takeRequests();
    pollFor(ann, PaymentChangeChecker::kRuns);
    EXPECT_THAT(link_.takeRequests(), IsEmpty()) << "nothing of ann's was read again";
    EXPECT_EQ(ann.valueOf(byClass("ProfileSelectField")), "silver (5.00 EUR)");
    bob.poll();
    expectGoldIsPaid(bob);
}

TEST_F(PurchaseTest, OnlyPayPalIsAskedToRepeatACallbackThatFailed) {
    TestBrowser ann = loginSubscriber("ann");
    buyGoldByCard(ann);
    std::uint32_t const paymentId = db_.list(handler::payments).back().get(key::id);
    oz::message const named = fields(key::callback::customerId, kAdminId, key::callback::paymentId, paymentId);
    oz::message refused = oz::errorMsg(error::busy, "<busy>");
    // The reply is now an error that still names the customer and the payment, unlike the plain
    // timeout in the table, for which no customer can be found.
    refused.merge(named);

    struct Case {
        std::uint32_t method;
        oz::message reply;
        int status;
        testing::Matcher<std::string> body;
    };
    // A server error asks PayPal to send the callback again. Authorize.Net gets status 200 even
    // for a refusal, because its answer is a page for the buyer, with the service's text escaped.
    // Method 3, the deposit, takes no callbacks and is rejected even though the reply would have
    // been good.
    Case const cases[] = {
        {paymentMethod::payPal, named, httpStatus::ok, ""},
        {paymentMethod::payPal, refused, httpStatus::serverError, ""},
        {paymentMethod::payPal, oz::errorMsg(error::timeout, "too slow"), httpStatus::serverError,
         "FAILED: Internal error (invalid customer)\n"},
        {paymentMethod::authorizeNet, refused, httpStatus::ok, StartsWith("&lt;busy&gt;<form")},
        {paymentMethod::authorizeNet, fields(key::callback::customerId, kAdminId), httpStatus::ok,
         "FAILED: Internal error (invalid payment)\n"},
        {paymentMethod::customerDeposit, named, httpStatus::badRequest,
         "FAILED: Internal error (invalid payment method[3])\n"},
    };
    for (Case const& row : cases) {
        // Removes the previous row's interceptor, so that this row's reply is the one used.
        link_.mend();
        link_.intercept([&](oz::message const& request) {
            return isRequest(request, handler::payments, command::gatewayCallback) ? std::optional(row.reply)
                                                                                   : std::nullopt;
        });
        // The content does not matter, since the interceptor answers for the service.
        Response const response = callBack(gateway_, row.method, "a=b");
        EXPECT_EQ(response.status, row.status) << response.body;
        EXPECT_THAT(response.body, row.body);
    }

    link_.mend();
    Request hostless = gateway_.makeRequest("POST", "/user?serviceId=QEL.Payment&method=2");
    hostless.headers.addHeader("Host", "", true);
    Response const unchecked = gateway_.send(hostless);
    EXPECT_EQ(unchecked.status, httpStatus::serverError);
    EXPECT_EQ(unchecked.body, "FAILED: Internal error (cannot determine host)\n");
}

TEST_F(PurchaseTest, AWatcherEndsWithItsOwnPaymentOrItsLastRunAndStopsListening) {
    // Counts the events it is told of before handing them on, which makes it visible whether a
    // checker still listens.
    struct Watcher : PaymentChangeChecker {
        using PaymentChangeChecker::PaymentChangeChecker;
        void stateChanged(ChangeEvent const& event) override {
            ++heard;
            PaymentChangeChecker::stateChanged(event);
        }
        int heard = 0;
    };
    Payment payment;
    payment.init(fields(key::id, 7));
    Watcher own(7), other(8);

    // Both watchers hear of payment 7, but only the one created for it may take it as its end. It
    // finishes with its next run.
    PaymentService::find()->fireStateChanged(&payment);
    own.run();
    EXPECT_TRUE(own.isFinished());
    // The check comes before each run, so the other watcher must last through all kRuns runs and
    // not stop one early.
    for (std::uint32_t run = 0; run < PaymentChangeChecker::kRuns; ++run) {
        EXPECT_FALSE(other.isFinished());
        other.run();
    }
    EXPECT_TRUE(other.isFinished());

    // Fired when both have finished: the counts stay at 1, so a finished checker no longer
    // listens.
    PaymentService::find()->fireStateChanged(&payment);
    EXPECT_EQ(own.heard, 1);
    EXPECT_EQ(other.heard, 1);
}

}  // namespace
}  // namespace varnel::test
