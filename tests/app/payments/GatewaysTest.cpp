/*
 * Checks how payment gateways build their addresses and result pages from a customer's settings,
 * and how a payment is started. The first two tests use customer records made in memory, and the
 * last goes through the database and a subscriber's session. Starting a payment either creates a
 * record and sends the browser a form to post, or returns no id together with an error text.
 */
#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/payments/Gateways.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/profiles/Profile.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class GatewaysTest : public AppTest {
protected:
    // The second init adds to the first: the host stays in force for settings that do not mention
    // it, which the expected addresses rely on.
    static Reference<Customer> customerWith(oz::message const& settings) {
        auto customer = makeRef<Customer>();
        customer->init(fields(key::customer::publicHost, "isp.example"));
        customer->init(settings);
        return customer;
    }
};

TEST_F(GatewaysTest, UrlsFollowTheCustomersSettings) {
    struct Case {
        std::uint32_t method;
        oz::message settings;
        char const* returnUrl;
        char const* notifyOrigin;
    };
    using namespace key::customer;
    // With ppSecureResponse both addresses turn to https, and the public id is appended with its
    // space escaped. A return address without a scheme gets http, and it never changes where
    // notifications go. For Authorize.Net the notification uses https although the return address
    // is plain http.
    Case const cases[] = {
        {paymentMethod::payPal, {}, "http://isp.example/user", "http://isp.example"},
        {paymentMethod::payPal, fields(ppSecureResponse, true, publicId, "a b"), "https://isp.example/user/a%20b",
         "https://isp.example"},
        {paymentMethod::payPal, fields(ppReturnUrl, "shop.example/back"), "http://shop.example/back",
         "http://isp.example"},
        {paymentMethod::authorizeNet, fields(anReturnUrl, "http://shop.example"), "http://shop.example",
         "https://isp.example"},
    };
    // The addresses are built inside a visitor's request; the last check of this test makes the
    // call outside one and gets false.
    visit("/user").run([&] {
        for (Case const& row : cases) {
            std::string returnUrl, notifyUrl;
            EXPECT_TRUE(PaymentGateway::getGatewayByMethod(row.method)
                            ->getUrls(customerWith(row.settings), &returnUrl, &notifyUrl));
            EXPECT_EQ(returnUrl, row.returnUrl);
            EXPECT_EQ(notifyUrl,
                      row.notifyOrigin + ("/user?serviceId=QEL.Payment&method=" + std::to_string(row.method)));
        }
    });
    EXPECT_FALSE(PayPal::getSingleton()->getUrls(nullptr, nullptr, nullptr)) << "no host is known outside a request";
}

TEST_F(GatewaysTest, TheRelayPageTakesNoMarkupFromOutside) {
    // The quote and bracket would close an attribute and open a tag if the address were copied
    // into the form as it is.
    auto const customer = customerWith(fields(key::customer::anReturnUrl, "x\"><script>"));
    std::string page;
    EXPECT_TRUE(AuthorizeNet::getSingleton()->genResultPage("<script>Declined", customer, page));
    EXPECT_THAT(page, AllOf(HasSubstr("Declined<form"), HasSubstr("Return to Varnel"), Not(HasSubstr("<script"))));

    // Without a customer the call reports failure but still fills the page, so the caller has
    // something to show.
    EXPECT_FALSE(AuthorizeNet::getSingleton()->genResultPage("Approved", nullptr, page));
    EXPECT_THAT(page, HasSubstr("(no customer found)"));
}

TEST_F(GatewaysTest, StartingAPaymentSendsTheBrowserOffOrSaysWhyNot) {
    db_.set(handler::customers, kAdminId,
            fields(key::customer::ppAllowed, true, key::customer::ppBusiness, "shop@isp.example",
                   key::customer::currency, "EUR", key::customer::publicHost, "isp.example"));
    auto const gold = db_.addProfile("gold", fields(key::profile::price, 1250));
    db_.addUser("ann");
    TestBrowser ann = loginSubscriber("ann");
    std::string error;
    // Runs inside ann's session because the buyer is taken from the active user. The error text is
    // shared by all calls, so a successful start also has to clear what an earlier failure left
    // there.
    auto const start = [&](std::uint32_t method) {
        std::uint32_t id = 0;
        ann.run([&] {
            id = PaymentHandler::getSingleton()->startPayment(
                *User::getActive(), *ProfileHandler::getSingleton()->getRecord(gold), method, error);
        });
        return id;
    };

    // Only PayPal is allowed in the settings above. A refused method must give a reason and leave
    // the browser where it is.
    for (std::uint32_t const unavailable : {paymentMethod::authorizeNet, paymentMethod::customerDeposit}) {
        EXPECT_EQ(start(unavailable), kNoId);
        EXPECT_NE(error, "");
        EXPECT_THAT(ann.commands(), IsEmpty());
    }

    // The price is stored in hundredths, so 1250 becomes the amount 12.50 in the form.
    EXPECT_EQ(db_.get(handler::payments, start(paymentMethod::payPal)).get(key::payment::price), 1250);
    EXPECT_EQ(error, "");
    // Must be fatal, since the next line reads the first command.
    ASSERT_EQ(ann.commands().size(), 1);
    EXPECT_THAT(std::get<PostForm>(ann.commands()[0]).getData(), Contains(testing::Pair("amount", "12.50")));
}

}  // namespace
}  // namespace varnel::test
