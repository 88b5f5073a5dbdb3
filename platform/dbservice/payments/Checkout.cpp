/*
 * Keeps the stored side of a payment that goes through a gateway. Checkout::insert writes the
 * purchase, the payment and the row that ties it to its key; a callback later loads them with
 * find, and update stores the new standing. That standing comes from Standing::after, which works
 * on values alone and touches no database. Separately, findMerchant walks up from a seller to the
 * customer who takes the money, and readMerchant loads that customer's gateway settings.
 */
#include "platform/dbservice/payments/Checkout.h"

#include <fmt/core.h>

#include <array>
#include <set>

#include "platform/dbservice/records/RecordType.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

using enum Notice::Kind;

// This order is both the column order of readMerchant's query and the order in which it reads the
// row, so a setting added here is loaded without further changes.
constexpr std::array kMerchantKeys{key::customer::ppAllowed.key(),       key::customer::ppBusiness.key(),
                                   key::customer::ppAcceptPending.key(), key::customer::anAllowed.key(),
                                   key::customer::anLoginId.key(),       key::customer::anTransactionKey.key(),
                                   key::customer::anTestGateway.key(),   key::customer::anMd5Value.key()};

// Failed and Mismatch become an error through the default. Forged would too, so a forged notice
// must be dropped before it gets to Standing::after.
std::uint32_t statusFor(Notice::Kind kind) {
    switch (kind) {
    case Approved:
    case AcceptedPending: return paymentStatus::approved;
    case Pending: return paymentStatus::pending;
    case Declined: return paymentStatus::declined;
    default: return paymentStatus::error;
    }
}

// A text that is already there is not added again, so a repeated callback changes nothing:
// "Completed" becomes "Completed; Refunded" once and stays so. An empty text is found in any
// string and adds nothing.
Standing noting(Standing standing, std::string_view text) {
    if (standing.result.find(text) == std::string::npos)
        appendJoined(standing.result, "; ", text);
    return standing;
}

}  // namespace

Standing Standing::after(Notice const& notice) const {
    if (notice.kind == Remark)
        return noting(*this, notice.text);

    // Two empty ids do not count as the same transaction.
    bool const isSameTransaction = !transactionId.empty() && notice.transactionId == transactionId;
    // An approved payment stays approved on every path in here; later news can only add to its
    // result.
    if (status == paymentStatus::approved) {
        if (notice.kind == Approved && !isSameTransaction && !notice.transactionId.empty())
            return noting(*this, "Paid again, in another transaction");
        // AcceptedPending is stored as approved, so the final word on that transaction arrives
        // here and is merely noted, as in "Pending; Completed".
        bool const endsPending = isSameTransaction && (notice.kind == Approved || notice.kind == Declined);
        return endsPending ? noting(*this, notice.text) : *this;
    }
    // Only a new attempt can follow a decline; this is an earlier word on the old one that came late.
    if (status == paymentStatus::declined && isSameTransaction)
        return *this;
    // Replaces the whole standing, with any remarks noted so far. A payment pending in transaction
    // A becomes approved when A completes, and a declined one can be approved under another id.
    return {statusFor(notice.kind), std::string(notice.text), notice.transactionId};
}

std::optional<Checkout> Checkout::find(Database& database, std::uint32_t method, std::string_view key) {
    constexpr std::string_view kQuery = R"sql(
        SELECT id, price, currency, merchant_id, profile_id, ifnull(user_id, ?3), ifnull(purchase_id, ?3),
               status, result, transaction_id
        FROM checkouts JOIN payments ON id = payment_id WHERE gateway = ?1 AND payment_key = ?2)sql";

    // Price and currency come from the stored payment, so callbacks are checked against what was
    // asked for then. The item, the time and the addresses are not loaded: this order cannot
    // compose a form again.
    Checkout found{.order = {.key = std::string(key)}, .method = method};
    bool const exists = database.query(kQuery, method, key, kNoId)
                            .next(found.order.paymentId, found.order.price, found.order.currency, found.merchantId,
                                  found.profileId, found.userId, found.purchaseId, found.standing.status,
                                  found.standing.result, found.standing.transactionId);
    return exists ? std::optional(std::move(found)) : std::nullopt;
}

// The order of the three inserts matters: the payment needs the purchase's id, and the checkout
// row needs the payment's.
void Checkout::insert(Database& database) {
    std::uint32_t ownerId = kNoId;
    std::string userName;
    database.query("SELECT owner_id, name FROM users WHERE id = ?", userId).next(ownerId, userName);

    oz::message purchase;
    purchase.insert(key::owner, ownerId)
        .insert(key::userId, userId)
        .insert(key::purchase::userName, userName)
        .insert(key::purchase::time, order.time);
    purchaseId = recordType(handler::purchases).insert(database, purchase);

    oz::message payment;
    payment.insert(key::owner, ownerId)
        .insert(key::userId, userId)
        .insert(key::payment::userName, userName)
        .insert(key::payment::purchaseId, purchaseId)
        .insert(key::payment::start, order.time)
        .insert(key::payment::price, order.price)
        .insert(key::payment::currency, order.currency)
        .insert(key::payment::method, method)
        .insert(key::payment::transactionKey, order.key);
    order.paymentId = recordType(handler::payments).insert(database, payment);

    database.run(
        "INSERT INTO checkouts (payment_key, gateway, payment_id, merchant_id, profile_id) VALUES (?, ?, ?, ?, ?)",
        order.key, method, order.paymentId, merchantId, profileId);
}

// Compares with `standing` as it was loaded and leaves that member unchanged.
void Checkout::update(Database& database, Standing const& next, std::uint32_t now) const {
    oz::message changes;
    changes.insert(key::payment::status, next.status).insert(key::payment::result, next.result);
    // The end moves only with the status: started to pending writes 0, pending to approved writes
    // `now`, and a refund noted on an approved payment leaves it alone.
    if (next.status != standing.status)
        changes.insert(key::payment::end, next.status == paymentStatus::pending ? 0 : now);
    recordType(handler::payments).update(database, order.paymentId, changes);
    // An empty id becomes NULL, which equals nothing in SQL, so isTakenByAnother does not match
    // payments without a transaction.
    database.run("UPDATE checkouts SET transaction_id = nullif(?, '') WHERE payment_key = ?", next.transactionId,
                 order.key);
}

// Ids are compared within one gateway, as two gateways may use the same number. The payment's own
// key is left out, so a repeated callback does not collide with itself.
bool Checkout::isTakenByAnother(Database& database, std::string_view transactionId) const {
    return database.number("SELECT 1 FROM checkouts WHERE gateway = ? AND transaction_id = ? AND payment_key != ?",
                           method, transactionId, order.key) != 0;
}

oz::message readMerchant(Database& database, std::uint32_t customerId) {
    RecordType const& customers = recordType(handler::customers);
    std::string columns;
    for (std::uint32_t const fieldKey : kMerchantKeys)
        appendJoined(columns, ", ", customers.field(fieldKey)->column);

    oz::message merchant;
    Rows row = database.query(fmt::format("SELECT {} FROM customers WHERE id = ?", columns), customerId);
    if (!row.next())
        return merchant;
    for (int index = 0; std::uint32_t const fieldKey : kMerchantKeys) {
        // Whatever is not text is read as a flag, so a numeric setting would need a branch of its
        // own.
        if (customers.field(fieldKey)->isText())
            merchant.set({fieldKey, std::string(row.text(index))});
        else
            merchant.set({fieldKey, row.integer(index) != 0});
        ++index;
    }
    return merchant;
}

std::uint32_t findMerchant(Database& database, std::uint32_t sellerId) {
    // The root is its own parent, which ends the way up.
    std::uint32_t id = sellerId;
    // The set also ends a longer circle of parents, at the first customer met twice.
    for (std::set<std::uint32_t> seen; seen.insert(id).second;) {
        std::uint32_t parentId = kNoId;
        std::uint64_t rights = 0;
        bool prefersParents = false;
        database.query("SELECT parent_id, rights, use_parent_gateways FROM customers WHERE id = ?", id)
            .next(parentId, rights, prefersParents);

        // If seller 7 may use its parent's gateways and has none of its own, and its parent 3
        // keeps its own, the result is 3. A customer who prefers the parent's but lacks the right
        // to them stays with itself, so the result need not have a working gateway.
        bool const keepsOwn = (rights & ownRight(ObjectKind::PaymentGateways)) && !prefersParents;
        if (keepsOwn || !(rights & parentRight(ObjectKind::PaymentGateways)))
            break;
        id = parentId;
    }
    return id;
}

}  // namespace varnel::db
