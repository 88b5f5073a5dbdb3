/*
 * Decides whether a change may be made, going by the caller's role and level, the type of the
 * record and the keys in the change. checkRights sends a subscriber's change, and an
 * administrator's change to a customer, to rules of their own, and holds other records to a level.
 * An empty status permits, and the first rule that is broken supplies the refusal. Whether the
 * record is within reach has to be settled beforehand, since it is not tested here.
 */
#include "platform/dbservice/rights/Rights.h"

#include <algorithm>
#include <initializer_list>

#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

using Keys = std::initializer_list<std::uint32_t>;
namespace customer = key::customer;

constexpr Keys kSubscriberKeys = {
    key::user::password.key(), key::user::firstName.key(), key::user::lastName.key(), key::user::phone.key(),
    key::user::location.key(), key::user::email.key(),     key::user::language.key(),
};

// On the caller's own account these need the right to payment gateways besides the level.
constexpr Keys kGatewayKeys = {
    customer::anLoginId.key(),   customer::anTransactionKey.key(), customer::anMd5Value.key(),
    customer::anAllowed.key(),   customer::anTitle.key(),          customer::anTestGateway.key(),
    customer::anReturnUrl.key(), customer::anSecureResponse.key(), customer::ppBusiness.key(),
    customer::ppAllowed.key(),   customer::ppSecureResponse.key(), customer::ppAcceptPending.key(),
    customer::ppReturnUrl.key(),
};

/// Besides the gateways', what the settings page stores in the customer's own record.
constexpr Keys kSettingKeys = {customer::useParentGateways.key(), customer::signupAllowed.key()};

// What decides a customer's standing, which nobody may change on their own account.
constexpr Keys kStandingKeys = {customer::level.key(), customer::objectAccess.key(), customer::backupAllowed.key(),
                                key::owner.key(), key::disabled.key()};

constexpr std::initializer_list<std::string_view> kPersonalSettings = {setting::defaultLanguage, setting::defaultPage,
                                                                       setting::tableColumns};

// Counts the keys of the list that occur in the change. When that equals the number of fields,
// nothing outside the list is touched: password and email give 2 of 2, while an owner added to
// them gives 2 of 3.
std::size_t countChanged(Change const& change, Keys keys) {
    return static_cast<std::size_t>(std::ranges::count_if(keys, [&](auto key) { return change.values.find(key); }));
}

Status refuse(char const* text) {
    return {error::notPermitted, text};
}

Status checkSubscriber(Change const& change) {
    bool const isOwnData = change.type.handler == handler::users && change.kind == Change::Kind::Set &&
                           countChanged(change, kSubscriberKeys) == change.values.fields().size();
    return isOwnData ? Status{} : refuse("a subscriber may change only its password and personal data");
}

Status checkSelf(Change const& change) {
    if (change.kind == Change::Kind::Remove)
        return refuse("you cannot remove your own account");
    if (countChanged(change, kStandingKeys) > 0)
        return refuse("you cannot disable your own account, or change its permissions, access, backup flag or parent");

    std::size_t const gatewayChanges = countChanged(change, kGatewayKeys);
    if (gatewayChanges > 0 && !(change.caller.customer().rights & ownRight(ObjectKind::PaymentGateways)))
        return refuse("this account may not configure payment gateways");
    // Settings alone need level::readWrite; a single other field, such as the customer's own
    // password, raises that to level::full.
    bool const isOnlySettings = gatewayChanges + countChanged(change, kSettingKeys) == change.values.fields().size();
    return change.caller.requireLevel(isOnlySettings ? level::readWrite : level::full);
}

Status checkOtherCustomer(Change const& change) {
    if (Status refusal = change.caller.requireLevel(level::full); !refusal.ok())
        return refusal;

    Customer const& self = change.caller.customer();
    // A lower number is a higher level. One that is missing, from the record before or from the
    // change, counts as level::readOnly, the least.
    if (change.before.get(customer::level, level::readOnly) < self.level)
        return refuse("the customer has higher permissions than you");
    if (change.values.get(customer::level, level::readOnly) < self.level)
        return refuse("you cannot grant higher permissions than your own");
    // Newly set bits alone are checked: going from 0011 to 0110 grants 0100. Access that the
    // customer had already may stay, even when the caller lacks it.
    std::uint64_t const granted =
        change.values.get(customer::objectAccess) & ~change.before.get(customer::objectAccess);
    if (granted & kAllOwnRights & ~self.rights)
        return refuse("you cannot grant access that you do not have yourself");
    if (change.values.get(customer::backupAllowed) && !self.mayBackUp)
        return refuse("you cannot allow backups, since you may not make them yourself");
    // Whoever sets a password can log in with it.
    if (change.values.has(customer::password) && change.after(customer::backupAllowed) && !self.mayBackUp)
        return refuse("you cannot set the password of a customer that may make backups, since you may not");
    return {};
}

bool isPersonalSetting(Change const& change) {
    // Renaming an existing setting does not count as personal, since it could turn a personal
    // setting into another one or the reverse.
    bool const keepsName = change.kind == Change::Kind::Add || !change.values.has(key::nameValue::name);
    return change.type.handler == handler::settings && keepsName &&
           std::ranges::count(kPersonalSettings, change.after(key::nameValue::name)) > 0;
}

}  // namespace

Status checkRights(Change const& change) {
    Caller const& caller = change.caller;
    if (caller.isSubscriber() && !caller.isForAllCustomers)
        return checkSubscriber(change);
    if (Status refusal = caller.requireLevel(level::readOnly); !refusal.ok())
        return refusal;

    // Comes before the general rule for removals, because customers have rules of their own for
    // that.
    if (change.type.handler == handler::customers)
        return change.id == caller.customerId ? checkSelf(change) : checkOtherCustomer(change);
    if (change.kind == Change::Kind::Remove)
        return caller.requireLevel(change.type.levelToRemove);
    return isPersonalSetting(change) ? Status{} : caller.requireLevel(level::readWrite);
}

}  // namespace varnel::db
