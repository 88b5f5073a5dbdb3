/*
 * Signs the payment form that a buyer's browser posts to the gateway, and turns the gateway's
 * callback into a Notice. The merchant's MD5 value setting picks the signature scheme for both
 * directions, so fingerprint and isSigned must agree on how they read it. On the way back,
 * paymentKey names the payment whose order is then passed to read, which checks the signature
 * before it looks at the content. The object holds just the two form addresses; all else comes in
 * as arguments.
 */
#include "platform/dbservice/payments/AuthorizeNetGateway.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "platform/base/Encoding.h"
#include "platform/base/ValueTexts.h"
#include "platform/dbservice/Digest.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

using enum Notice::Kind;

// Two digits make a byte, so such a key has 64 bytes.
constexpr std::size_t kSignatureKeyDigits = 128;
constexpr std::string_view kNoTransaction = "0";
constexpr char const* kSale = "AUTH_CAPTURE";

// The fields under a response's SHA-512 signature, in order: first the gateway's own, then what the buyer typed.
constexpr std::array kGatewayFields{"x_trans_id",       "x_test_request",  "x_response_code", "x_auth_code",
                                    "x_cvv2_resp_code", "x_cavv_response", "x_avs_code",      "x_method",
                                    "x_account_number", "x_amount"};
// These may contain a '^', unlike the fields above: they come after the amount in the signed text,
// so an extra separator cannot move the amount. A field added or moved here changes the text and
// breaks the signature.
constexpr std::array kBuyerFields{"x_company",
                                  "x_first_name",
                                  "x_last_name",
                                  "x_address",
                                  "x_city",
                                  "x_state",
                                  "x_zip",
                                  "x_country",
                                  "x_phone",
                                  "x_fax",
                                  "x_email",
                                  "x_ship_to_company",
                                  "x_ship_to_first_name",
                                  "x_ship_to_last_name",
                                  "x_ship_to_address",
                                  "x_ship_to_city",
                                  "x_ship_to_state",
                                  "x_ship_to_zip",
                                  "x_ship_to_country",
                                  "x_invoice_num"};

struct Meaning {
    std::string_view code;
    Notice::Kind kind;
    std::string_view text;
};

// Codes are matched as text. The texts are literals, so a Notice may keep a view of them for as
// long as it likes.
constexpr std::array kMeanings{
    Meaning{"1", Approved, "Approved"},
    Meaning{"2", Declined, "Declined"},
    Meaning{"3", Failed, "The gateway reported an error"},
    Meaning{"4", Pending, "Held for review"},
};

// Trimmed, so that a setting of mere blanks counts as missing, and blanks around a key do not
// spoil its length.
std::string_view setting(oz::message const& merchant, oz::string_id id) {
    return trim(merchant.get(id));
}

// The length decides: a value of 127 digits is no key, and sends both callers the MD5 way.
std::optional<std::string> signatureKey(oz::message const& merchant) {
    auto const value = setting(merchant, key::customer::anMd5Value);
    return value.size() == kSignatureKeyDigits ? fromHex(value) : std::nullopt;
}

// `digest` is raw bytes, so the digits are decoded first, and text that does not decode fails. The
// constant time keeps a wrong guess from showing how much of it was right.
bool spells(std::string_view digits, std::string_view digest) {
    auto const bytes = fromHex(digits);
    return bytes && equalsInConstantTime(*bytes, digest);
}

}  // namespace

// The MD5 value is required although the form can be signed without it: when it is empty, isSigned
// refuses every callback, and a payment made through the form could not be confirmed.
std::string AuthorizeNetGateway::findObstacle(oz::message const& merchant, Order const&) const {
    auto const isMissing = [&](oz::string_id id) { return setting(merchant, id).empty(); };
    if (!merchant.get(key::customer::anAllowed) || isMissing(key::customer::anLoginId) ||
        isMissing(key::customer::anTransactionKey) || isMissing(key::customer::anMd5Value))
        return "Authorize.Net is not set up: allow it and enter the login id, the transaction key and the MD5 value";
    return {};
}

GatewayForm AuthorizeNetGateway::composeForm(oz::message const& merchant, Order const& order) const {
    // Formatted once, because the form's amount and the signed amount must be the same text. The
    // payment id and the time below likewise have to match what fingerprint gets.
    std::string const amount = u2money(order.price);
    return {merchant.get(key::customer::anTestGateway) ? testUrl_ : liveUrl_,
            {
                {"x_login", std::string(setting(merchant, key::customer::anLoginId))},
                {"x_version", "3.1"},
                {"x_type", kSale},
                {"x_amount", amount},
                {"x_invoice_num", order.key},
                {"x_description", order.item},
                {"x_fp_sequence", u2str(order.paymentId)},
                {"x_fp_timestamp", u2str(order.time)},
                {"x_fp_hash", fingerprint(merchant, order.paymentId, order.time, amount)},
                {"x_show_form", "PAYMENT_FORM"},
                {"x_relay_response", "TRUE"},
                {"x_relay_url", order.notifyUrl},
            }};
}

std::string AuthorizeNetGateway::fingerprint(oz::message const& merchant, std::uint32_t sequence, std::uint32_t time,
                                             std::string_view amount) {
    // For the login id "shop", payment 7, time 1700000000 and the amount "4.12", this is
    // "shop^7^1700000000^4.12^"; the last separator belongs to it.
    auto const text = fmt::format("{}^{}^{}^{}^", setting(merchant, key::customer::anLoginId), sequence, time, amount);
    auto const secret = signatureKey(merchant);
    return toHex(secret ? hmacSha512(*secret, text)
                        : hmacMd5(setting(merchant, key::customer::anTransactionKey), text));
}

std::string_view AuthorizeNetGateway::paymentKey(StringMap const& callback) const {
    return field(callback, "x_invoice_num");
}

// The first check that fails decides the notice, so the signature has to stay in front: nothing
// else in the callback counts before it. Amount, currency and type are checked for declined and
// pending payments too.
Notice AuthorizeNetGateway::read(StringMap const& callback, oz::message const& merchant, Order const& order) const {
    // Only this merchant has the key, so the signature also vouches for the receiver.
    if (!isSigned(callback, merchant))
        return {Forged};

    // An unknown or absent code becomes a Remark without text, which leaves the payment's status
    // as it is.
    auto const meaning = std::ranges::find(kMeanings, field(callback, "x_response_code"), &Meaning::code);
    if (meaning == kMeanings.end())
        return {Remark};

    // Compared as text: the MD5 hash runs id and amount together, so "120", "4.12" would also pass as "12", "04.12".
    if (field(callback, "x_amount") != u2money(order.price))
        return {Mismatch, "Paid with another amount"};
    // An account has one currency, which the response need not name.
    auto const currency = field(callback, "x_currency_code");
    if (!currency.empty() && !equalsIgnoringCase(currency, order.currency))
        return {Mismatch, "Paid in another currency"};

    // The fingerprint leaves the type out, so the buyer can ask for a hold on the card that is never collected.
    auto const type = field(callback, "x_type");
    // An absent type passes, as an absent currency does. A type such as "auth_only" ends here even
    // when the response code is "1".
    if (!type.empty() && !equalsIgnoringCase(type, kSale))
        return {Mismatch, "The amount was not collected"};

    auto const number = field(callback, "x_trans_id");
    // With "0" turned into an empty id, Standing::after does not mistake two such notices for the
    // same transaction.
    std::string const transactionId(number == kNoTransaction ? "" : number);
    // An approval without a transaction id counts as a test even when the response does not say
    // so; a decline without one does not.
    bool const isTest = equalsIgnoringCase(field(callback, "x_test_request"), "true") ||
                        (transactionId.empty() && meaning->kind == Approved);
    if (isTest && !merchant.get(key::customer::anTestGateway))
        return {Mismatch, "Only a test transaction"};
    return {meaning->kind, meaning->text, transactionId};
}

// There is no falling back: once the setting holds a signature key, an MD5 hash in the callback is
// not even looked at.
bool AuthorizeNetGateway::isSigned(StringMap const& callback, oz::message const& merchant) {
    auto const secret = signatureKey(merchant);
    if (!secret) {
        // All else under the hash is known to the buyer, so without a value anybody could compute it.
        auto const value = setting(merchant, key::customer::anMd5Value);
        // The parts are joined without separators: value "v", login id "shop", transaction "12"
        // and amount "4.12" give "vshop124.12".
        auto const text = fmt::format("{}{}{}{}", value, setting(merchant, key::customer::anLoginId),
                                      field(callback, "x_trans_id"), field(callback, "x_amount"));
        return !value.empty() && spells(field(callback, "x_MD5_Hash"), md5(text));
    }

    // One '^' stands in front and one after each field, and an absent field still adds its own.
    // Transaction "12", test request "false" and code "1" thus begin the text as "^12^false^1^".
    std::string text = "^";
    for (char const* const name : kGatewayFields) {
        // A separator here would shift something that the buyer typed into the amount's place.
        if (field(callback, name).find('^') != std::string_view::npos)
            return false;
        text.append(field(callback, name)) += '^';
    }
    for (char const* const name : kBuyerFields)
        text.append(field(callback, name)) += '^';
    return spells(field(callback, "x_SHA2_Hash"), hmacSha512(*secret, text));
}

}  // namespace varnel::db
