#include "platform/dbservice/accounting/Sessions.h"

#include <algorithm>

#include "platform/dbservice/Service.h"

namespace varnel::db {
namespace {

constexpr int kMissedUpdates = 3;
/// No router goes on repeating a start for this long, so one that comes later belongs to a new session with an old id.
constexpr Time kIdReuseAfter = kDay;

struct Session {
    std::uint32_t id = 0;
    bool isOpen = true;
    std::uint32_t status = 0;
    Time from = 0;
    Usage totals;
    Time lastHeard = 0;
    Time updateInterval = 0;
    bool isSuperseded = false;
};

/// FNV-1a. The index holds this in place of the router's id for a session, which keeps it a third of the size.
std::int32_t hashOf(std::string_view acctId) {
    std::uint32_t hash = 2166136261;
    for (char const c : acctId)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619;
    return static_cast<std::int32_t>(hash);
}

/// Whether a report with the id of a known session is about a new one.
bool startsAnother(Database& database, Session const& known, Router const& router, SessionReport const& report) {
    if (report.status != sessionStatus::start || known.isOpen || report.time < known.lastHeard)
        return false;
    if (known.isSuperseded || report.time >= known.lastHeard + kIdReuseAfter)
        return true;
    Time const restart = database.number("SELECT restarted FROM routers WHERE id = ?", router.id);
    return known.lastHeard < restart && restart <= report.time;
}

std::optional<Session> find(Database& database, Account const& account, Router const& router, Station const& station,
                            SessionReport const& report) {
    Session s;
    Rows rows = database.query(
        "SELECT id, active, status, from_time, download, upload, uptime, last_heard, update_interval, superseded "
        "FROM sessions WHERE user_id = ? AND owner_id = ? AND acct_hash = ? AND acct_id = ? AND router_id = ? "
        "ORDER BY id DESC",
        account.id, account.ownerId, hashOf(station.acctId), station.acctId, router.id);
    if (!rows.next(s.id, s.isOpen, s.status, s.from, s.totals.download, s.totals.upload, s.totals.uptime, s.lastHeard,
                   s.updateInterval, s.isSuperseded))
        return std::nullopt;
    return startsAnother(database, s, router, report) ? std::nullopt : std::optional(s);
}

/// A session that has no record, with whatever has been counted for it under one that was removed.
Session begin(Database& database, Account const& account, Router const& router, Station const& station,
              SessionReport const& report) {
    Session s{.from = std::max<Time>(report.time - static_cast<Time>(report.totals.uptime), 0),
              .lastHeard = report.time};
    if (report.status != sessionStatus::start) {
        Rows counted = database.query(
            "DELETE FROM removed_sessions WHERE user_id = ? AND router_id = ? AND acct_id = ? "
            "RETURNING download, upload, uptime",
            account.id, router.id, station.acctId);
        counted.next(s.totals.download, s.totals.upload, s.totals.uptime);
    }
    return s;
}

/// Returns what the report adds to the session's counters.
Usage apply(Session& session, SessionReport const& report) {
    Usage added;
    for (auto const counter : {&Usage::download, &Usage::upload, &Usage::uptime}) {
        added.*counter = report.totals.*counter - std::min(report.totals.*counter, session.totals.*counter);
        session.totals.*counter += added.*counter;
    }
    // A router may keep an interval of its own, longer than the one it was asked for.
    if (report.status == sessionStatus::interim && report.time > session.lastHeard)
        session.updateInterval = std::max(kInterimInterval, report.time - session.lastHeard);
    else if (report.status == sessionStatus::interim)
        session.updateInterval = std::max(kInterimInterval, session.updateInterval);
    session.lastHeard = std::max(session.lastHeard, report.time);
    session.status |= report.status;
    session.isOpen = session.isOpen && report.status != sessionStatus::stop;
    return added;
}

Time tillOf(Session const& session) {
    return std::min(session.from + static_cast<Time>(session.totals.uptime), Time{kUnknown} - 1);
}

void insert(Database& database, Session const& s, Account const& account, Router const& router, Station const& station,
            Time now) {
    RateLimit const rate = grantedRate(account.holdings.accessAt(now, router.utcOffset).value_or(Limits{}));
    database.run(
        "INSERT INTO sessions (user_id, owner_id, user_name, router_id, router_address, acct_id, acct_hash, "
        "user_address, nas_port, nas_port_id, rate_limit, active, status, from_time, till_time, download, upload, "
        "uptime, last_heard, update_interval) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        account.id, account.ownerId, account.name, router.id, router.address, station.acctId, hashOf(station.acctId),
        station.address, station.nasPort, station.nasPortId, rate.toString(), s.isOpen, s.status, s.from, tillOf(s),
        s.totals.download, s.totals.upload, s.totals.uptime, s.lastHeard, s.updateInterval);
}

void update(Database& database, Session const& s, Station const& station, bool wasOpen) {
    static std::string const changes =
        "UPDATE sessions SET status = ?1, till_time = ?2, download = ?3, upload = ?4, uptime = ?5, last_heard = ?6, "
        "update_interval = ?7, user_address = iif(?8, ?8, user_address)";
    // Naming the column "active" at all makes SQLite rewrite the indexes of open sessions. A close numbers itself for
    // the sorted copy, which spares a trigger a second write of the row.
    static std::string const keeping = changes + " WHERE id = ?9";
    static std::string const closing =
        changes + ", active = 0, closed_change = (SELECT number FROM next_closed_change) WHERE id = ?9";
    database.run(wasOpen && !s.isOpen ? closing : keeping, s.status, tillOf(s), s.totals.download, s.totals.upload,
                 s.totals.uptime, s.lastHeard, s.updateInterval, station.address, s.id);
}

}  // namespace

void recordSession(Service& service, Account& account, Router const& router, Station const& station,
                   SessionReport const& report) {
    Database& database = service.database();
    Time const now = service.now();
    std::optional<Session> const stored = find(database, account, router, station, report);
    Session const before = stored ? *stored : begin(database, account, router, station, report);

    Session session = before;
    Usage const added = apply(session, report);
    if (stored)
        update(database, session, station, before.isOpen);
    else
        insert(database, session, account, router, station, now);

    account.holdings.charge(added, before.lastHeard, report.time, router.utcOffset);
    if (!stored || added != Usage{})
        account.saveUse(database, added, station.address, station.callerId);

    // Most reports change nothing but counters. A new session may need orders when its period ends.
    bool const isRoutine = !account.needsReview(now) && !account.holdings.hasReachedALimit() && !account.isDisabled &&
                           account.holdings.accessAt(now, router.utcOffset) && (stored || !router.takesCoa);
    if (isRoutine)
        return;
    service.accounts().settle(account);

    // Closed here, but still running on the router: its limits hold all the same.
    bool const isStillRunning = !session.isOpen && !(session.status & sessionStatus::stop) && added != Usage{};
    if (isStillRunning && (account.isDisabled || !account.holdings.accessAt(now, router.utcOffset))) {
        SessionKey key{session.id, router.id, std::string(station.userName), std::string(station.acctId),
                       station.address};
        service.accounts().tellRouter(std::move(key), std::nullopt);
    }
}

std::optional<std::uint32_t> findRenamedUser(Database& database, Router const& router, Station const& station) {
    std::uint32_t userId = 0;
    Rows rows = database.query(
        "SELECT user_id FROM sessions INDEXED BY renamed_sessions "
        "WHERE former_name = ? AND router_id = ? AND acct_id = ? AND NOT superseded",
        station.userName, router.id, station.acctId);
    return rows.next(userId) ? std::optional(userId) : std::nullopt;
}

std::uint32_t countOpenSessions(Database& database, std::uint32_t userId) {
    return static_cast<std::uint32_t>(database.number(
        "SELECT count(*) FROM sessions INDEXED BY open_sessions_by_user WHERE user_id = ? AND active", userId));
}

void closeSession(Database& database, std::uint32_t sessionId) {
    database.run("UPDATE sessions SET active = 0, status = status | ? WHERE id = ? AND active",
                 sessionStatus::closeForced, sessionId);
}

void closeSessionsOfRouter(Database& database, std::uint32_t routerId, Time moment) {
    database.run("UPDATE routers SET restarted = max(restarted, ?) WHERE id = ?", moment, routerId);
    database.run(
        "UPDATE sessions SET active = 0, status = status | ?, superseded = 1 "
        "WHERE active AND router_id = ? AND from_time <= ?",
        sessionStatus::closeForced, routerId, moment);
}

void closeSilentSessions(Database& database, Time now, Time listeningSince) {
    database.run(
        "UPDATE sessions SET active = 0, status = status | ? "
        "WHERE active AND update_interval > 0 AND max(last_heard, ?) + ? * update_interval < ?",
        sessionStatus::closeForced, listeningSince, kMissedUpdates, now);
}

}  // namespace varnel::db
