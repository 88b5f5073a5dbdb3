/*
 * Collects rows and writes them in batches, one transaction each, reporting the outcome once it is
 * known. Rows go from added_ through flush to queued_, are committed on writer_, wait in unsynced_
 * until syncer_ has synced the log, and are reported through post_. add, flush, whenWritten and
 * reported share added_ and the counts without a lock, so they belong to one thread. queue_ guards
 * what passes between the threads and file_ guards the database, while failure_ keeps a failed
 * sync until the next open.
 */
#include "platform/dbservice/storage/Appender.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "platform/dbservice/storage/DurableFiles.h"
#include "platform/dbservice/storage/GatheredWrites.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

/// The commit writes the write-ahead log, and `sync` then waits for it: a failure to sync is told apart from a full
/// disk, which only refuses the rows of its commit.
constexpr char const* kSettings = "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 67108864";
// SQLite takes a negative cache_size as KiB, hence the minus where this is used.
constexpr int kCacheKiB = 256;

Status notWritable() {
    return {error::busy, "the database cannot be changed at the moment; try again shortly"};
}

}  // namespace

Appender::Appender(std::string path, int framesBeforeCopying, std::function<void(Task)> post)
    : path_(std::move(path)), post_(std::move(post)), checkpointer_(path_, framesBeforeCopying) {}

Appender::~Appender() {
    std::unique_lock queue(queue_);
    idle_.wait(queue, [this] { return isIdle(); });
}

Status Appender::open() {
    std::lock_guard const lock(file_);
    Status status = database_.open(path_, Database::Mode::ReadWrite);
    if (status.ok()) {
        checkpointer_.attach(database_);
        database_.script(fmt::format("PRAGMA cache_size = -{}; {}", kCacheKiB, kSettings));
        pageSize_ = static_cast<int>(database_.number("PRAGMA page_size"));
        status = database_.takeFailure();
    }
    if (!status.ok()) {
        database_.close();
        return status;
    }
    {
        std::lock_guard const queue(queue_);
        // A failed sync makes all later writes fail until it is forgotten here.
        failure_ = {};
    }
    isOpen_ = true;
    return {};
}

void Appender::close() {
    // Nothing may be syncing when log_ is dropped, since sync uses it without a lock.
    drain();
    std::lock_guard const lock(file_);
    isOpen_ = false;
    checkpointer_.pause();
    log_ = FileDescriptor();
    database_.close();
}

void Appender::setFrozen(bool isFrozen) {
    // Rows added before a freeze are written first, as write would refuse them after it.
    drain();
    std::lock_guard const lock(file_);
    isFrozen_ = isFrozen;
    checkpointer_.pause();
}

// The row waits for the next flush. After false it has not been taken, and neither callback will
// be called.
bool Appender::add(std::string_view sql, std::vector<SqlValue> values, Callback stored, OnDisk onDisk) {
    if (!isOpen_ || isFrozen_)
        return false;
    added_.push_back({sql, std::move(values), std::move(stored), std::move(onDisk)});
    ++addedCount_;
    return true;
}

void Appender::whenWritten(Callback callback) {
    if (reportedCount_ == addedCount_)
        return callback({});
    // With 10 rows added and 7 reported, this waits for the count to reach 10.
    waiting_.push_back({addedCount_, {}, std::move(callback)});
}

void Appender::reported(std::vector<Row> const& rows, Status const& outcome) {
    for (Row const& row : rows)
        row.stored(outcome);
    reportedCount_ += rows.size();
    for (Waiting& waiting : waiting_) {
        // Rows are reported in order, so each one still waiting covers a row of this commit. The
        // first failure is kept, even when later commits succeed.
        if (waiting.failure.ok())
            waiting.failure = outcome;
    }
    while (!waiting_.empty() && waiting_.front().upTo <= reportedCount_) {
        // Taken off the list before the call, since the callback may itself call whenWritten.
        Waiting const done = std::move(waiting_.front());
        waiting_.pop_front();
        done.callback(done.failure);
    }
}

void Appender::flush() {
    if (added_.empty())
        return;
    std::lock_guard const lock(queue_);
    if (queued_.empty())
        queued_ = std::move(added_);
    else
        std::move(added_.begin(), added_.end(), std::back_inserter(queued_));
    added_.clear();
    // The writer clears this flag under the same lock in which it finds the queue empty, so rows
    // queued here are either seen by it or start it anew.
    if (!std::exchange(isWriting_, true))
        writer_.run([this] { writeQueued(); });
}

// On return the outcomes have been handed to post_, but their callbacks may not have run yet.
void Appender::drain() {
    flush();
    std::unique_lock queue(queue_);
    idle_.wait(queue, [this] { return isIdle(); });
}

/// What arrives while one commit is being written goes into the next, which is written while the one before syncs.
void Appender::writeQueued() {
    for (;;) {
        std::vector<Row> rows;
        {
            std::lock_guard const lock(queue_);
            rows = std::exchange(queued_, {});
            if (rows.empty()) {
                isWriting_ = false;
                idle_.notify_all();
                return;
            }
        }
        Status outcome = write(rows);
        // A commit that failed waits its turn all the same, so that rows are reported in the order that they came.
        std::lock_guard const lock(queue_);
        unsynced_.push_back({std::move(rows), std::move(outcome)});
        if (!std::exchange(isSyncing_, true))
            syncer_.run([this] { syncWritten(); });
    }
}

Status Appender::write(std::vector<Row> const& rows) {
    {
        std::lock_guard const queue(queue_);
        if (!failure_.ok())
            return failure_;
    }
    std::lock_guard const lock(file_);
    if (!database_.isOpen() || isFrozen_)
        return notWritable();
    database_.run("BEGIN IMMEDIATE");
    for (Row const& row : rows)
        static_cast<void>(database_.query(row.sql, row.values).next());
    Status failure = commitGathered(database_, pageSize_);
    if (failure.ok())
        return {};
    // SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail too.
    if (database_.isInTransaction())
        database_.run("ROLLBACK");
    static_cast<void>(database_.takeFailure());
    return failure;
}

/// Each sync takes along every commit written to the file before it began, those of other connections too.
void Appender::syncWritten() {
    for (;;) {
        std::vector<Commit> commits;
        Status failure;
        {
            std::lock_guard const lock(queue_);
            commits = std::exchange(unsynced_, {});
            if (commits.empty()) {
                isSyncing_ = false;
                idle_.notify_all();
                return;
            }
            failure = failure_;
        }
        // One sync serves the whole batch. Of three commits where the second failed, the first and
        // third take the sync's outcome and the second keeps its own. If all of them failed, there
        // is nothing to sync.
        bool const hasWritten = std::ranges::any_of(commits, [](Commit const& commit) { return commit.outcome.ok(); });
        Status const synced = failure.ok() && hasWritten ? sync() : failure;
        if (!synced.ok()) {
            std::lock_guard const lock(queue_);
            failure_ = synced;
        }
        for (Commit& commit : commits) {
            if (!commit.outcome.ok())
                continue;
            commit.outcome = synced;
            if (!synced.ok())
                continue;
            for (Row const& row : commit.rows) {
                if (row.onDisk)
                    row.onDisk();
            }
        }
        post_([this, commits = std::move(commits)] {
            for (Commit const& commit : commits)
                reported(commit.rows, commit.outcome);
        });
    }
}

Status Appender::sync() {
    // Opened at the first sync, when a commit has already made SQLite create the log.
    if (!log_)
        log_ = FileDescriptor(::open((path_ + "-wal").c_str(), O_RDONLY | O_CLOEXEC));
    return syncWriteAheadLog(log_);
}

}  // namespace varnel::db
