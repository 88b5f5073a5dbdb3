#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbservice/accounting/Holdings.h"

namespace varnel::db {

class Rows;

/// What decides a user's access, read from the database and brought up to the present.
class Account {
public:
    using CatalogPtr = std::shared_ptr<Catalog const>;

    static std::optional<Account> byId(Database& database, CatalogPtr catalog, Time now, std::uint32_t userId);
    /// Trusts the summary in the user's record, so a change to its user profiles must have been saved through `byId`.
    static std::optional<Account> byName(Database& database, CatalogPtr catalog, Time now, std::string_view name);

    /// Whether the holdings differ from what is stored.
    bool hasChanged() const { return holdings.profiles != storedProfiles_; }

    /// Whether a profile has started, ended or expired since then, or the account's review is due.
    bool needsReview(Time now) const;

    /// Writes what has changed. The account comes up for review at its next event, or at `reviewBy` if that is sooner.
    void save(Database& database, Time reviewBy);
    /// Adds to the user's counters, notes where it was seen, and writes the holdings' usage, but nothing else of them.
    void saveUse(Database& database, Usage const& added, std::uint32_t lastAddress, std::string_view lastMac);

    std::uint32_t id = 0;
    std::uint32_t ownerId = 0;
    std::string name;
    std::string password;
    std::string callerId;
    std::uint32_t address = 0;
    std::uint32_t sharedUsers = 1;
    bool isDisabled = false;
    Holdings holdings;

private:
    static std::optional<Account> read(Database& database, CatalogPtr catalog, Time now, Rows user, bool trustsSummary);
    void readProfiles(Database& database);
    void takeProfileFromSummary();

    CatalogPtr catalog_;  ///< The holdings point into it.
    std::vector<UserProfile> storedProfiles_;
    std::string storedUsage_;
    Summary storedSummary_;
    Time storedReview_ = kNever;
};

}  // namespace varnel::db
