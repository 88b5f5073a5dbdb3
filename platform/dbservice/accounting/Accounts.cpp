/*
 * Carries changes in an account over to its open sessions. `settle` is the centre: it advances the
 * holdings, holds each session against them, has routers change or end those that no longer fit,
 * and saves the account with its next review. The two methods that follow a wider change only mark
 * users as due and ask for a tick, and `reviewSome` settles due users in batches. Word to a router
 * waits until the main store is on disk.
 */
#include "platform/dbservice/accounting/Accounts.h"

#include <algorithm>
#include <vector>

#include "platform/dbservice/Service.h"

namespace varnel::db {
namespace {

/// Few enough that packets do not wait for them.
constexpr std::size_t kReviewsAtOnce = 100;

struct OpenSession {
    SessionKey key;
    std::string rate;
};

// Collects the rows first, so that `settle` can update sessions while it goes through them. A
// former name takes precedence in the key. SQLite refuses the query if the named index does not
// exist.
std::vector<OpenSession> openSessionsOf(Database& database, std::uint32_t userId) {
    std::vector<OpenSession> sessions;
    Rows rows = database.query(
        "SELECT id, router_id, ifnull(former_name, user_name), acct_id, user_address, rate_limit "
        "FROM sessions INDEXED BY open_sessions_by_user WHERE user_id = ? AND active",
        userId);
    for (OpenSession s; rows.next(s.key.id, s.key.routerId, s.key.userName, s.key.acctId, s.key.userAddress, s.rate);)
        sessions.push_back(s);
    return sessions;
}

}  // namespace

// Takes over only the rate limit and the minimum rate, so no other part of the limits can make two
// rates differ in `settle`.
RateLimit grantedRate(Limits const& limits) {
    RateLimit granted;
    granted.setRateLimit(limits.rate.getRateLimit().rx, limits.rate.getRateLimit().tx);
    granted.setMinRate(limits.rate.getMinRate().rx, limits.rate.getMinRate().tx);
    return granted;
}

std::optional<Account> Accounts::find(std::uint32_t userId) {
    return Account::byId(service_.database(), service_.catalog(), service_.now(), userId);
}

std::optional<Account> Accounts::find(std::string_view name) {
    return Account::byName(service_.database(), service_.catalog(), service_.now(), name);
}

void Accounts::settle(Account& account) {
    Database& database = service_.database();
    auto const catalog = service_.catalog();
    Time const now = service_.now();
    account.holdings.advance(now);

    Time reviewBy = kNever;
    for (auto const& [session, rate] : openSessionsOf(database, account.id)) {
        Router const* const router = catalog->router(session.routerId);
        // Such a session is left as it is, and does not bring the review forward either.
        if (!router || !router->takesCoa)
            continue;
        std::optional<Limits> const access = account.holdings.accessAt(now, router->utcOffset);
        if (!access || account.isDisabled) {
            // No rate means that the session is to end.
            tellRouter(session, std::nullopt);
            continue;
        }
        // Compared as text with what the session was last given, so a router hears only of a real
        // change.
        if (RateLimit const granted = grantedRate(*access); granted.toString() != rate) {
            database.run("UPDATE sessions SET rate_limit = ? WHERE id = ?", granted.toString(), session.id);
            tellRouter(session, granted);
        }
        // The earliest change among the sessions counts: at 1000, changes 600 and 300 seconds away
        // give 1300. This relies on a profile being active whenever `accessAt` gives limits.
        reviewBy = std::min(reviewBy, now + account.holdings.active()->profile->untilChange(now + router->utcOffset));
    }
    account.save(database, reviewBy);
}

void Accounts::settle(std::uint32_t userId) {
    if (auto account = find(userId))
        settle(*account);
}

std::uint32_t Accounts::giveProfile(std::uint32_t userId, std::uint32_t profileId, std::uint32_t purchaseId,
                                    std::uint32_t price) {
    Database& database = service_.database();
    database.run(
        "INSERT INTO user_profiles (user_id, profile_id, purchase_id, price, valid_until, added) "
        "VALUES (?, ?, nullif(?, ?), ?, 0, ?)",
        userId, profileId, purchaseId, kNoId, price, service_.now());
    // Read before anything else can insert a row.
    std::uint32_t const id = database.lastInsertedId();
    // Finds the account by id and so reads the new row, which the user's summary does not know of
    // until this has saved it.
    settle(userId);
    return id;
}

Status Accounts::activate(std::uint32_t userId, std::uint32_t userProfileId) {
    auto account = find(userId);
    // The account is a local copy, so a refusal leaves the database as it was.
    if (!account || !account->holdings.activate(userProfileId, service_.now()))
        return {error::invalidRequest, "only a waiting or paused profile of this user can be activated"};
    settle(*account);
    return {};
}

void Accounts::resetCounters(std::uint32_t userId) {
    service_.database().run(
        "UPDATE users SET uptime_used = 0, download_used = 0, upload_used = 0, usage = '' WHERE id = ?", userId);
    // Reads the account again after the update; one loaded earlier would write its old usage back.
    settle(userId);
}

// Without a session id all open sessions of the user are meant. The result counts the sessions
// passed on, not those that ended.
std::size_t Accounts::disconnect(std::uint32_t userId, std::optional<std::uint32_t> sessionId, Heard const& heard) {
    std::size_t told = 0;
    for (OpenSession const& session : openSessionsOf(service_.database(), userId)) {
        if (!sessionId || session.key.id == sessionId) {
            tellRouter(session.key, std::nullopt, heard);
            ++told;
        }
    }
    return told;
}

// Waiting for the disk keeps a router from acting on a change that is then lost. If the store
// fails or no `control_` is set, `heard` learns that the router was not asked.
void Accounts::tellRouter(SessionKey session, std::optional<RateLimit> newRate, Heard heard) {
    service_.mainStore().whenDurable(
        [this, session = std::move(session), newRate, heard = std::move(heard)](Status const& status) {
            if (status.ok() && control_)
                control_(session, newRate, heard);
            else if (heard)
                heard(routerAnswer::notAsked);
        });
}

void Accounts::reviewOnlineUsers() {
    // SQLite's `min` gives null if either value is null, hence the `ifnull`. At 800, a review at
    // 900 moves to 800 and one at 500 stays, since `Account::read` starts from the earlier time.
    service_.database().run(
        "UPDATE users SET review_at = min(ifnull(review_at, ?1), ?1) "
        "WHERE id IN (SELECT user_id FROM sessions WHERE active)",
        service_.now());
    service_.requestTick();
}

void Accounts::reviewHoldersOf(std::uint32_t profileId) {
    // The plus sign keeps SQLite from using an index on `state` for this condition.
    service_.database().run(
        "UPDATE users SET review_at = min(ifnull(review_at, ?1), ?1) "
        "WHERE id IN (SELECT user_id FROM user_profiles WHERE profile_id = ?2 AND +state < ?3)",
        service_.now(), profileId, profileState::used);
    service_.requestTick();
}

bool Accounts::reviewSome() {
    std::vector<std::uint32_t> due;
    Rows rows =
        service_.database().query("SELECT id FROM users WHERE review_at <= ? LIMIT ?", service_.now(), kReviewsAtOnce);
    // The ids are gathered first, because `settle` changes the very column that the query
    // searches.
    for (std::uint32_t id = 0; rows.next(id);)
        due.push_back(id);
    for (std::uint32_t const id : due)
        settle(id);
    // A full batch says that more may be due; with exactly 100 the next call finds none.
    return due.size() == kReviewsAtOnce;
}

}  // namespace varnel::db
