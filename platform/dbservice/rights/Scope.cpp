/*
 * Builds the queries that read and change records, narrowed to what a caller may reach. scopeOf
 * starts a query for a type, and restrictTo adds the conditions for the caller's role or reports
 * that the type is closed to it. For administrators the conditions come from ownersInReach, which
 * goes through the customers in the catalog. find adds one id to such a scope, so a record out of
 * reach looks just like a missing one. The kind of access makes a difference for administrators
 * alone.
 */
#include "platform/dbservice/rights/Scope.h"

#include <fmt/core.h>

#include "platform/base/Strings.h"

namespace varnel::db {
namespace {

std::vector<std::uint32_t> customersWhere(Catalog const& catalog, auto isWanted) {
    std::vector<std::uint32_t> ids;
    for (auto const& [id, customer] : catalog.customers()) {
        if (isWanted(id))
            ids.push_back(id);
    }
    return ids;
}

// Without owners the list is empty, which SQLite accepts and which matches no row.
std::string isOwnedBy(Query& query, std::vector<std::uint32_t> const& owners) {
    std::string parameters;
    for (std::uint32_t const id : owners)
        appendJoined(parameters, ", ", query.bind(std::int64_t{id}));
    return fmt::format("{} IN ({})", query.type().owner, parameters);
}

void restrictToAdministrator(Query& query, Caller const& caller, Access access) {
    if (caller.isForAllCustomers)
        return;
    // The owners are taken from the catalog, so as many owners as customers means all of them, and
    // the condition would exclude nothing. With 5 customers it is left out for 5 owners and added
    // for 4.
    auto const owners = ownersInReach(query.type(), caller, access);
    // An owner may have most of the records, so any other index is a better way in.
    if (owners.size() < caller.catalog->customers().size())
        query.whereOwner(fmt::format("likely({})", isOwnedBy(query, owners)));
}

bool restrictToSubscriber(Query& query, Caller const& caller) {
    // These are lambdas so that a case binds just the parameters that its own condition uses.
    auto const self = [&] { return query.bind(std::int64_t{caller.userId}); };
    auto const isOnOffer = [&] {
        return isOwnedBy(query, customersWhere(*caller.catalog, [&](std::uint32_t owner) {
                             return caller.catalog->offers(caller.customerId, query.type().kind, owner);
                         }));
    };
    switch (query.type().handler) {
    case handler::users: query.whereId(caller.userId); return true;
    case handler::userProfiles:
    case handler::sessions:
    case handler::payments: query.where("user_id = " + self()); return true;
    case handler::settings:
    case handler::styles: query.where(isOwnedBy(query, {caller.customerId})); return true;
    case handler::customers:
        if (!caller.isForAllCustomers)
            query.whereId(caller.customerId);
        return true;
    case handler::profiles:
    case handler::limitations:
        if (!caller.isForAllCustomers)
            query.where(isOnOffer());
        return true;
    case handler::profileParts:
        // An administrator may have given it a profile that is not on offer.
        query.where(fmt::format("{} OR profile_id IN (SELECT profile_id FROM user_profiles WHERE user_id = {})",
                                isOnOffer(), self()));
        return true;
    // Types not listed stay closed to subscribers, so a new one has to be let in here.
    default: return false;
    }
}

bool restrictToVisitor(Query& query, Caller const& caller) {
    // Added whatever the type is, since scopeOf drops the query when this returns false.
    query.where(isOwnedBy(query, {caller.customerId}));
    if (query.type().handler == handler::settings)
        query.where("name = " + query.bind(std::string(setting::defaultLanguage)));
    return query.type().handler == handler::settings || query.type().handler == handler::styles;
}

/// False when the caller may see nothing of the type.
bool restrictTo(Query& query, Caller const& caller, Access access) {
    switch (caller.role) {
    case Caller::Role::Administrator: restrictToAdministrator(query, caller, access); return true;
    case Caller::Role::Subscriber: return restrictToSubscriber(query, caller);
    case Caller::Role::Visitor: return restrictToVisitor(query, caller);
    case Caller::Role::WebProcess: break;
    }
    // The web process on its own gets all customers and payments, and no other type.
    return query.type().handler == handler::customers || query.type().handler == handler::payments;
}

Result<oz::message> find(Database& database, RecordType const& type, Caller const& caller, Time now, std::uint32_t id,
                         Access access) {
    Result<Query> query = scopeOf(type, caller, now, access);
    if (!query.ok())
        return query.status();
    query->whereId(id);
    if (auto record = query->first(database))
        return std::move(*record);
    return type.unknownId();
}

}  // namespace

std::vector<std::uint32_t> ownersInReach(RecordType const& type, Caller const& caller, Access access) {
    Catalog const& catalog = *caller.catalog;
    return customersWhere(catalog, [&](std::uint32_t owner) {
        switch (type.reach) {
        case Reach::ByRights:
            // Lending ends at Change: with customer 5 below 2 and above 8, and rights that reach
            // all three, 5 gets 2, 5 and 8 for Use, but 5 and 8 for Change.
            return catalog.reaches(caller.customerId, type.kind, owner) &&
                   (access == Access::Use || catalog.isAtOrBelow(owner, caller.customerId));
        case Reach::Subtree: return catalog.isAtOrBelow(owner, caller.customerId);
        case Reach::Own: break;
        }
        return owner == caller.customerId;
    });
}

Result<Query> scopeOf(RecordType const& type, Caller const& caller, Time now, Access access) {
    Query query(type, caller.catalog, now);
    if (!restrictTo(query, caller, access))
        return Status{error::notPermitted, fmt::format("this account may not see a {}", type.name)};
    return query;
}

Result<oz::message> findInScope(Database& database, RecordType const& type, Caller const& caller, Time now,
                                std::uint32_t id) {
    return find(database, type, caller, now, id, Access::Use);
}

// A miss is looked up again for use, to tell a lent record from one that the caller cannot see.
// The latter keeps the plain answer for an unknown id, which does not give away whether it exists.
Result<oz::message> findToChange(Database& database, RecordType const& type, Caller const& caller, Time now,
                                 std::uint32_t id) {
    Result<oz::message> record = find(database, type, caller, now, id, Access::Change);
    if (record.status().code != error::unknownId || !find(database, type, caller, now, id, Access::Use).ok())
        return record;
    return Status{error::notPermitted,
                  fmt::format("the {} is lent to you by a customer above you: you may use it, but not change or "
                              "remove it, nor add to it",
                              type.name)};
}

}  // namespace varnel::db
