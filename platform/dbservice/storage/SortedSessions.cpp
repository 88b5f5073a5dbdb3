#include "platform/dbservice/storage/SortedSessions.h"

#include <fmt/core.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "platform/base/Trace.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

/// Of the copy's own tables; a copy of another is made anew. While the copy is open, its version says 0.
constexpr std::int64_t kLayout = 1;
/// Its rounds come seldom and touch pages all over the file, which the system's cache holds as well as this would.
constexpr int kCacheKiB = 2 << 10;
/// A round takes about this many sessions at most, so that it never holds the main file's log up for long.
constexpr std::int64_t kRoundSessions = 20'000;
/// A copy made anew reads the main file's sessions in rounds of this many ids, and indexes them all after.
constexpr std::int64_t kFillIds = 50'000;
/// Between rounds, so that one takes the changes of many commits, and so that the main file's checkpoints catch up with
/// its log, which a round keeps from being emptied while it reads.
constexpr auto kPause = std::chrono::milliseconds(50);
constexpr auto kRetryAfter = std::chrono::seconds(1);

/// A copy is made again when it may be torn, so its commits never wait for the disk. They write about as much as the
/// main file's, and syncing them made accounting, which waits for the main file's syncs, a quarter slower.
constexpr char const* kSettings = "PRAGMA journal_mode = WAL; PRAGMA journal_size_limit = 67108864";

/// The columns that a condition on a session may name.
constexpr char const* kColumns = R"sql((
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL, owner_id INTEGER NOT NULL, user_name TEXT NOT NULL,
    active INTEGER NOT NULL, status INTEGER NOT NULL, from_time INTEGER NOT NULL, till_time INTEGER NOT NULL,
    uptime INTEGER NOT NULL, download INTEGER NOT NULL, upload INTEGER NOT NULL,
    user_address INTEGER NOT NULL, router_address INTEGER NOT NULL, nas_port INTEGER NOT NULL,
    nas_port_id TEXT NOT NULL
) STRICT)sql";

constexpr char const* kTables = R"sql(
CREATE TABLE progress (upto INTEGER NOT NULL) STRICT;
INSERT INTO progress VALUES (0);
CREATE TABLE sessions {};
)sql";

/// While the copy is made anew: the sessions taken so far, in a table that readers do not look at, and how far that
/// has come. It takes the closed sessions as they were at change `bound`, among the ids up to `last_id`; any change
/// after it has a greater number, and is taken by the rounds that follow.
constexpr char const* kFilling = R"sql(
CREATE TABLE filled_sessions {};
CREATE TABLE filling (bound INTEGER, last_id INTEGER, next_id INTEGER NOT NULL) STRICT;
INSERT INTO filling VALUES (NULL, NULL, 0);
)sql";

/// Once all are taken, so in a round that reads nothing of the main file.
constexpr char const* kFilled = R"sql(
DROP TABLE sessions;
ALTER TABLE filled_sessions RENAME TO sessions;
UPDATE progress SET upto = (SELECT bound FROM filling);
DROP TABLE filling;
)sql";

// An index holds its ties in the order of their ids, whichever the direction of its column, so a column of few values,
// with long runs of ties, has one in each direction.
constexpr char const* kIndexes = R"sql(
CREATE INDEX sessions_by_user ON sessions (user_id);
CREATE INDEX sessions_by_user_name ON sessions (user_name COLLATE NOCASE);
CREATE INDEX sessions_by_from_time ON sessions (from_time);
CREATE INDEX sessions_by_till_time ON sessions (till_time);
CREATE INDEX sessions_by_uptime ON sessions (uptime);
CREATE INDEX sessions_by_download ON sessions (download);
CREATE INDEX sessions_by_upload ON sessions (upload);
CREATE INDEX sessions_by_user_address ON sessions (user_address);
CREATE INDEX sessions_by_status ON sessions (status);
CREATE INDEX sessions_by_status_down ON sessions (status DESC);
CREATE INDEX sessions_by_router ON sessions (router_address);
CREATE INDEX sessions_by_router_down ON sessions (router_address DESC);
CREATE INDEX sessions_by_nas_port ON sessions (nas_port);
CREATE INDEX sessions_by_nas_port_down ON sessions (nas_port DESC);
CREATE INDEX sessions_by_nas_port_id ON sessions (nas_port_id COLLATE NOCASE);
CREATE INDEX sessions_by_nas_port_id_down ON sessions (nas_port_id COLLATE NOCASE DESC);
)sql";

/// The number of the main file's last change. Its view `next_closed_change` would find the copy's own `sessions` here.
constexpr char const* kLatest =
    "SELECT max(ifnull((SELECT max(closed_change) FROM records.sessions), 0), "
    "ifnull((SELECT max(closed_change) FROM records.dropped_sessions), 0))";

/// Those removed, and those open again.
constexpr char const* kForget =
    "DELETE FROM sessions WHERE id IN ("
    "SELECT id FROM records.dropped_sessions WHERE closed_change > ?1 AND closed_change <= ?2 "
    "UNION ALL SELECT id FROM records.sessions WHERE closed_change > ?1 AND closed_change <= ?2 AND active)";

/// The main file's closed sessions, with the columns of the copy's table.
constexpr char const* kClosedSessions =
    "SELECT id, user_id, owner_id, user_name, active, status, from_time, till_time, uptime, download, upload, "
    "user_address, router_address, nas_port, nas_port_id FROM records.sessions WHERE NOT active";

std::string const kCopy =
    fmt::format("REPLACE INTO sessions {} AND closed_change > ?1 AND closed_change <= ?2", kClosedSessions);

std::string const kFill =
    fmt::format("INSERT INTO filled_sessions {} AND id >= ?1 AND id < ?2 AND closed_change <= ?3", kClosedSessions);

}  // namespace

SortedSessions::SortedSessions(std::string const& dataDir) : path_(fmt::format("{}/{}", dataDir, kFileName)) {}

Status SortedSessions::start(std::string const& mainPath, bool isAfresh) {
    stop();
    mainPath_ = mainPath;
    if (Status status = open(isAfresh); !status.ok())
        return {status.code, fmt::format("{}: {}", path_, status.text)};
    isStopping_ = false;
    isNudged_ = true;
    thread_ = std::thread([this] { follow(); });
    return {};
}

void SortedSessions::stop() {
    {
        std::lock_guard const lock(mutex_);
        isStopping_ = true;
    }
    wake_.notify_all();
    roundDone_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (!database_.isOpen())
        return;
    database_.interruptWhen({});
    // A round that the stop cut short rolled itself back, unless its rollback was cut short too.
    if (database_.isInTransaction())
        database_.script("ROLLBACK");
    // Once all is in the file and on disk, it is marked as whole. Unnamed, the checkpoint would be of the main file
    // too, which its own readers or checkpoints may keep busy; the copy would then be made anew at the next start.
    database_.script("PRAGMA synchronous = FULL");
    if (database_.number("PRAGMA main.wal_checkpoint(TRUNCATE)") == 0)
        database_.script(fmt::format("PRAGMA user_version = {}", kLayout));
    database_.close();
}

void SortedSessions::nudge() {
    // Every commit calls this; only the wait for changes wants waking, and the pause between rounds runs its course.
    std::unique_lock lock(mutex_);
    if (std::exchange(isNudged_, true) || !isIdle_)
        return;
    lock.unlock();
    wake_.notify_one();
}

Status SortedSessions::catchUp(bool isMemoryFreed) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() || isStopping_)
        return {error::failed, "the sorted copy of the sessions is not kept"};
    // A round under way may have begun before the call.
    std::uint64_t const begunBefore = rounds_ + (isInRound_ ? 1 : 0);
    isNudged_ = true;
    isMemoryToFree_ = isMemoryFreed;
    wake_.notify_one();
    roundDone_.wait(lock,
                    [&] { return isStopping_ || (rounds_ > begunBefore && (isCaughtUp_ || !lastFailure_.ok())); });
    isMemoryToFree_ = false;
    return isStopping_ ? Status{error::failed, "the sorted copy of the sessions is no longer kept"} : lastFailure_;
}

Status SortedSessions::open(bool isAfresh) {
    auto const openFile = [this] {
        Status status = database_.open(path_, Database::Mode::Create);
        if (!status.ok())
            return status;
        database_.script(fmt::format("PRAGMA cache_size = -{}; {}", kCacheKiB, kSettings));
        database_.run("ATTACH DATABASE ? AS records", mainPath_);
        if (database_.number("SELECT count(*) FROM sqlite_schema") == 0) {
            database_.run("BEGIN");
            database_.script(fmt::format(kTables, kColumns));
            database_.script(fmt::format("PRAGMA user_version = {}", kLayout));
            database_.run("COMMIT");
        }
        return database_.takeFailure();
    };
    auto const markInUse = [this] {
        database_.script("PRAGMA synchronous = FULL; PRAGMA user_version = 0; PRAGMA synchronous = OFF");
        // A copy that has no indexes has not been made yet, or was made by a release that made it in its first round.
        if (!isFilling() && database_.number("SELECT count(*) FROM sqlite_schema WHERE name = 'sessions_by_user'") == 0)
            database_.script(fmt::format("BEGIN; {}; COMMIT", fmt::format(kFilling, kColumns)));
        return database_.takeFailure();
    };
    auto const removeFiles = [this] {
        database_.close();
        std::error_code ignored;
        for (char const* const suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path_ + suffix, ignored);
    };

    if (!isAfresh) {
        // A file that cannot be read at all is made again like one of another layout, or one left open.
        Status const status = openFile();
        bool const isFollowing =
            status.ok() && database_.number("PRAGMA user_version") == kLayout &&
            database_.number("SELECT upto FROM progress") <= database_.number(kLatest) &&
            (!isFilling() || database_.number("SELECT ifnull(bound, 0) FROM filling") <= database_.number(kLatest));
        if (isFollowing && database_.takeFailure().ok())
            return markInUse();
        static_cast<void>(database_.takeFailure());
    }
    removeFiles();
    Status const status = openFile();
    return status.ok() ? markInUse() : status;
}

void SortedSessions::follow() {
    // The round that indexes a large copy made anew takes a minute or more, and a stop would otherwise wait for it, and
    // a load of an archive with it. The round is rolled back, and taken again after the next start.
    database_.interruptWhen([this] { return isStopping_.load(); });
    std::unique_lock lock(mutex_);
    while (!isStopping_) {
        isNudged_ = false;
        isInRound_ = true;
        lock.unlock();
        Result<bool> const more = takeChanges();
        lock.lock();
        if (isMemoryToFree_ && more.ok() && !*more)
            database_.script("PRAGMA shrink_memory");
        isInRound_ = false;
        ++rounds_;
        lastFailure_ = more.ok() ? Status{} : more.status();
        isCaughtUp_ = more.ok() && !*more;
        roundDone_.notify_all();
        if (!more.ok() && !isStopping_)
            tdout("{}: {}", path_, more.status().text);
        wake_.wait_for(lock, more.ok() ? kPause : kRetryAfter, [this] { return isStopping_.load(); });
        if (more.ok() && *more)
            continue;
        isIdle_ = true;
        wake_.wait(lock, [this] { return isStopping_ || isNudged_; });
        isIdle_ = false;
    }
}

bool SortedSessions::isFilling() {
    return database_.number("SELECT count(*) FROM sqlite_schema WHERE name = 'filling'") != 0;
}

Result<bool> SortedSessions::takeChanges() {
    bool isMoreWaiting = false;
    // Not IMMEDIATE, which would lock the main file too.
    database_.run("BEGIN");
    if (isFilling()) {
        isMoreWaiting = true;
        fill();
    } else if (std::int64_t const taken = database_.number("SELECT upto FROM progress"),
               latest = database_.number(kLatest);
               latest > taken) {
        std::int64_t upto = latest;
        Rows rows = database_.query(
            "SELECT closed_change FROM records.sessions WHERE closed_change > ? ORDER BY closed_change "
            "LIMIT 1 OFFSET ?",
            taken, kRoundSessions - 1);
        if (rows.next(upto))
            isMoreWaiting = upto < latest;
        database_.run(kForget, taken, upto);
        database_.run(kCopy, taken, upto);
        database_.run("UPDATE progress SET upto = ?", upto);
    }
    database_.run("COMMIT");
    if (!database_.hasFailed())
        return isMoreWaiting;
    Status failure = database_.takeFailure();
    database_.script("ROLLBACK");
    static_cast<void>(database_.takeFailure());
    return failure;
}

/// Each round but the last reads a range of ids of the main file, and holds its log up for no longer than that takes.
void SortedSessions::fill() {
    std::int64_t bound = 0, lastId = 0, nextId = 0;
    database_.query("SELECT ifnull(bound, -1), ifnull(last_id, 0), next_id FROM filling").next(bound, lastId, nextId);
    if (bound < 0) {
        bound = database_.number(kLatest);
        lastId = database_.number("SELECT ifnull(max(id), 0) FROM records.sessions");
        database_.run("UPDATE filling SET bound = ?, last_id = ?", bound, lastId);
    }
    if (nextId <= lastId) {
        database_.run(kFill, nextId, nextId + kFillIds, bound);
        database_.run("UPDATE filling SET next_id = ?", nextId + kFillIds);
    } else {
        database_.script(kFilled);
        database_.script(kIndexes);
    }
}

}  // namespace varnel::db
