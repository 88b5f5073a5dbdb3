/*
 * Loads a user with the profiles it holds, brings them up to the present and writes back what
 * differs. An account keeps two versions: the stored one, as last read or saved, and `holdings`,
 * which callers change; `save` compares them and then makes them equal. Lookup by id reads the
 * profile rows, while lookup by name can make do with the summary in the user's row. Usage for
 * each limitation is kept in that row as text.
 */
#include "platform/dbservice/accounting/Account.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/dbservice/storage/Database.h"

namespace varnel::db {
namespace {

// The first placeholder stands in the column list, so `kNever` is bound ahead of the condition's
// value. The columns must keep the order in which `read` takes them.
std::string selectUser(std::string_view condition) {
    return "SELECT id, owner_id, name, password, caller_id, address, shared_users, disabled, ifnull(review_at, ?), "
           "user_profile_id, profile_id, profile_start, profile_end, queued_time, till_time, usage FROM users WHERE " +
           std::string(condition);
}

void saveProfile(Database& database, UserProfile const& held, UserProfile const& stored) {
    if (held.state != stored.state || held.end != stored.end || held.timeKept != stored.timeKept) {
        database.run("UPDATE user_profiles SET state = ?, activated = ?, end_time = ?, time_kept = ? WHERE id = ?",
                     held.state, held.activated, held.end, held.timeKept, held.id);
    }
}

/// A line for each limitation of a profile that is not over: user profile, limitation, download, upload, uptime.
std::string writeUsage(std::vector<UserProfile> const& profiles) {
    std::string text;
    for (UserProfile const& held : profiles) {
        // Relies on the order of the states: `used` and those above it are over.
        if (held.state >= profileState::used)
            continue;
        for (auto const& [limitationId, used] : held.usage)
            text += fmt::format("{} {} {} {} {}\n", held.id, limitationId, used.download, used.upload, used.uptime);
    }
    return text;
}

// Takes the text of `writeUsage` apart: "7 3 1000 200 60" gives limitation 3 of user profile 7 a
// download of 1000, an upload of 200 and an uptime of 60.
void readUsage(std::string_view text, std::vector<UserProfile>& profiles) {
    for (char const* at = text.begin(); at != text.end();) {
        std::array<std::uint64_t, 5> numbers{};
        for (std::uint64_t& number : numbers) {
            at = std::from_chars(at, text.end(), number).ptr;
            // Steps over one space or newline, but not past the end. It also moves on when no
            // digit was found, so the loop ends on any text.
            at += at != text.end();
        }
        auto const [userProfileId, limitationId, download, upload, uptime] = numbers;
        // Usage of a profile that was not loaded is skipped, and is gone from the text at the next
        // write.
        if (auto const held = std::ranges::find(profiles, userProfileId, &UserProfile::id); held != profiles.end())
            held->usage[static_cast<std::uint32_t>(limitationId)] = {download, upload, uptime};
    }
}

}  // namespace

std::optional<Account> Account::byId(Database& database, CatalogPtr catalog, Time now, std::uint32_t userId) {
    static std::string const sql = selectUser("id = ?");
    return read(database, std::move(catalog), now, database.query(sql, kNever, userId), false);
}

std::optional<Account> Account::byName(Database& database, CatalogPtr catalog, Time now, std::string_view name) {
    static std::string const sql = selectUser("name = ?");
    return read(database, std::move(catalog), now, database.query(sql, kNever, name), true);
}

std::optional<Account> Account::read(Database& database, CatalogPtr catalog, Time now, Rows user, bool trustsSummary) {
    Account a;
    Summary& s = a.storedSummary_;
    if (!user.next(a.id, a.ownerId, a.name, a.password, a.callerId, a.address, a.sharedUsers, a.isDisabled,
                   a.storedReview_, s.userProfileId, s.profileId, s.start, s.end, s.queuedTime, s.tillTime,
                   a.storedUsage_))
        return std::nullopt;

    a.catalog_ = std::move(catalog);
    // A queued time means that profiles wait in line, which the summary does not list, so the rows
    // are needed.
    if (trustsSummary && s.queuedTime == 0)
        a.takeProfileFromSummary();
    else
        a.readProfiles(database);
    // Needs the profiles in place, since it adds the usage to them.
    readUsage(a.storedUsage_, a.storedProfiles_);
    // The holdings get a copy, so that what `advance` changes shows up against the stored
    // profiles. With a review due at 500 and the time at 800 the last value is 500; with one due
    // at 900 it is 800.
    a.holdings = {a.storedProfiles_, a.catalog_->utcOffset(a.ownerId), std::min(a.storedReview_, now)};
    a.holdings.advance(now);
    return a;
}

void Account::readProfiles(Database& database) {
    Rows rows = database.query(
        "SELECT id, profile_id, state, added, valid_until, activated, end_time, time_kept "
        "FROM user_profiles WHERE user_id = ? AND state < ?",
        id, profileState::used);
    std::uint32_t profileId = 0;
    for (UserProfile held; rows.next(held.id, profileId, held.state, held.added, held.validUntil, held.activated,
                                     held.end, held.timeKept);) {
        held.profile = catalog_->profile(profileId);
        // Profiles that the catalog does not know are left out, so those kept have a profile to
        // point to.
        if (held.profile)
            storedProfiles_.push_back(held);
    }
    // The query promises no order. A fixed one keeps the usage text the same from one reading to
    // the next, and `save` from writing it needlessly.
    std::ranges::sort(storedProfiles_, {}, &UserProfile::id);
}

/// With no profile in line, the summary says all that matters of the active one.
void Account::takeProfileFromSummary() {
    if (Profile const* const profile = catalog_->profile(storedSummary_.profileId)) {
        storedProfiles_.push_back({.id = storedSummary_.userProfileId,
                                   .profile = profile,
                                   .state = profileState::active,
                                   .activated = storedSummary_.start,
                                   .end = storedSummary_.end});
    }
}

bool Account::needsReview(Time now) const {
    // Compares states alone, so added usage does not by itself call for a review.
    return storedReview_ <= now ||
           !std::ranges::equal(holdings.profiles, storedProfiles_, {}, &UserProfile::state, &UserProfile::state);
}

void Account::save(Database& database, Time reviewBy) {
    // Pairs the two lists by position, so the holdings must keep the same profiles in the same
    // order.
    for (std::size_t i = 0; i < storedProfiles_.size(); ++i)
        saveProfile(database, holdings.profiles[i], storedProfiles_[i]);

    if (std::string usage = writeUsage(holdings.profiles); usage != storedUsage_) {
        database.run("UPDATE users SET usage = ? WHERE id = ?", usage, id);
        storedUsage_ = std::move(usage);
    }

    Summary const s = holdings.summary();
    // An event at 900 and a `reviewBy` of 700 give 700.
    Time const review = std::min(holdings.nextEvent(), reviewBy);
    if (s != storedSummary_ || review != storedReview_) {
        // `kNever` is stored as null, which `selectUser` turns back, and which a search for due
        // reviews does not match.
        database.run(
            "UPDATE users SET review_at = nullif(?, ?), user_profile_id = ?, profile_id = ?, profile_start = ?, "
            "profile_end = ?, queued_time = ?, till_time = ? WHERE id = ?",
            review, kNever, s.userProfileId, s.profileId, s.start, s.end, s.queuedTime, s.tillTime, id);
    }
    // From here on the stored version is what was just written, so saving again without a change
    // writes nothing.
    storedProfiles_ = holdings.profiles;
    storedSummary_ = s;
    storedReview_ = review;
}

void Account::saveUse(Database& database, Usage const& added, std::uint32_t lastAddress, std::string_view lastMac) {
    // Remembered as stored, so that a later `save` does not write the same text again.
    storedUsage_ = writeUsage(holdings.profiles);
    // The byte counters stop at `kMaxBytes`. An address of 0 or an empty MAC leaves the last known
    // one in place.
    database.run(
        "UPDATE users SET download_used = min(download_used + ?1, ?4), upload_used = min(upload_used + ?2, ?4), "
        "uptime_used = uptime_used + ?3, last_address = iif(?5, ?5, last_address), "
        "last_mac = iif(?6 != '', ?6, last_mac), usage = ?7 WHERE id = ?8",
        added.download, added.upload, added.uptime, Usage::kMaxBytes, lastAddress, lastMac, storedUsage_, id);
}

}  // namespace varnel::db
