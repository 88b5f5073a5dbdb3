#include "platform/dbservice/accounting/Account.h"

#include <algorithm>

#include "platform/dbservice/storage/Database.h"

namespace varnel::db {
namespace {

std::string selectUser(std::string_view condition) {
    return "SELECT id, owner_id, name, password, caller_id, address, shared_users, disabled, ifnull(review_at, ?), "
           "user_profile_id, profile_id, profile_start, profile_end, queued_time, till_time FROM users WHERE " +
           std::string(condition);
}

void saveProfile(Database& database, UserProfile const& held, UserProfile const& stored) {
    if (held.state != stored.state || held.end != stored.end || held.timeKept != stored.timeKept) {
        database.run("UPDATE user_profiles SET state = ?, activated = ?, end_time = ?, time_kept = ? WHERE id = ?",
                     held.state, held.activated, held.end, held.timeKept, held.id);
    }
    if (held.usage == stored.usage)
        return;
    for (auto const& [limitationId, used] : held.usage) {
        database.run(
            "INSERT INTO usage VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT DO UPDATE SET download = ?3, upload = ?4, uptime = ?5",
            held.id, limitationId, used.download, used.upload, used.uptime);
    }
}

}  // namespace

std::optional<Account> Account::byId(Database& database, CatalogPtr catalog, Time now, std::uint32_t userId) {
    static std::string const sql = selectUser("id = ?");
    return read(database, std::move(catalog), now, database.query(sql, kNever, userId));
}

std::optional<Account> Account::byName(Database& database, CatalogPtr catalog, Time now, std::string_view name) {
    static std::string const sql = selectUser("name = ?");
    return read(database, std::move(catalog), now, database.query(sql, kNever, name));
}

std::optional<Account> Account::read(Database& database, CatalogPtr catalog, Time now, Rows user) {
    Account a;
    Summary& s = a.storedSummary_;
    if (!user.next(a.id, a.ownerId, a.name, a.password, a.callerId, a.address, a.sharedUsers, a.isDisabled,
                   a.storedReview_, s.userProfileId, s.profileId, s.start, s.end, s.queuedTime, s.tillTime))
        return std::nullopt;

    a.catalog_ = std::move(catalog);
    a.readProfiles(database);
    a.holdings = {a.storedProfiles_, a.catalog_->utcOffset(a.ownerId), std::min(a.storedReview_, now)};
    a.holdings.advance(now);
    return a;
}

void Account::readProfiles(Database& database) {
    Rows rows = database.query(
        "SELECT id, profile_id, state, added, valid_until, activated, end_time, time_kept, "
        "limitation_id, download, upload, uptime "
        "FROM user_profiles LEFT JOIN usage ON user_profile_id = id WHERE user_id = ? AND state < ?",
        id, profileState::used);
    UserProfile held;
    std::uint32_t profileId = 0;
    std::uint32_t limitationId = 0;
    for (Usage used; rows.next(held.id, profileId, held.state, held.added, held.validUntil, held.activated, held.end,
                               held.timeKept, limitationId, used.download, used.upload, used.uptime);) {
        held.profile = catalog_->profile(profileId);
        if (!held.profile)
            continue;
        if (storedProfiles_.empty() || storedProfiles_.back().id != held.id)
            storedProfiles_.push_back(held);
        if (limitationId != 0)
            storedProfiles_.back().usage[limitationId] = used;
    }
    std::ranges::sort(storedProfiles_, {}, &UserProfile::id);
}

void Account::save(Database& database, Time reviewBy) {
    for (std::size_t i = 0; i < storedProfiles_.size(); ++i)
        saveProfile(database, holdings.profiles[i], storedProfiles_[i]);

    Summary const s = holdings.summary();
    Time const review = std::min(holdings.nextEvent(), reviewBy);
    if (s != storedSummary_ || review != storedReview_) {
        database.run(
            "UPDATE users SET review_at = nullif(?, ?), user_profile_id = ?, profile_id = ?, profile_start = ?, "
            "profile_end = ?, queued_time = ?, till_time = ? WHERE id = ?",
            review, kNever, s.userProfileId, s.profileId, s.start, s.end, s.queuedTime, s.tillTime, id);
    }
    storedProfiles_ = holdings.profiles;
    storedSummary_ = s;
    storedReview_ = review;
}

}  // namespace varnel::db
