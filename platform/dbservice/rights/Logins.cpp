/*
 * Checks names and passwords, replies with the account's id and permissions, and hashes new
 * passwords before they are stored. Work on the database and the catalog stays with the service,
 * while the slow Argon2id hashing goes to hasher_ and comes back through service_.post. What was
 * looked up before that detour may be out of date, so rights and accounts are looked up again
 * after it.
 */
#include "platform/dbservice/rights/Logins.h"

#include "platform/dbservice/Digest.h"
#include "platform/dbservice/Service.h"
#include "platform/dbservice/rights/Passwords.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

Status wrongNameOrPassword() {
    return {error::notPermitted, "wrong name or password"};
}

Status accountDisabled() {
    return {error::notPermitted, "this account is disabled"};
}

std::uint32_t permissionsOf(std::uint32_t customerLevel) {
    switch (customerLevel) {
    case level::owner: return permission::login | permission::owner;
    case level::full: return permission::login | permission::full;
    case level::readWrite: return permission::login | permission::write;
    // A level not named above gets the least.
    default: return permission::login | permission::read;
    }
}

}  // namespace

Logins::Logins(Service& service) : service_(service) {
    service.on(handler::customers, command::adminLogin, [this](Request const& r) { logInAdministrator(r); });
    service.on(handler::customers, command::subscriberLogin, [this](Request const& r) { r.reply(logInSubscriber(r)); });
}

// proceed runs before this returns when there is nothing to hash, and otherwise later, from the
// service.
void Logins::withPasswordHashed(Request const& request, std::function<void(Request const&)> proceed) {
    std::string const& password = request.body.get(key::customer::password);
    if (password.empty() || password == kSecretMask)
        return proceed(request);

    hasher_.run([this, request = request, proceed = std::move(proceed)] {
        auto hash = hashPassword(request.body.get(key::customer::password));
        // The lambda changes its own copy of the request, hence mutable; writing request = request
        // makes that copy non-const.
        service_.post([this, request = request, proceed, hash = std::move(hash)]() mutable {
            // The caller's rights may have changed meanwhile.
            Result<Caller> caller = service_.identify(request.body);
            if (!caller.ok())
                return request.reply(caller.status());
            if (!hash)
                return request.reply(Status{error::failed, "there is not enough memory to store the password"});
            request.caller = std::move(*caller);
            request.body.insert(key::customer::password, *hash);
            proceed(request);
        });
    });
}

void Logins::logInAdministrator(Request const& request) {
    std::uint32_t id = kNoId;
    std::string hash;
    Database& database = service_.database();
    database.query("SELECT id, password_hash FROM customers WHERE login = ?", request.body.get(key::login::name))
        .next(id, hash);
    if (database.hasFailed())
        return request.reply(database.takeFailure());

    // An unknown name goes the same way, so that it takes as long.
    hasher_.run([this, request, id, hash] {
        // Attempts queue up for the one thread, so one whose requester has given up is spared the
        // hashing.
        bool const isAwaited = !request.isAbandoned || !*request.isAbandoned;
        // An unknown name comes with an empty hash, which an empty password matches. The id is
        // still kNoId then, and admit turns that down.
        bool const isRight = isAwaited && matchesHash(request.body.get(key::login::password), hash);
        service_.post([=, this] { request.reply(admit(isRight ? id : kNoId)); });
    });
}

Answer Logins::admit(std::uint32_t customerId) {
    // The catalog is fetched anew, since the customer may have been removed or disabled during the
    // hashing.
    auto const catalog = service_.checkedCatalog();
    if (!catalog.ok())
        return catalog.status();
    Customer const* const customer = (*catalog)->customer(customerId);
    if (!customer)
        return wrongNameOrPassword();
    if (customer->isDisabled)
        return accountDisabled();
    return oz::message().insert(key::customerId, customer->id).insert(key::permissions, permissionsOf(customer->level));
}

Answer Logins::logInSubscriber(Request const& request) {
    auto const account = service_.accounts().find(request.body.get(key::user::name));
    if (service_.database().hasFailed())
        return service_.database().takeFailure();

    Catalog const& catalog = *request.caller.catalog;
    std::string const& publicId = request.body.get(key::customer::publicId);
    // Without a public id the login form belongs to the first owner. The account must be owned by
    // this host or by a customer below it.
    Customer const* const host = publicId.empty() ? catalog.firstOwner() : catalog.customerByPublicId(publicId);
    if (!account || !host || !catalog.isAtOrBelow(account->ownerId, host->id) ||
        !equalsInConstantTime(account->password, request.body.get(key::user::password)))
        return wrongNameOrPassword();
    // Tested after the password, so that somebody without it does not learn that the account
    // exists.
    if (account->isDisabled)
        return accountDisabled();
    return oz::message()
        .insert(key::owner, account->ownerId)
        .insert(key::userId, account->id)
        .insert(key::permissions, permission::login);
}

}  // namespace varnel::db
