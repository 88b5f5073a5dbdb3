#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dbservice/accounting/Limits.h"
#include "platform/dbservice/accounting/Period.h"
#include "platform/message/RecordValues.h"

namespace varnel::db {

class Database;

struct Customer {
    std::uint32_t id = 0;
    std::uint32_t parentId = 0;
    std::string login;
    std::string publicId;
    std::uint32_t level = level::readOnly;
    std::uint64_t rights = 0;
    std::uint32_t timeZone = 0;
    bool isDisabled = false;
    bool mayBackUp = false;
};

struct Router {
    std::uint32_t id = 0;
    std::uint32_t ownerId = 0;
    std::uint32_t address = 0;
    std::string secret;
    std::uint32_t logEvents = 0;
    bool isDisabled = false;
    bool takesCoa = false;
    std::uint16_t coaPort = 0;
    std::int32_t utcOffset = 0;  ///< Its own, or the one it takes from its owner.
};

struct Profile {
    struct Part {
        Period period;
        std::uint32_t limitationId = 0;
        Limits limits;
    };

    std::uint32_t id = 0;
    std::uint32_t ownerId = 0;
    Time validity = kNever;
    std::uint32_t startsAt = profileStart::atFirstLogon;
    std::vector<Part> parts;

    /// The limits of the parts that hold at a local time, merged.
    Limits limitsAt(Time local) const;
    /// The seconds until other parts may hold; `kNever` if they never will.
    Time untilChange(Time local) const;
};

/// The few records that every request and packet needs: customers, routers, and profiles with their limits. A catalog
/// never changes once it is read, so any thread may hold one; a change to those records leads to a new catalog.
class Catalog {
public:
    Catalog() = default;
    explicit Catalog(Database& database);

    // Null when there is none.
    Customer const* customer(std::uint32_t id) const;
    Customer const* customerByLogin(std::string_view login) const;
    Customer const* customerByPublicId(std::string_view publicId) const;
    Customer const* firstOwner() const;
    Router const* router(std::uint32_t id) const;
    Router const* routerAt(std::uint32_t address) const;
    Profile const* profile(std::uint32_t id) const;

    std::map<std::uint32_t, Customer> const& customers() const { return customers_; }

    bool isAtOrBelow(std::uint32_t customerId, std::uint32_t ancestorId) const;
    /// Whether a customer has the use of `ownerId`'s objects: its own, or those handed down by the "parent's" right.
    bool offers(std::uint32_t customerId, ObjectKind kind, std::uint32_t ownerId) const;
    /// The same, or they are a sub-customer's.
    bool reaches(std::uint32_t customerId, ObjectKind kind, std::uint32_t ownerId) const;

    /// The customer's time zone, or the one it takes from above.
    std::int32_t utcOffset(std::uint32_t customerId) const;

private:
    void readCustomers(Database& database);
    void readRouters(Database& database);
    void readProfiles(Database& database);

    /// The first that `isWanted` among a customer and its ancestors.
    Customer const* findUpwards(std::uint32_t customerId, auto isWanted) const;
    Customer const* findCustomer(auto isWanted) const;

    std::map<std::uint32_t, Customer> customers_;
    std::unordered_map<std::uint32_t, Router> routers_;
    std::unordered_map<std::uint32_t, std::uint32_t> routerIdsByAddress_;
    std::unordered_map<std::uint32_t, Profile> profiles_;
};

}  // namespace varnel::db
