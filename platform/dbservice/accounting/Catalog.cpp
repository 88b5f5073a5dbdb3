/*
 * Loads customers, routers and profiles into maps, then answers lookups from those maps alone.
 * Customers form a tree through `parentId`, and questions of rights, ancestry and time zone are
 * settled by climbing it with `findUpwards`. Customers must be read before routers, whose time
 * zone may come from an owner. Returned pointers lead into the maps, so they last no longer than
 * the catalog.
 */
#include "platform/dbservice/accounting/Catalog.h"

#include <algorithm>

#include "platform/dbservice/storage/Database.h"

namespace varnel::db {
namespace {

template <typename Map>
typename Map::mapped_type const* lookUp(Map const& map, std::uint32_t key) {
    auto const found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// With no part in force the result is a default `Limits`, which says nothing about access;
// `Holdings::accessAt` tests that first.
Limits Profile::limitsAt(Time local) const {
    Limits merged;
    for (Part const& part : parts) {
        if (part.period.holdsAt(local))
            merged.merge(part.limits);
    }
    return merged;
}

Time Profile::untilChange(Time local) const {
    Time soonest = kNever;
    for (Part const& part : parts)
        soonest = std::min(soonest, part.period.untilChange(local));
    return soonest;
}

Catalog::Catalog(Database& database) {
    readCustomers(database);
    readRouters(database);
    readProfiles(database);
}

Customer const* Catalog::findUpwards(std::uint32_t customerId, auto isWanted) const {
    // The top is its own parent. The count guards against a longer circle in a file from elsewhere.
    Customer const* at = customer(customerId);
    // A chain without repeats visits a customer at most once, so as many steps as there are
    // customers suffice to reach its top.
    for (std::size_t steps = 0; at && steps < customers_.size(); ++steps) {
        if (isWanted(*at))
            return at;
        at = at->parentId == at->id ? nullptr : customer(at->parentId);
    }
    return nullptr;
}

// The map is ordered by id, so of several matches the lowest id wins.
Customer const* Catalog::findCustomer(auto isWanted) const {
    for (auto const& [id, candidate] : customers_) {
        if (isWanted(candidate))
            return &candidate;
    }
    return nullptr;
}

Customer const* Catalog::customer(std::uint32_t id) const {
    return lookUp(customers_, id);
}

Customer const* Catalog::customerByLogin(std::string_view login) const {
    return findCustomer([&](Customer const& each) { return each.login == login; });
}

// An empty id matches nobody; otherwise it would find the first customer that has none.
Customer const* Catalog::customerByPublicId(std::string_view publicId) const {
    return findCustomer([&](Customer const& each) { return !publicId.empty() && each.publicId == publicId; });
}

Customer const* Catalog::firstOwner() const {
    return findCustomer([](Customer const& each) { return each.level == level::owner; });
}

Router const* Catalog::router(std::uint32_t id) const {
    return lookUp(routers_, id);
}

Router const* Catalog::routerAt(std::uint32_t address) const {
    std::uint32_t const* const id = lookUp(routerIdsByAddress_, address);
    return id ? router(*id) : nullptr;
}

Profile const* Catalog::profile(std::uint32_t id) const {
    return lookUp(profiles_, id);
}

bool Catalog::isAtOrBelow(std::uint32_t customerId, std::uint32_t ancestorId) const {
    return findUpwards(customerId, [&](Customer const& each) { return each.id == ancestorId; }) != nullptr;
}

// The climb stops at the owner or at the first customer without the parent's right. If 9 is under
// 5 and 5 under 1, objects of 1 are offered to 9 only when both 9 and 5 have that right; the
// rights of 1 are not asked. For its own objects a customer needs the own right instead.
bool Catalog::offers(std::uint32_t customerId, ObjectKind kind, std::uint32_t ownerId) const {
    Customer const* const last = findUpwards(
        customerId, [&](Customer const& each) { return each.id == ownerId || !(each.rights & parentRight(kind)); });
    return last && last->id == ownerId && (ownerId != customerId || (last->rights & ownRight(kind)));
}

// No right is asked for a sub-customer's objects. Excluding equal ids keeps a customer without the
// own right from reaching its own objects this way.
bool Catalog::reaches(std::uint32_t customerId, ObjectKind kind, std::uint32_t ownerId) const {
    return offers(customerId, kind, ownerId) || (ownerId != customerId && isAtOrBelow(ownerId, customerId));
}

std::int32_t Catalog::utcOffset(std::uint32_t customerId) const {
    Customer const* const source =
        findUpwards(customerId, [](Customer const& each) { return each.timeZone != kParentTimeZone; });
    // The cast turns a wrapped unsigned value back into a negative offset: 4294963696 becomes
    // -3600. If nobody up the chain sets a zone, the offset is 0.
    return source ? static_cast<std::int32_t>(source->timeZone) : 0;
}

void Catalog::readCustomers(Database& database) {
    Rows rows = database.query(
        "SELECT id, parent_id, login, public_id, level, rights, time_zone, disabled, backup_allowed FROM customers");
    for (Customer c;
         rows.next(c.id, c.parentId, c.login, c.publicId, c.level, c.rights, c.timeZone, c.isDisabled, c.mayBackUp);)
        customers_[c.id] = c;
}

void Catalog::readRouters(Database& database) {
    Rows rows = database.query(
        "SELECT id, owner_id, address, secret, log_events, disabled, use_coa & ?, coa_port, time_zone FROM routers",
        kUsesCoa);
    std::uint32_t zone = 0;
    for (Router r;
         rows.next(r.id, r.ownerId, r.address, r.secret, r.logEvents, r.isDisabled, r.takesCoa, r.coaPort, zone);) {
        r.utcOffset = zone == kParentTimeZone ? utcOffset(r.ownerId) : static_cast<std::int32_t>(zone);
        routerIdsByAddress_[r.address] = r.id;
        routers_[r.id] = r;
    }
}

void Catalog::readProfiles(Database& database) {
    // A stored validity of 0 sets no end, hence `kNever`.
    Rows profiles = database.query("SELECT id, owner_id, iif(validity, validity, ?), starts_at FROM profiles", kNever);
    for (Profile p; profiles.next(p.id, p.ownerId, p.validity, p.startsAt);)
        profiles_[p.id] = p;

    // The order matters: `Limits::merge` keeps the first text that is set, so parts with a lower
    // id take precedence.
    Rows parts = database.query(
        "SELECT profile_id, weekdays, from_time, till_time, limitation_id, download, upload, transfer, uptime, "
        "rate_limit, group_name, ip_pool, address_list "
        "FROM profile_parts JOIN limitations ON limitations.id = limitation_id ORDER BY profile_parts.id");
    std::uint32_t profileId = 0;
    std::string rate;
    Profile::Part part;
    // These names refer into `part`, so reading a row fills it in place; only the rate arrives as
    // text and is converted before the copy.
    auto& [period, limitationId, limits] = part;
    while (parts.next(profileId, period.weekdays, period.from, period.till, limitationId, limits.download,
                      limits.upload, limits.transfer, limits.uptime, rate, limits.groupName, limits.ipPool,
                      limits.addressList)) {
        limits.rate = RateLimit(rate);
        profiles_[profileId].parts.push_back(part);
    }
}

}  // namespace varnel::db
