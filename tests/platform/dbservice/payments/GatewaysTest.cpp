/*
 * Checks the two payment gateways without the payments service around them: the form that each
 * composes for an order, and the kind of notice that each reads from a callback. The tests share
 * one constant order and one constant object of each gateway, and vary the merchant's settings. A
 * callback test starts from a genuine callback and appends replacement fields, so a row shows
 * which difference turns an approval into something else. The expected hashes are fixed texts, so
 * a change to the order's id, time or price, or to the merchant's login and keys, can call for new
 * ones.
 */
#include <gmock/gmock.h>

#include "platform/base/Encoding.h"
#include "platform/dbservice/payments/AuthorizeNetGateway.h"
#include "platform/dbservice/payments/PayPalGateway.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

using enum Notice::Kind;
using testing::Contains;
using testing::HasSubstr;
using testing::Pair;
using testing::UnorderedElementsAreArray;
using Fields = decltype(GatewayForm::fields);

// The price is in hundredths: 412 becomes 4.12 in the forms. The small letters of the currency let
// the form test show that PayPal is sent USD in capitals.
Order const kOrder{44, "KEY", "Day pass", 412, "usd", 1206836763, "https://host/user", "https://host/notify"};
PayPalGateway const kPayPal("form", "verify");
AuthorizeNetGateway const kAuthorizeNet("live", "test");

/// A genuine callback with `change` appended, whose fields replace the earlier ones.
struct Case {
    std::string change;
    Notice::Kind kind;
};

// Relies on the later of two equal fields winning: mc_gross=4.12 followed by &mc_gross=4.11 reads
// as 4.11. The change is printed on failure, to tell the rows apart.
void expectKinds(Gateway const& gateway, oz::message const& merchant, std::string const& callback,
                 std::vector<Case> const& cases) {
    for (auto const& [change, kind] : cases)
        EXPECT_EQ(gateway.read(parseForm(callback + '&' + change), merchant, kOrder).kind, kind) << change;
}

oz::message payPalMerchant(std::string business = " Shop@example.com ") {
    return oz::message().insert(key::customer::ppAllowed, true).insert(key::customer::ppBusiness, std::move(business));
}

// md5Value takes two sorts of secret: a short text, which goes with the 32-digit MD5 hashes, or
// the 128 digits of signatureKey(), which go with the SHA-512 ones.
oz::message authorizeNetMerchant(std::string md5Value, std::string login = "528udYYwz") {
    return oz::message()
        .insert(key::customer::anAllowed, true)
        .insert(key::customer::anLoginId, std::move(login))
        .insert(key::customer::anTransactionKey, "8CP6zJ7uD875J6tY")
        .insert(key::customer::anMd5Value, std::move(md5Value));
}

// Eight rounds of 16 hex digits give 128, that is a key of 64 bytes.
std::string signatureKey() {
    std::string digits;
    while (digits.size() < 128)
        digits += "0123456789ABCDEF";
    return digits;
}

TEST(PayPalGateway, ComposesTheForm) {
    Fields const expected{{"cmd", "_xclick"},
                          {"business", "Shop@example.com"},
                          {"item_name", "Day pass"},
                          {"amount", "4.12"},
                          {"currency_code", "USD"},
                          {"invoice", "KEY"},
                          {"notify_url", "https://host/notify"},
                          {"return", "https://host/user"},
                          {"cancel_return", "https://host/user"},
                          {"no_shipping", "1"},
                          {"charset", "utf-8"}};
    EXPECT_THAT(kPayPal.composeForm(payPalMerchant(), kOrder).fields, UnorderedElementsAreArray(expected));
    // The price counts hundredths even in a currency without decimals, so 50000 is sent as 500
    // yen.
    EXPECT_THAT(kPayPal.composeForm(payPalMerchant(), {.price = 50000, .currency = "JPY"}).fields,
                Contains(Pair("amount", "500")));
}

TEST(PayPalGateway, RefusesOrdersThatCouldNeverBeApproved) {
    EXPECT_EQ(kPayPal.findObstacle(payPalMerchant(), kOrder), "");
    EXPECT_THAT(kPayPal.findObstacle(payPalMerchant(" \t"), kOrder), HasSubstr("not set up"));
    EXPECT_THAT(kPayPal.findObstacle(payPalMerchant(), {.price = 100, .currency = "$"}), HasSubstr("three-letter"));
    // 150 is 1.50 forint, which cannot be paid in whole amounts.
    EXPECT_THAT(kPayPal.findObstacle(payPalMerchant(), {.price = 150, .currency = "HUF"}), HasSubstr("whole amounts"));
}

TEST(PayPalGateway, ReadsCallbacks) {
    std::string const paid =
        "payment_status=Completed&txn_id=T1&receiver_email=shop%40example.com&mc_gross=4.12&mc_currency=USD";
    // A refund or reversal with a negative mc_gross is a Remark, while a Completed callback with
    // -4.12 is a Mismatch, so the amount is held against the price only where money is said to
    // have come in. The right address in business does not make up for a wrong one in
    // receiver_email.
    expectKinds(kPayPal, payPalMerchant(), paid,
                {
                    {"", Approved},
                    {"payment_status=Pending", Pending},
                    {"payment_status=Denied", Declined},
                    {"payment_status=Failed", Declined},
                    {"payment_status=Expired", Declined},
                    {"payment_status=Voided", Declined},
                    {"payment_status=Refunded&mc_gross=-1.00", Remark},
                    {"payment_status=Reversed&mc_gross=-4.12", Remark},
                    {"payment_status=Processed", Remark},
                    {"receiver_email=thief@example.com&business=shop@example.com", Mismatch},
                    {"mc_gross=4.11", Mismatch},
                    {"mc_gross=-4.12", Mismatch},
                    {"mc_currency=HKD", Mismatch},
                    {"txn_id=", Mismatch},
                });
    expectKinds(kPayPal, payPalMerchant("S8XGHLYDW9T3S").insert(key::customer::ppAcceptPending, true), paid,
                {{"receiver_id=S8XGHLYDW9T3S&payment_status=Pending", AcceptedPending}});
    expectKinds(kPayPal, payPalMerchant(""), paid, {{"receiver_email=", Mismatch}});
}

TEST(AuthorizeNetGateway, ComposesASignedForm) {
    // A short secret gives a fingerprint of 32 digits, the length of MD5.
    EXPECT_EQ(AuthorizeNetGateway::fingerprint(authorizeNetMerchant("test", "8wd65QS"), 44, 1206836763, "157.0"),
              "31d572da4e9910b36e999d73925eb01c");

    // The long key gives a hash of 128 digits, the length of SHA-512. The order's id and time go
    // out as x_fp_sequence and x_fp_timestamp; kOrder fixes both, so the hash can be compared as
    // text.
    auto merchant = authorizeNetMerchant(signatureKey());
    Fields const expected{{"x_login", "528udYYwz"},
                          {"x_version", "3.1"},
                          {"x_type", "AUTH_CAPTURE"},
                          {"x_amount", "4.12"},
                          {"x_invoice_num", "KEY"},
                          {"x_description", "Day pass"},
                          {"x_fp_sequence", "44"},
                          {"x_fp_timestamp", "1206836763"},
                          {"x_fp_hash",
                           "0311809e2da3fddb3fd198bf19231144609c863c757ad5969aed2a7eaaa0a12c"
                           "cf82bae5f834667039ca3804baecb253ba8b271998b4a6e5769188989d9b176a"},
                          {"x_show_form", "PAYMENT_FORM"},
                          {"x_relay_response", "TRUE"},
                          {"x_relay_url", "https://host/notify"}};
    EXPECT_THAT(kAuthorizeNet.composeForm(merchant, kOrder).fields, UnorderedElementsAreArray(expected));
    EXPECT_EQ(kAuthorizeNet.composeForm(merchant, kOrder).action, "live");
    // The merchant's setting, not the order, picks the second of the two addresses given to the
    // constructor.
    EXPECT_EQ(kAuthorizeNet.composeForm(merchant.insert(key::customer::anTestGateway, true), kOrder).action, "test");
}

TEST(AuthorizeNetGateway, ChecksTheMd5Hash) {
    std::string const paid =
        "x_response_code=1&x_trans_id=123&x_amount=4.12&x_MD5_Hash=8FC33C32ABB3EDD8BBC4BE3E904CB47E";
    // Transaction number 0 comes with a hash of its own, so that the number decides and not the
    // hash: a Mismatch at the live gateway, but Approved further down for a merchant on the test
    // gateway.
    std::string const unnumbered = "x_trans_id=0&x_MD5_Hash=ad70bbbf8b2e60fa6e9085cd96823ca4";
    auto merchant = authorizeNetMerchant("test");
    // The hash covers the secret, the login, the transaction number and the amount, run together.
    // The response code can therefore change without a forgery, while 124 instead of 123 is one.
    // Transaction 12 with 34.12 gives the same text as 123 with 4.12, namely 1234.12, so the hash
    // fits and the comparison with the price has to catch it.
    expectKinds(kAuthorizeNet, merchant, paid,
                {
                    {"", Approved},
                    {"x_MD5_Hash=8fc33c32abb3edd8bbc4be3e904cb47e", Approved},
                    {"x_response_code=2", Declined},
                    {"x_response_code=3", Failed},
                    {"x_response_code=4", Pending},
                    {"x_MD5_Hash=8FC33C32", Forged},
                    {"x_MD5_Hash=", Forged},
                    {"x_trans_id=124", Forged},
                    {"x_trans_id=12&x_amount=34.12", Mismatch},
                    {"x_currency_code=CAD", Mismatch},
                    {"x_type=auth_capture", Approved},
                    {"x_type=auth_only", Mismatch},
                    {"x_test_request=true", Mismatch},
                    {unnumbered, Mismatch},
                });
    expectKinds(kAuthorizeNet, merchant.insert(key::customer::anTestGateway, true), paid,
                {{"x_test_request=true&" + unnumbered, Approved}});
    expectKinds(kAuthorizeNet, authorizeNetMerchant(""), paid,
                {{"x_MD5_Hash=9d27e0a5a0c84417ad37a74244a56d9e", Forged}});
}

TEST(AuthorizeNetGateway, ChecksTheSha2Hash) {
    std::string const paid =
        "x_trans_id=123&x_test_request=false&x_response_code=1&x_amount=4.12&x_invoice_num=KEY&x_auth_code=d3"
        "&x_cvv2_resp_code=e4&x_cavv_response=f5&x_avs_code=g6&x_method=h7&x_account_number=i8&x_company=k10"
        "&x_first_name=l11&x_last_name=m12&x_address=n13&x_city=o14&x_state=p15&x_zip=q16&x_country=r17&x_phone=s18"
        "&x_email=u20&x_ship_to_company=v21&x_ship_to_first_name=w22&x_ship_to_last_name=x23&x_ship_to_address=y24"
        "&x_ship_to_city=z25&x_ship_to_state=a26&x_ship_to_zip=b27&x_ship_to_country=c28"
        "&x_SHA2_Hash=32E528A0C80C9F37DDCDA906044B85D4034BDED73301BD58239CDB44F02B5660"
        "14D9C414C6A195DE8755916CD4C4E392DD73A7BEE976133D9962C920FFB179A7";
    // Unlike the MD5 hash, this one covers the invoice number and the response code, so a change
    // to either is Forged, where the MD5 test reads response code 2 as Declined.
    expectKinds(
        kAuthorizeNet, authorizeNetMerchant(signatureKey()), paid,
        {{"", Approved}, {"x_invoice_num=OTHER", Forged}, {"x_response_code=2", Forged}, {"x_SHA2_Hash=", Forged}});

    // A buyer who paid 0.01 as the company "4.12^" holds this signature.
    std::string const cheap =
        "x_trans_id=123&x_response_code=1&x_amount=0.01&x_company=4.12^&x_invoice_num=KEY"
        "&x_SHA2_Hash=1ac79ddb960aae3a79f477e906cf0aae9bd8934a676def093ec9373751fa3360"
        "ffc48bae8482b15fbbbbcb2018e5445dc1ebed13a7e3bfcd04e2abb37b79361a";
    // The signed text joins the values with ^, and account number, amount and company follow one
    // another in it. The genuine values give ^^0.01^4.12^^ there. With ^0.01 as the account
    // number, 4.12 as the amount and no company the text is the same, so a matching hash is not
    // enough and the second row must still be Forged.
    expectKinds(kAuthorizeNet, authorizeNetMerchant(signatureKey()), cheap,
                {{"", Mismatch}, {"x_account_number=^0.01&x_amount=4.12&x_company=", Forged}});
}

}  // namespace
}  // namespace varnel::db
