#include "platform/dbservice/storage/Store.h"

#include <fmt/core.h>

#include "platform/base/Trace.h"
#include "platform/dbservice/storage/GatheredWrites.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

constexpr char const* kSettings = R"sql(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    PRAGMA foreign_keys = ON;
    PRAGMA secure_delete = FAST;
    PRAGMA journal_size_limit = 67108864;
)sql";

}  // namespace

Store::Store(Schema const& schema, std::string const& dataDir, Events events)
    : schema_(schema), path_(fmt::format("{}/{}", dataDir, schema.fileName)), events_(std::move(events)) {
    if (events_.postSynced)
        background_ = std::make_unique<BackgroundSync>(events_.postSynced);
}

Status Store::open(std::function<void(Database&)> const& seed) {
    if (Status failure = database_.open(path_, Database::Mode::Create); !failure.ok())
        return failure;

    checkpointer_.attach(database_);
    database_.script(fmt::format("PRAGMA page_size = {}; PRAGMA cache_size = -{}", schema_.pageSize, schema_.cacheKiB));
    database_.script(kSettings);
    if (background_)
        database_.script("PRAGMA synchronous = NORMAL");
    if (database_.number("SELECT count(*) FROM sqlite_schema") == 0) {
        database_.run("BEGIN");
        schema_.create(database_);
        if (seed)
            seed(database_);
        database_.run("COMMIT");
    }

    Status status = schema_.upgrade(database_);
    if (status.ok())
        status = repage();
    pageSize_ = static_cast<int>(database_.number("PRAGMA page_size"));
    if (status.ok() && appender_)
        status = appender_->open();
    if (status.ok()) {
        if (background_) {
            background_->open(path_);
            truncation_.emplace(database_, path_ + "-wal");
        }
        return {};
    }
    database_.close();
    return {status.code, fmt::format("{}: {}", path_, status.text)};
}

/// A file of an earlier release has larger pages. Rewriting it takes as long as a copy, once: for the main file at ten
/// times the bench's size some 40 s. It needs the file to itself and room for a copy; without either it is used as it
/// is, and the next start tries again. Fails only if the file cannot have its write-ahead log back.
Status Store::repage() {
    if (database_.number("PRAGMA page_size") == schema_.pageSize)
        return database_.takeFailure();
    // The size of pages can change only without the write-ahead log, which must be empty to be given up.
    std::string journal;
    if (database_.number("PRAGMA wal_checkpoint(TRUNCATE)") == 0 &&
        database_.query("PRAGMA journal_mode = DELETE").next(journal) && journal == "delete") {
        database_.script(fmt::format("PRAGMA page_size = {}; VACUUM", schema_.pageSize));
        if (database_.hasFailed())
            tdout("{}: its pages stay as they were: {}", path_, database_.takeFailure().text);
    }
    static_cast<void>(database_.takeFailure());
    if (database_.query("PRAGMA journal_mode = WAL").next(journal) && journal == "wal")
        return database_.takeFailure();
    static_cast<void>(database_.takeFailure());
    return {error::failed, "cannot take the write-ahead log back"};
}

Status Store::close() {
    commit();
    if (appender_)
        appender_->close();
    truncation_.reset();
    if (background_)
        background_->finish();
    checkpointer_.pause();
    Status status;
    if (database_.isOpen() && database_.number("PRAGMA wal_checkpoint(TRUNCATE)") != 0)
        status = {error::busy, "another program is using the database"};
    else if (database_.hasFailed())
        status = database_.takeFailure();
    if (!status.ok()) {
        // The store stays in use, and so does its appender.
        if (appender_)
            static_cast<void>(appender_->open());
        return status;
    }
    database_.close();
    return {};
}

Status Store::transact(std::function<Status()> const& work, Undo undo) {
    begin();
    std::size_t const earlierCallbacks = waiting_.size();
    bool const hasSavepoint = undo == Undo::ItsOwn;
    if (hasSavepoint)
        database_.run("SAVEPOINT work");
    Status status = work();
    if (status.ok() && hasSavepoint)
        database_.run("RELEASE work");
    if (status.ok() && !database_.hasFailed())
        return status;

    // A statement's failure is the cause of whatever the work concluded from its missing rows.
    if (database_.hasFailed())
        status = database_.takeFailure();
    waiting_.resize(earlierCallbacks);
    if (!hasSavepoint || !returnToSavepoint())
        abandon(status);
    return status;
}

void Store::whenDurable(std::function<void(Status const&)> callback, std::function<void()> onDisk) {
    BackgroundSync::Waiter waiter{std::move(callback), std::move(onDisk)};
    if (appender_) {
        waiter = {[this, appended = std::move(waiter)](Status const& own) {
            if (!own.ok())
                return appended.callback(own);
            appender_->whenWritten([appended](Status const& outcome) { tell(appended, outcome); });
        }};
    }
    if (database_.isInTransaction() || database_.hasFailed())
        waiting_.push_back(std::move(waiter));
    else
        awaitSync(std::move(waiter));
}

/// Waits for the sync of the commits made before it, or is told at once when they are on disk.
void Store::awaitSync(BackgroundSync::Waiter waiter) {
    if (!background_ || !background_->await(waiter))
        tell(waiter, {});
}

bool Store::append(std::string_view sql, std::vector<SqlValue> values, std::function<void(Status const&)> stored,
                   std::function<void()> onDisk) {
    if (!events_.postSynced) {
        Status const status = transact(
            [&] {
                static_cast<void>(database_.query(sql, values).next());
                return Status{};
            },
            Undo::Everything);
        if (status.ok())
            whenDurable(std::move(stored), std::move(onDisk));
        return status.ok();
    }

    if (!appender_) {
        appender_ = std::make_unique<Appender>(path_, schema_.logPages, events_.postSynced);
        if (!database_.isOpen() || !appender_->open().ok()) {
            appender_.reset();
            return false;
        }
        appender_->setFrozen(isFrozen_);
        if (database_.isInTransaction())
            writing_ = std::unique_lock(appender_->fileLock());
    }
    if (!appender_->add(sql, std::move(values), std::move(stored), std::move(onDisk)))
        return false;
    events_.begun();
    return true;
}

void Store::settle() {
    if (appender_)
        appender_->drain();
    if (background_)
        background_->settle();
}

void Store::commit() {
    if (appender_)
        appender_->flush();
    if (!database_.isInTransaction())
        return;
    // Most batches of authorisations only read, and leave nothing for a sync to take along.
    bool const hasWritten = database_.isWriting();
    Status const committed = commitGathered(database_, pageSize_);
    end();
    if (!committed.ok())
        abandon(committed);
    else if (background_ && hasWritten)
        background_->committed(std::exchange(waiting_, {}));
    else {
        for (BackgroundSync::Waiter& waiter : std::exchange(waiting_, {}))
            awaitSync(std::move(waiter));
    }
}

void Store::setFrozen(bool isFrozen) {
    commit();
    isFrozen_ = isFrozen;
    if (appender_)
        appender_->setFrozen(isFrozen);
    checkpointer_.pause();
    database_.script(isFrozen ? "PRAGMA query_only = ON" : "PRAGMA query_only = OFF");
    static_cast<void>(database_.takeFailure());
}

void Store::begin() {
    if (database_.isInTransaction())
        return;
    if (appender_)
        writing_ = std::unique_lock(appender_->fileLock());
    database_.run("BEGIN");
    events_.begun();
}

void Store::end() {
    if (!database_.isInTransaction() && writing_.owns_lock())
        writing_.unlock();
}

/// After some failures of the disk SQLite gives up the whole transaction, and the savepoint with it.
bool Store::returnToSavepoint() {
    database_.run("ROLLBACK TO work");
    database_.run("RELEASE work");
    events_.undone();
    return database_.takeFailure().ok();
}

void Store::abandon(Status const& reason) {
    if (database_.isInTransaction())
        database_.run("ROLLBACK");
    end();
    static_cast<void>(database_.takeFailure());
    events_.undone();
    notify(std::exchange(waiting_, {}), reason);
}

void Store::notify(std::vector<BackgroundSync::Waiter> const& waiters, Status const& outcome) {
    for (BackgroundSync::Waiter const& waiter : waiters)
        tell(waiter, outcome);
}

void Store::tell(BackgroundSync::Waiter const& waiter, Status const& outcome) {
    if (outcome.ok() && waiter.onDisk)
        waiter.onDisk();
    waiter.callback(outcome);
}

}  // namespace varnel::db
