/*
 * Holds the SQL that lays out the main and the log database, and the code that makes such a file
 * or brings an older one up to date. A `Schema` joins a file's first tables to an ordered list of
 * steps, and `user_version` in the file tells how many of them it has had. `create` runs the
 * tables and then steps; `upgrade` asks `versionOf` first and runs the steps still to come. Both
 * rely on the sticky failure of `Database`: SQL runs without checks in between, and the first
 * failure stops what follows.
 */
#include "platform/dbservice/storage/Schema.h"

#include <fmt/core.h>

#include "platform/dbservice/storage/Database.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

// Columns that have a default here are kept by the service; the others' defaults are in the record descriptions.
constexpr char const* kMainTables = R"sql(
CREATE TABLE customers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent_id INTEGER NOT NULL REFERENCES customers,
    login TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, disabled INTEGER NOT NULL,
    level INTEGER NOT NULL, rights INTEGER NOT NULL, backup_allowed INTEGER NOT NULL,
    public_id TEXT NOT NULL, public_host TEXT NOT NULL, signup_allowed INTEGER NOT NULL,
    company TEXT NOT NULL, city TEXT NOT NULL, country TEXT NOT NULL, email TEXT NOT NULL,
    currency TEXT NOT NULL, time_zone INTEGER NOT NULL, use_parent_gateways INTEGER NOT NULL,
    an_allowed INTEGER NOT NULL, an_login_id TEXT NOT NULL, an_transaction_key TEXT NOT NULL,
    an_md5_value TEXT NOT NULL, an_title TEXT NOT NULL, an_test_gateway INTEGER NOT NULL,
    an_return_url TEXT NOT NULL, an_secure_response INTEGER NOT NULL,
    pp_allowed INTEGER NOT NULL, pp_business TEXT NOT NULL, pp_secure_response INTEGER NOT NULL,
    pp_accept_pending INTEGER NOT NULL, pp_return_url TEXT NOT NULL
) STRICT;
CREATE UNIQUE INDEX customers_by_public_id ON customers (public_id) WHERE public_id != '';

CREATE TABLE routers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers,
    name TEXT NOT NULL, address INTEGER NOT NULL UNIQUE, secret TEXT NOT NULL, disabled INTEGER NOT NULL,
    time_zone INTEGER NOT NULL, log_events INTEGER NOT NULL, use_coa INTEGER NOT NULL, coa_port INTEGER NOT NULL,
    restarted INTEGER NOT NULL DEFAULT 0,
    broken INTEGER NOT NULL DEFAULT 0, unknown INTEGER NOT NULL DEFAULT 0,
    authorizations INTEGER NOT NULL DEFAULT 0, authorization_failures INTEGER NOT NULL DEFAULT 0,
    accountings INTEGER NOT NULL DEFAULT 0, accounting_failures INTEGER NOT NULL DEFAULT 0,
    disconnect_acks INTEGER NOT NULL DEFAULT 0, disconnect_naks INTEGER NOT NULL DEFAULT 0,
    coa_acks INTEGER NOT NULL DEFAULT 0, coa_naks INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE limitations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers,
    name TEXT NOT NULL,
    download INTEGER NOT NULL, upload INTEGER NOT NULL, transfer INTEGER NOT NULL, uptime INTEGER NOT NULL,
    rate_limit TEXT NOT NULL, group_name TEXT NOT NULL, ip_pool TEXT NOT NULL, address_list TEXT NOT NULL,
    UNIQUE (owner_id, name)
) STRICT;

CREATE TABLE profiles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers,
    name TEXT NOT NULL, name_for_user TEXT NOT NULL,
    validity INTEGER NOT NULL, starts_at INTEGER NOT NULL, price INTEGER NOT NULL,
    UNIQUE (owner_id, name)
) STRICT;

CREATE TABLE profile_parts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    profile_id INTEGER NOT NULL REFERENCES profiles ON DELETE CASCADE,
    limitation_id INTEGER NOT NULL REFERENCES limitations,
    from_time INTEGER NOT NULL, till_time INTEGER NOT NULL, weekdays INTEGER NOT NULL
) STRICT;
CREATE INDEX parts_by_profile ON profile_parts (profile_id);

CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers,
    name TEXT NOT NULL UNIQUE, password TEXT NOT NULL, disabled INTEGER NOT NULL,
    caller_id TEXT NOT NULL, address INTEGER NOT NULL, shared_users INTEGER NOT NULL,
    -- A summary of the user's profiles, and when time alone will change it (NULL: never).
    review_at INTEGER, user_profile_id INTEGER NOT NULL DEFAULT 0, profile_id INTEGER NOT NULL DEFAULT 0,
    profile_start INTEGER NOT NULL DEFAULT 0, profile_end INTEGER NOT NULL DEFAULT 0,
    queued_time INTEGER NOT NULL DEFAULT 0, till_time INTEGER NOT NULL DEFAULT 0,
    uptime_used INTEGER NOT NULL DEFAULT 0, download_used INTEGER NOT NULL DEFAULT 0,
    upload_used INTEGER NOT NULL DEFAULT 0,
    -- What has been counted against each limitation. In a table of its own it would cost every packet another page.
    usage TEXT NOT NULL DEFAULT '',
    last_address INTEGER NOT NULL DEFAULT 0, last_mac TEXT NOT NULL DEFAULT '',
    first_name TEXT NOT NULL, last_name TEXT NOT NULL, phone TEXT NOT NULL, location TEXT NOT NULL,
    email TEXT NOT NULL, language TEXT NOT NULL, comment TEXT NOT NULL,
    wireless_psk TEXT NOT NULL, wireless_key TEXT NOT NULL, wireless_algorithm INTEGER NOT NULL
) STRICT;
CREATE INDEX users_by_name ON users (name COLLATE NOCASE);
CREATE INDEX users_to_review ON users (review_at) WHERE review_at IS NOT NULL;

CREATE TABLE purchases (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers ON DELETE CASCADE,
    user_id INTEGER REFERENCES users ON DELETE SET NULL,
    user_name TEXT NOT NULL, time INTEGER NOT NULL
) STRICT;
CREATE INDEX purchases_by_user ON purchases (user_id);

CREATE TABLE user_profiles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    profile_id INTEGER NOT NULL REFERENCES profiles,
    purchase_id INTEGER REFERENCES purchases ON DELETE SET NULL,
    price INTEGER NOT NULL, valid_until INTEGER NOT NULL,
    added INTEGER NOT NULL DEFAULT 0, activated INTEGER NOT NULL DEFAULT 0, state INTEGER NOT NULL DEFAULT 0,
    end_time INTEGER NOT NULL DEFAULT 0xfffffffe, time_kept INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX user_profiles_by_user ON user_profiles (user_id, state);
CREATE INDEX user_profiles_by_profile ON user_profiles (profile_id);
CREATE INDEX user_profiles_by_purchase ON user_profiles (purchase_id);

CREATE TABLE payments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers,
    user_id INTEGER REFERENCES users ON DELETE SET NULL,
    purchase_id INTEGER REFERENCES purchases ON DELETE SET NULL,
    user_name TEXT NOT NULL, start_time INTEGER NOT NULL, end_time INTEGER NOT NULL,
    price INTEGER NOT NULL, currency TEXT NOT NULL, method INTEGER NOT NULL, status INTEGER NOT NULL,
    result TEXT NOT NULL, transaction_key TEXT NOT NULL
) STRICT;
CREATE INDEX payments_by_user ON payments (user_id);
CREATE INDEX payments_by_purchase ON payments (purchase_id);
CREATE INDEX started_payments ON payments (start_time) WHERE status = 0;

-- What a gateway's callback needs beside its payment. It outlives the payment, so a transaction never pays twice.
CREATE TABLE checkouts (
    payment_key TEXT PRIMARY KEY,
    payment_id INTEGER UNIQUE REFERENCES payments ON DELETE SET NULL,
    merchant_id INTEGER NOT NULL, profile_id INTEGER NOT NULL,
    gateway INTEGER NOT NULL, transaction_id TEXT,
    UNIQUE (gateway, transaction_id)
) STRICT, WITHOUT ROWID;

-- The owner and the name are copies of the user's, so that a million sessions are sorted and filtered without a join.
CREATE TABLE sessions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    owner_id INTEGER NOT NULL DEFAULT 0, user_name TEXT NOT NULL DEFAULT '',
    active INTEGER NOT NULL, status INTEGER NOT NULL, from_time INTEGER NOT NULL, till_time INTEGER NOT NULL,
    uptime INTEGER NOT NULL, download INTEGER NOT NULL, upload INTEGER NOT NULL,
    user_address INTEGER NOT NULL, router_address INTEGER NOT NULL, nas_port INTEGER NOT NULL,
    nas_port_id TEXT NOT NULL,
    router_id INTEGER NOT NULL DEFAULT 0, acct_id TEXT NOT NULL DEFAULT '', acct_hash INTEGER NOT NULL DEFAULT 0,
    last_heard INTEGER NOT NULL DEFAULT 0, update_interval INTEGER NOT NULL DEFAULT 0,
    superseded INTEGER NOT NULL DEFAULT 0, rate_limit TEXT NOT NULL DEFAULT '',
    former_name TEXT
) STRICT;
CREATE INDEX sessions_by_user ON sessions (user_id, owner_id, acct_hash);
CREATE INDEX sessions_by_owner ON sessions (owner_id, till_time DESC);
CREATE INDEX open_sessions ON sessions (id) WHERE active;
-- Without the flag among its columns, SQLite would still look each session up.
CREATE INDEX open_sessions_by_user ON sessions (user_id, active) WHERE active;
CREATE INDEX open_sessions_by_owner ON sessions (owner_id) WHERE active;
-- A router goes on using the name that a session began with, also when its user is renamed.
CREATE INDEX renamed_sessions ON sessions (former_name) WHERE former_name IS NOT NULL;

-- Every page of sessions shows their total, and counting a million takes longer than all the rest of it.
CREATE TABLE session_counts (owner_id INTEGER PRIMARY KEY, records INTEGER NOT NULL) STRICT;
CREATE TRIGGER count_added AFTER INSERT ON sessions BEGIN
    INSERT INTO session_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER count_removed AFTER DELETE ON sessions BEGIN
    UPDATE session_counts SET records = records - 1 WHERE owner_id = old.owner_id;
END;
CREATE TRIGGER count_moved AFTER UPDATE OF owner_id ON sessions BEGIN
    UPDATE session_counts SET records = records - 1 WHERE owner_id = old.owner_id;
    INSERT INTO session_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;

-- The record of a running session may be removed. Its next update makes a new one, and must not count it all again.
CREATE TABLE removed_sessions (
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, router_id INTEGER NOT NULL, acct_id TEXT NOT NULL,
    download INTEGER NOT NULL, upload INTEGER NOT NULL, uptime INTEGER NOT NULL,
    PRIMARY KEY (user_id, router_id, acct_id)
) STRICT, WITHOUT ROWID;
-- Closed here, it still runs there until the router reports its stop (status 4) or restarts.
CREATE TRIGGER keep_counted AFTER DELETE ON sessions WHEN NOT (old.status & 4 OR old.superseded) BEGIN
    REPLACE INTO removed_sessions
    SELECT id, old.router_id, old.acct_id, old.download, old.upload, old.uptime FROM users WHERE id = old.user_id;
END;

CREATE TABLE time_traffic (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers,
    name TEXT NOT NULL,
    download INTEGER NOT NULL, upload INTEGER NOT NULL, transfer INTEGER NOT NULL, uptime INTEGER NOT NULL
) STRICT;

-- Nobody but the customer itself reaches these three, so they go with it.
CREATE TABLE templates (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers ON DELETE CASCADE,
    name TEXT NOT NULL, file_extension TEXT NOT NULL,
    header TEXT NOT NULL, row_text TEXT NOT NULL, page_break TEXT NOT NULL, footer TEXT NOT NULL,
    UNIQUE (owner_id, name)
) STRICT;

CREATE TABLE settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers ON DELETE CASCADE,
    name TEXT NOT NULL, value TEXT NOT NULL,
    UNIQUE (owner_id, name)
) STRICT;

CREATE TABLE styles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL REFERENCES customers ON DELETE CASCADE,
    name TEXT NOT NULL, value TEXT NOT NULL,
    UNIQUE (owner_id, name)
) STRICT;
)sql";

// `owner_id` has no REFERENCES here, unlike in the main tables: a foreign key of SQLite cannot
// reach into another file, and `customers` is in the main one. So removing a customer there leaves
// its entries here. `logs_by_owner` holds the row id beside each owner, as SQLite's indexes do, so
// one owner's entries can be read in the order of their ids without a sort. Only `create` runs
// this text. A change to it would not reach files that exist already, and belongs in a new step of
// `kLogSteps`.
constexpr char const* kLogTables = R"sql(
CREATE TABLE logs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_id INTEGER NOT NULL, time INTEGER NOT NULL, status INTEGER NOT NULL, user_name TEXT NOT NULL,
    user_address INTEGER NOT NULL, router_address INTEGER NOT NULL, nas_port INTEGER NOT NULL,
    nas_port_id TEXT NOT NULL, calling_station_id TEXT NOT NULL, acct_id TEXT NOT NULL, description TEXT NOT NULL
) STRICT;
CREATE INDEX logs_by_owner ON logs (owner_id);
)sql";

// Each step takes a database from one version to the next, in the transaction that sets the new version. A new database
// is made of the first version and every step, so that it is laid out just as one that was carried over.
constexpr char const* kMainSteps[] = {
    R"sql(
-- A closed session never changes again. So the many closed ones carry an index for every column that their pages are
-- sorted by, at the cost of one write each when the session closes, and accounting still changes only the open ones.
-- Each costs a close a page that is seldom in the cache, so the columns that no page shows have none.
CREATE INDEX closed_sessions_by_user_name ON sessions (user_name COLLATE NOCASE) WHERE NOT active;
CREATE INDEX closed_sessions_by_from_time ON sessions (from_time) WHERE NOT active;
CREATE INDEX closed_sessions_by_till_time ON sessions (till_time) WHERE NOT active;
CREATE INDEX closed_sessions_by_uptime ON sessions (uptime) WHERE NOT active;
CREATE INDEX closed_sessions_by_download ON sessions (download) WHERE NOT active;
CREATE INDEX closed_sessions_by_upload ON sessions (upload) WHERE NOT active;
CREATE INDEX closed_sessions_by_user_address ON sessions (user_address) WHERE NOT active;
-- A column of few values has long runs of ties, which stand in the order of their ids either way; the index of the
-- other direction serves a descending sort.
CREATE INDEX closed_sessions_by_status ON sessions (status) WHERE NOT active;
CREATE INDEX closed_sessions_by_status_down ON sessions (status, id DESC) WHERE NOT active;
CREATE INDEX closed_sessions_by_router ON sessions (router_address) WHERE NOT active;
CREATE INDEX closed_sessions_by_router_down ON sessions (router_address, id DESC) WHERE NOT active;
CREATE INDEX closed_sessions_by_nas_port ON sessions (nas_port) WHERE NOT active;
CREATE INDEX closed_sessions_by_nas_port_down ON sessions (nas_port, id DESC) WHERE NOT active;
CREATE INDEX closed_sessions_by_nas_port_id ON sessions (nas_port_id COLLATE NOCASE) WHERE NOT active;
CREATE INDEX closed_sessions_by_nas_port_id_down ON sessions (nas_port_id COLLATE NOCASE, id DESC) WHERE NOT active;

-- Kept like the sessions' count, in the transaction of the change.
CREATE TABLE user_counts (owner_id INTEGER PRIMARY KEY, records INTEGER NOT NULL) STRICT;
INSERT INTO user_counts SELECT owner_id, count(*) FROM users GROUP BY owner_id;
CREATE TRIGGER count_added_user AFTER INSERT ON users BEGIN
    INSERT INTO user_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER count_removed_user AFTER DELETE ON users BEGIN
    UPDATE user_counts SET records = records - 1 WHERE owner_id = old.owner_id;
END;
CREATE TRIGGER count_moved_user AFTER UPDATE OF owner_id ON users BEGIN
    UPDATE user_counts SET records = records - 1 WHERE owner_id = old.owner_id;
    INSERT INTO user_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;
)sql",
    R"sql(
-- A quick search looks for a piece of a name among hundreds of thousands; this finds the few names that hold its
-- longer runs, and the pattern is then tried on those alone.
CREATE VIRTUAL TABLE user_names USING fts5(name, content = 'users', content_rowid = 'id',
    tokenize = 'trigram case_sensitive 0');
INSERT INTO user_names (user_names) VALUES ('rebuild');
CREATE TRIGGER search_added AFTER INSERT ON users BEGIN
    INSERT INTO user_names (rowid, name) VALUES (new.id, new.name);
END;
CREATE TRIGGER search_removed AFTER DELETE ON users BEGIN
    INSERT INTO user_names (user_names, rowid, name) VALUES ('delete', old.id, old.name);
END;
CREATE TRIGGER search_renamed AFTER UPDATE OF name ON users BEGIN
    INSERT INTO user_names (user_names, rowid, name) VALUES ('delete', old.id, old.name);
    INSERT INTO user_names (rowid, name) VALUES (new.id, new.name);
END;
)sql",
    R"sql(
-- The pages of what is active show how many there are, also kept in the transaction of the change. A user counts once,
-- however many sessions it has open; the owner of a session is that of its user. Without the index named, SQLite would
-- look at every session that the user ever had.
CREATE TABLE open_session_counts (owner_id INTEGER PRIMARY KEY, records INTEGER NOT NULL) STRICT;
INSERT INTO open_session_counts SELECT owner_id, count(*) FROM sessions WHERE active GROUP BY owner_id;
CREATE TABLE active_user_counts (owner_id INTEGER PRIMARY KEY, records INTEGER NOT NULL) STRICT;
INSERT INTO active_user_counts SELECT owner_id, count(DISTINCT user_id) FROM sessions WHERE active GROUP BY owner_id;
CREATE TRIGGER count_opened AFTER INSERT ON sessions WHEN new.active BEGIN
    INSERT INTO open_session_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
    INSERT INTO active_user_counts SELECT new.owner_id, 1 WHERE NOT EXISTS (
        SELECT 1 FROM sessions INDEXED BY open_sessions_by_user
        WHERE user_id = new.user_id AND active AND owner_id = new.owner_id AND id != new.id
    ) ON CONFLICT DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER count_reopened AFTER UPDATE OF active ON sessions WHEN new.active AND NOT old.active BEGIN
    INSERT INTO open_session_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
    INSERT INTO active_user_counts SELECT new.owner_id, 1 WHERE NOT EXISTS (
        SELECT 1 FROM sessions INDEXED BY open_sessions_by_user
        WHERE user_id = new.user_id AND active AND owner_id = new.owner_id AND id != new.id
    ) ON CONFLICT DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER count_closed AFTER UPDATE OF active ON sessions WHEN old.active AND NOT new.active BEGIN
    UPDATE open_session_counts SET records = records - 1 WHERE owner_id = old.owner_id;
    UPDATE active_user_counts SET records = records - 1 WHERE owner_id = old.owner_id AND NOT EXISTS (
        SELECT 1 FROM sessions INDEXED BY open_sessions_by_user
        WHERE user_id = old.user_id AND active AND owner_id = old.owner_id);
END;
CREATE TRIGGER count_open_removed AFTER DELETE ON sessions WHEN old.active BEGIN
    UPDATE open_session_counts SET records = records - 1 WHERE owner_id = old.owner_id;
    UPDATE active_user_counts SET records = records - 1 WHERE owner_id = old.owner_id AND NOT EXISTS (
        SELECT 1 FROM sessions INDEXED BY open_sessions_by_user
        WHERE user_id = old.user_id AND active AND owner_id = old.owner_id);
END;
CREATE TRIGGER count_open_moved AFTER UPDATE OF owner_id ON sessions
WHEN old.active AND new.active AND new.owner_id != old.owner_id BEGIN
    UPDATE open_session_counts SET records = records - 1 WHERE owner_id = old.owner_id;
    INSERT INTO open_session_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
    UPDATE active_user_counts SET records = records - 1 WHERE owner_id = old.owner_id AND NOT EXISTS (
        SELECT 1 FROM sessions INDEXED BY open_sessions_by_user
        WHERE user_id = old.user_id AND active AND owner_id = old.owner_id);
    INSERT INTO active_user_counts SELECT new.owner_id, 1 WHERE NOT EXISTS (
        SELECT 1 FROM sessions INDEXED BY open_sessions_by_user
        WHERE user_id = new.user_id AND active AND owner_id = new.owner_id AND id != new.id
    ) ON CONFLICT DO UPDATE SET records = records + 1;
END;
)sql",
    R"sql(
-- The open sessions are few, but they lie all over the table, and a page sorted by a column read each of them from a
-- page of its own. Holding the columns that pages are sorted by, this is read instead, in one sweep. Each report of a
-- session rewrites its entry, in place. Without the flag among its columns, SQLite would still look each session up.
DROP INDEX open_sessions;
CREATE INDEX open_sessions ON sessions (id, active, owner_id, user_name, status, from_time, till_time, uptime, download,
    upload, user_address, router_address, nas_port, nas_port_id) WHERE active;
)sql",
    R"sql(
-- An index holds its ties in the order of their ids, whichever the direction of its column, so one in descending order
-- of the column alone serves the descending sort. Those that these replace held each id twice, and each close put its
-- session in front of all its ties, which left their pages half empty: they took nearly half the room of the closed
-- sessions' indexes.
DROP INDEX closed_sessions_by_status_down;
DROP INDEX closed_sessions_by_router_down;
DROP INDEX closed_sessions_by_nas_port_down;
DROP INDEX closed_sessions_by_nas_port_id_down;
CREATE INDEX closed_sessions_by_status_down ON sessions (status DESC) WHERE NOT active;
CREATE INDEX closed_sessions_by_router_down ON sessions (router_address DESC) WHERE NOT active;
CREATE INDEX closed_sessions_by_nas_port_down ON sessions (nas_port DESC) WHERE NOT active;
CREATE INDEX closed_sessions_by_nas_port_id_down ON sessions (nas_port_id COLLATE NOCASE DESC) WHERE NOT active;
)sql",
    R"sql(
-- The closed sessions' indexes of their columns move to a copy in a file of their own, kept on a thread of its own,
-- since entering a session in each of them took more than a third of accounting's time. Here each change of a closed
-- session, its close, its removal or its opening again, gets the next number, and the copy takes them in that order.
-- Closed ones that came over from an earlier version are numbered by their ids.
ALTER TABLE sessions ADD COLUMN closed_change INTEGER;
UPDATE sessions SET closed_change = id WHERE NOT active;
CREATE INDEX sessions_by_closed_change ON sessions (closed_change);
CREATE TABLE dropped_sessions (id INTEGER PRIMARY KEY, closed_change INTEGER NOT NULL) STRICT;
CREATE INDEX dropped_sessions_by_change ON dropped_sessions (closed_change);
CREATE VIEW next_closed_change AS SELECT 1 + max(ifnull((SELECT max(closed_change) FROM sessions), 0),
    ifnull((SELECT max(closed_change) FROM dropped_sessions), 0)) AS number;
-- A close by accounting numbers itself; these catch every other change of the columns that the copy holds.
CREATE TRIGGER closed_added AFTER INSERT ON sessions WHEN NOT new.active BEGIN
    UPDATE sessions SET closed_change = (SELECT number FROM next_closed_change) WHERE id = new.id;
END;
CREATE TRIGGER closed_changed AFTER UPDATE OF user_id, owner_id, user_name, active, status, from_time, till_time,
    uptime, download, upload, user_address, router_address, nas_port, nas_port_id ON sessions
WHEN (NOT new.active OR NOT old.active) AND new.closed_change IS old.closed_change BEGIN
    UPDATE sessions SET closed_change = (SELECT number FROM next_closed_change) WHERE id = new.id;
END;
CREATE TRIGGER closed_removed AFTER DELETE ON sessions WHEN old.closed_change IS NOT NULL BEGIN
    REPLACE INTO dropped_sessions
    VALUES (old.id, max((SELECT number FROM next_closed_change), old.closed_change + 1));
END;
DROP INDEX closed_sessions_by_user_name;
DROP INDEX closed_sessions_by_from_time;
DROP INDEX closed_sessions_by_till_time;
DROP INDEX closed_sessions_by_uptime;
DROP INDEX closed_sessions_by_download;
DROP INDEX closed_sessions_by_upload;
DROP INDEX closed_sessions_by_user_address;
DROP INDEX closed_sessions_by_status;
DROP INDEX closed_sessions_by_status_down;
DROP INDEX closed_sessions_by_router;
DROP INDEX closed_sessions_by_router_down;
DROP INDEX closed_sessions_by_nas_port;
DROP INDEX closed_sessions_by_nas_port_down;
DROP INDEX closed_sessions_by_nas_port_id;
DROP INDEX closed_sessions_by_nas_port_id_down;
)sql",
};

// A step's place in the list is its version, counted from `kFirstVersion`, so new steps go at the
// end; moving or removing one would make existing files skip or repeat SQL. The counts start from
// the rows present, none in a new file, and triggers carry them on: an owner's first entry inserts
// a row with 1, the second meets the conflict and makes it 2. Moving an entry from owner 5 to 7
// takes one from 5 and gives one to 7. No trigger watches removals, so whatever deletes entries
// must lower `records` in the same transaction.
constexpr char const* kLogSteps[] = {
    R"sql(
-- Log entries pile up by the million; counting them on every page would take longer than the rest of it. Removing
-- them keeps the count itself, so that removing them all stays one step for SQLite.
CREATE TABLE log_counts (owner_id INTEGER PRIMARY KEY, records INTEGER NOT NULL) STRICT;
INSERT INTO log_counts SELECT owner_id, count(*) FROM logs GROUP BY owner_id;
CREATE TRIGGER count_added AFTER INSERT ON logs BEGIN
    INSERT INTO log_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER count_moved AFTER UPDATE OF owner_id ON logs BEGIN
    UPDATE log_counts SET records = records - 1 WHERE owner_id = old.owner_id;
    INSERT INTO log_counts VALUES (new.owner_id, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;
)sql",
};

}  // namespace

// An accounting packet changes a few bytes on each of several pages, and a refusal adds a small row to the log; so
// small pages mean less to write and sync. In a flood of accounting, pages of 2 kB made the disk so busy that the
// service's thread waited for syncs a sixth of the time.
Schema const kMainSchema{"main.db", 0x566e4d61, kMainTables, kMainSteps, 1024, 16 << 10, 24000};
// The application id differs from the main database's, and `versionOf` uses that to refuse one
// file in the place of the other. The version could not tell them apart: both count from
// `kFirstVersion`, and with one step here and six there, each version of a log is also one of a
// main database. An id must not change, since existing files carry it in their header.
Schema const kLogSchema{"log.db", 0x566e4c6f, kLogTables, kLogSteps, 1024, 512, 8000};

// Lays out an empty database as `inVersion` has it. A number below the newest leaves out the last
// steps, which gives a file that `upgrade` can carry over. `inVersion` must lie between
// `kFirstVersion` and that plus the number of steps; outside it, the count passed to `first` goes
// past the end of the list, and a negative one turns into a huge unsigned number. The method
// neither begins nor commits a transaction and returns nothing, so the caller provides the one and
// asks `takeFailure` about the outcome.
void Schema::create(Database& database, std::int64_t inVersion) const {
    database.script(definition);
    // For the main database and `kFirstVersion` + 2, `first(2)` picks the step with the closed
    // sessions' indexes and the one with the search for names; for `kFirstVersion` itself it picks
    // none. The statements that fill tables from existing rows find nothing in a new file and do
    // no harm. Some work is undone again on the way, as when the sixth step drops indexes that the
    // first one made, which is the price of running the same SQL as an upgrade.
    for (char const* const step : steps.first(static_cast<std::size_t>(inVersion - kFirstVersion)))
        database.script(step);
    database.script(fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {}", applicationId, inVersion));
}

// Brings the file to `version()`, or leaves its layout as it was when a step fails. The connection
// must not be in a transaction, because BEGIN fails inside one, and it must be able to write if
// there are steps to run. A failure still standing on the connection from earlier work comes back
// from `versionOf` before anything is begun.
Status Schema::upgrade(Database& database) const {
    Result<std::int64_t> const found = versionOf(database);
    if (!found.ok())
        return found.status();
    // Returning before BEGIN IMMEDIATE means that a file already up to date is neither locked for
    // writing nor changed, and that a connection which can only read may check it.
    if (*found == version())
        return {};
    // An older format than the first has no step leading out of it, and a newer one has a layout
    // that this code does not know; no step leads back. The check also guards the arithmetic
    // below: after it, `*found - kFirstVersion` is at least 0 and less than the number of steps.
    // For the main database with its six steps, it is 0 to 5, so at least one step is left to run.
    if (*found < kFirstVersion || *found > version())
        return {error::failed, fmt::format("the database has format {}; this version reads {}", *found, version())};

    // IMMEDIATE takes the write lock now. A plain BEGIN would wait for the first write to ask for
    // it, and could then be refused halfway because another connection is writing. If the lock
    // cannot be had, the failure sticks, the scripts below do nothing, and the branch after them
    // reports it.
    database.run("BEGIN IMMEDIATE");
    // A file at `kFirstVersion` + 4 has had the steps at places 0 to 3, so the loop starts at
    // place 4. In the main database, that step replaces four indexes under their old names, and
    // the one at place 5 drops them for good. Neither says IF EXISTS: each step counts on the
    // exact layout that the ones before it left, so none may be skipped or run twice. A step must
    // not commit or begin a transaction itself, or a later failure could no longer undo the whole
    // upgrade.
    for (auto step = steps.begin() + (*found - kFirstVersion); step != steps.end(); ++step)
        database.script(*step);
    // The new number is written in the transaction of the steps. After a crash the file therefore
    // has either the old layout with the old number or the new one with the new, and the next
    // `upgrade` starts from the right place. The application id is already there, as `versionOf`
    // has checked.
    database.script(fmt::format("PRAGMA user_version = {}", version()));
    if (database.hasFailed()) {
        // Taking the failure also clears it. While it stood, ROLLBACK would do nothing like any
        // other statement, and the connection would keep its transaction and its write lock.
        Status failure = database.takeFailure();
        // SQLite's changes of tables, indexes and triggers are part of a transaction like those of
        // rows, so this also undoes the steps that had succeeded. The file is back in format
        // `*found` and can be tried again.
        database.script("ROLLBACK");
        // ROLLBACK fails when no transaction is open: BEGIN may have been what failed, and after
        // some errors, such as a full disk, SQLite may have rolled back by itself. That second
        // failure says nothing new, and left standing it would block the connection's next
        // statements.
        static_cast<void>(database.takeFailure());
        // The code is that of the first failure, so a caller can still tell a timeout from a
        // broken constraint; the text gains the format that the file is still in.
        return {failure.code,
                fmt::format("the database could not be carried over from format {}: {}", *found, failure.text)};
    }
    // Until this succeeds, other connections go on seeing the old layout and the old number. No
    // failure can be standing here, so COMMIT does run, and what `takeFailure` returns next is its
    // outcome alone.
    database.run("COMMIT");
    return database.takeFailure();
}

// Reads the version from the file's header once the application id shows that the file belongs to
// this schema. It does not judge the number; `upgrade` decides which ones it can start from. It
// writes nothing, so it also works on a connection that can only read.
Result<std::int64_t> Schema::versionOf(Database& database) const {
    std::int64_t const foundId = database.number("PRAGMA application_id");
    std::int64_t const found = database.number("PRAGMA user_version");
    // `number` gives 0 when its query fails, which looks like a real answer. So this comes before
    // the ids are compared; otherwise a file that is locked or cannot be read would be reported as
    // a foreign one, and the true reason would stay on the connection.
    if (database.hasFailed())
        return database.takeFailure();
    // SQLite starts a new file with 0 for both numbers, and neither schema has the id 0. So an
    // empty database is refused here too, and has to go through `create` before `upgrade` accepts
    // it.
    if (foundId != applicationId)
        return Status{error::failed, fmt::format("the file is not a Varnel {}", fileName)};
    return found;
}

}  // namespace varnel::db
