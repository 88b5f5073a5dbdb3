/*
 * Carries out what a change to one record means for others, in two steps around its storing. The
 * first can still fill in values or refuse, and disconnects a user about to be removed. The second
 * works from the stored change and its id, rewrites the names and owners that sessions carry, and
 * has accounts settled or reviewed. Both choose by the type's handler and do nothing for one they
 * do not name.
 */
#include "platform/dbservice/records/Consequences.h"

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/Sessions.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

using enum Change::Kind;

Status prepareCustomer(Change& change) {
    if (change.kind == Add && !change.values.has(key::customer::objectAccess)) {
        // Only rights within kAllOwnRights can be withheld. Were all rights 1111, own rights 0011
        // and the caller's 0001, then 0010 would be withheld and the new customer would get 1101.
        std::uint64_t const withheld = kAllOwnRights & ~change.caller.customer().rights;
        change.values.insert(key::customer::objectAccess, kAllRights & ~withheld);
    }
    // The new owner may be the customer itself or one of its descendants; either would close a
    // loop.
    if (change.kind == Set && change.caller.catalog->isAtOrBelow(change.values.get(key::owner, kNoId), change.id))
        return {error::invalidRequest, "a customer cannot be placed below itself; choose another parent"};
    return {};
}

void takeUserName(Database& database, Change& change, oz::string_id field) {
    std::string name;
    if (database.query("SELECT name FROM users WHERE id = ?", change.values.get(key::userId, kNoId)).next(name))
        change.values.insert(field, name);
}

void followUpUser(Service& service, Change const& change) {
    bool const hasNewOwner = change.values.has(key::owner);
    if (hasNewOwner || change.values.has(key::user::name)) {
        // The right-hand sides see the row as it was, so user_name there is still the old name. An
        // active session of ann, renamed bob and then cat, keeps ann as former_name; one no longer
        // active gains none.
        service.database().run(
            "UPDATE sessions SET owner_id = ?1, user_name = ?2, "
            "former_name = ifnull(former_name, iif(active AND user_name != ?2, user_name, NULL)) WHERE user_id = ?3",
            change.after(key::owner), change.after(key::user::name), change.id);
    }
    if (hasNewOwner || change.values.has(key::disabled))
        service.accounts().settle(change.id);
}

void followUpUserProfile(Service& service, Change const& change) {
    if (change.kind == Add)
        service.database().run("UPDATE user_profiles SET added = ? WHERE id = ?", service.now(), change.id);
    // A Set or Remove without userId among its values takes it from the record as it was.
    service.accounts().settle(change.after(key::userProfile::userId));
}

void followUpSession(Service& service, Change const& change) {
    service.database().run(
        "UPDATE sessions SET (owner_id, user_name) = (SELECT owner_id, name FROM users WHERE id = user_id) WHERE id = "
        "?",
        change.id);
}

bool changesAccessRules(Change const& change) {
    // An Editor's values hold just what differs from the stored record, so a Set that repeats the
    // old time zone does not count.
    switch (change.type.handler) {
    case handler::profileParts: return true;
    case handler::limitations: return change.kind == Set;
    case handler::routers:
        return change.kind == Set &&
               (change.values.has(key::router::timeZone) || change.values.has(key::router::useCoa));
    case handler::customers: return change.kind == Set && change.values.has(key::customer::timeZone);
    default: return false;
    }
}

}  // namespace

Status prepare(Service& service, Change& change) {
    switch (change.type.handler) {
    case handler::customers: return prepareCustomer(change);
    case handler::payments: takeUserName(service.database(), change, key::payment::userName); break;
    case handler::purchases: takeUserName(service.database(), change, key::purchase::userName); break;
    case handler::users:
        // Done here because followUp runs when the user's row is already gone.
        if (change.kind == Remove)
            service.accounts().disconnect(change.id);
        break;
    }
    return {};
}

void followUp(Service& service, Change const& change) {
    switch (change.type.handler) {
    case handler::users:
        if (change.kind == Set)
            followUpUser(service, change);
        break;
    case handler::userProfiles: followUpUserProfile(service, change); break;
    case handler::sessions:
        if (change.kind == Add)
            followUpSession(service, change);
        break;
    case handler::routers:
        if (change.kind == Remove)
            closeSessionsOfRouter(service.database(), change.id, kNever);
        break;
    case handler::profiles:
        if (change.kind == Set &&
            (change.values.has(key::profile::validity) || change.values.has(key::profile::startsAt)))
            service.accounts().reviewHoldersOf(change.id);
        break;
    }
    if (changesAccessRules(change))
        service.accounts().reviewOnlineUsers();
}

}  // namespace varnel::db
