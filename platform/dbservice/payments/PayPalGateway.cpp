/*
 * Builds PayPal's payment form and judges its callbacks, which are confirmed by asking back
 * instead of by a signature. The key from paymentKey leads to the order, verification supplies the
 * question, and read then compares the callback with merchant and order. Since read does not check
 * who sent the callback, it must wait until the question has been answered with yes.
 */
#include "platform/dbservice/payments/PayPalGateway.h"

#include <algorithm>
#include <array>

#include "platform/base/Pattern.h"
#include "platform/base/ValueTexts.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

using enum Notice::Kind;

constexpr std::uint32_t kHundredths = 100;
constexpr std::array kWholeCurrencies{"HUF", "JPY", "TWD"};

struct Meaning {
    std::string_view status;
    Notice::Kind kind;
};

// The status doubles as the notice's text. It is taken from this table and not from the callback,
// so the sender's words do not get into a result.
constexpr std::array kMeanings{
    Meaning{"Completed", Approved}, Meaning{"Pending", Pending},  Meaning{"Denied", Declined},
    Meaning{"Failed", Declined},    Meaning{"Expired", Declined}, Meaning{"Voided", Declined},
    Meaning{"Refunded", Remark},    Meaning{"Reversed", Remark},
};

std::string_view business(oz::message const& merchant) {
    return trim(merchant.get(key::customer::ppBusiness));
}

bool takesNoDecimals(std::string_view currency) {
    return std::ranges::any_of(kWholeCurrencies, [&](char const* code) { return equalsIgnoringCase(code, currency); });
}

std::string currencyCode(Order const& order) {
    std::string code = order.currency;
    // The unsigned char matters: toupper is undefined for negative values, which a plain char can
    // have.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return code;
}

}  // namespace

std::string PayPalGateway::findObstacle(oz::message const& merchant, Order const& order) const {
    if (!merchant.get(key::customer::ppAllowed) || business(merchant).empty())
        return "PayPal is not set up: allow it and enter the business id";
    if (!regExpMatch(order.currency, "^[A-Za-z]{3}$"))
        return "PayPal needs the currency of the profile's owner as a three-letter code, such as USD";
    // A price of 1250 in JPY leaves 50 hundredths and is refused; 1200 passes and goes out as
    // "12". The division in composeForm relies on this check, as it would silently drop the rest.
    if (takesNoDecimals(order.currency) && order.price % kHundredths != 0)
        return "PayPal takes only whole amounts in " + currencyCode(order) + ": change the profile's price";
    return {};
}

GatewayForm PayPalGateway::composeForm(oz::message const& merchant, Order const& order) const {
    return {formUrl_,
            {
                {"cmd", "_xclick"},
                {"business", std::string(business(merchant))},
                {"item_name", order.item},
                {"amount", takesNoDecimals(order.currency) ? u2str(order.price / kHundredths) : u2money(order.price)},
                {"currency_code", currencyCode(order)},
                {"invoice", order.key},
                {"notify_url", order.notifyUrl},
                {"return", order.returnUrl},
                {"cancel_return", order.returnUrl},
                {"no_shipping", "1"},
                {"charset", "utf-8"},
            }};
}

std::string_view PayPalGateway::paymentKey(StringMap const& callback) const {
    return field(callback, "invoice");
}

// `post` has to be the callback's body just as it came: "invoice=7" goes back as
// "cmd=_notify-validate&invoice=7".
std::optional<Verification> PayPalGateway::verification(std::string_view post) const {
    return Verification{verifyUrl_, "cmd=_notify-validate&" + std::string(post), "VERIFIED", "INVALID"};
}

Notice PayPalGateway::read(StringMap const& callback, oz::message const& merchant, Order const& order) const {
    // The field "business" only echoes the form, which the buyer can edit.
    auto const isMerchant = [&](std::string_view name) {
        // Without the first test, an empty business setting would equal an absent field and accept
        // any receiver.
        return !business(merchant).empty() && equalsIgnoringCase(field(callback, name), business(merchant));
    };
    // The merchant may have entered either an e-mail address or an account id, so one match is
    // enough.
    if (!isMerchant("receiver_email") && !isMerchant("receiver_id"))
        return {Mismatch, "Paid to another receiver"};

    auto const meaning = std::ranges::find(kMeanings, field(callback, "payment_status"), &Meaning::status);
    if (meaning == kMeanings.end())
        return {Remark};
    // A refund is a transaction of its own, with a negative and perhaps partial amount.
    if (meaning->kind == Remark)
        return {Remark, meaning->status};

    // Compared as numbers, because the same amount can be spelled in several ways: composeForm
    // itself sends some currencies without decimals.
    if (money2u(field(callback, "mc_gross")) != order.price)
        return {Mismatch, "Paid with another amount"};
    if (!equalsIgnoringCase(field(callback, "mc_currency"), order.currency))
        return {Mismatch, "Paid in another currency"};
    std::string const transactionId(field(callback, "txn_id"));
    // Standing::after needs the id to tell a repeated callback from a second payment, so even a
    // decline must carry one.
    if (transactionId.empty())
        return {Mismatch, "Reported without a transaction id"};

    // Only the kind changes. The text stays "Pending", so the result of a payment stored as
    // approved still shows that the money was pending.
    bool const isAccepted = meaning->kind == Pending && merchant.get(key::customer::ppAcceptPending);
    return {isAccepted ? AcceptedPending : meaning->kind, meaning->status, transactionId};
}

}  // namespace varnel::db
