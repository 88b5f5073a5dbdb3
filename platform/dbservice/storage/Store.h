#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbservice/storage/Appender.h"
#include "platform/dbservice/storage/BackgroundSync.h"
#include "platform/dbservice/storage/BackgroundTruncation.h"
#include "platform/dbservice/storage/Checkpointer.h"
#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/Schema.h"

namespace varnel::db {

/// One database file as the service's thread sees it. Work that arrives together shares a transaction, and so one
/// wait for the disk.
class Store {
public:
    struct Events {
        std::function<void()> begun;   ///< A transaction is open: `commit` is due soon.
        std::function<void()> undone;  ///< What has been read since the last commit may no longer be true.
        /// When given, a commit does not wait for the disk: the write-ahead log is synced on another thread while the
        /// service goes on, and the callbacks of `whenDurable` come through this once it is on disk.
        std::function<void(Task)> postSynced;
    };

    /// What is undone when a piece of work fails.
    enum class Undo {
        ItsOwn,
        /// All since the last commit. That spares a copy of each page that the work changes, and suits work that
        /// only a failing database can fail.
        Everything,
    };

    Store(Schema const& schema, std::string const& dataDir, Events events);

    /// Opens the file. A new one gets its tables, and in the same transaction whatever `seed` adds.
    Status open(std::function<void(Database&)> const& seed = {});
    /// Commits, syncs, moves the write-ahead log into the file and closes it. Fails, and stays open, if the log is in
    /// use.
    Status close();

    Schema const& schema() const { return schema_; }
    std::string const& path() const { return path_; }
    /// Use it inside `transact`.
    Database& database() { return database_; }

    /// Does `work` wholly or not at all: it is undone when it returns a failure or one of its statements fails.
    /// Success does not yet mean that it is on disk; see `whenDurable`.
    Status transact(std::function<Status()> const& work, Undo undo = Undo::ItsOwn);

    /// Calls back once all work done so far is on disk, rows appended included, or with the reason why it is lost; at
    /// once if none is waiting. A callback given during work that is then undone is dropped.
    ///
    /// `onDisk`, when given, is called just before a `callback` that tells of success; with `postSynced`, and no rows
    /// appended, on the thread that synced the work, without waiting for the service's thread.
    void whenDurable(std::function<void(Status const&)> callback, std::function<void()> onDisk = {});

    /// Inserts a row apart from the store's transaction: with `postSynced`, on a thread and connection of their own,
    /// many rows to a commit. `stored` is called once the row is on disk, or with the reason why it is not. False, and
    /// nothing done, while the store is frozen or closed. `sql` outlives the store.
    ///
    /// `onDisk` is called as `whenDurable` tells.
    bool append(std::string_view sql, std::vector<SqlValue> values, std::function<void(Status const&)> stored,
                std::function<void()> onDisk = {});
    /// Waits until the other threads are done with what they were given, each `onDisk` called.
    void settle();

    /// Without `postSynced` the work is on disk when it returns, and its callbacks have been called; with it, they
    /// wait for a sync on another thread.
    void commit();

    /// While the store is frozen, reads go on and writes fail with `error::busy`, so that another connection may write.
    void setFrozen(bool isFrozen);

private:
    /// Rewrites a file whose pages are not of the schema's size.
    Status repage();
    void begin();
    void end();
    bool returnToSavepoint();
    void abandon(Status const& reason);
    static void notify(std::vector<BackgroundSync::Waiter> const& waiters, Status const& outcome);
    void awaitSync(BackgroundSync::Waiter waiter);
    /// Calls the waiter's `onDisk` when the work is on disk, then its callback.
    static void tell(BackgroundSync::Waiter const& waiter, Status const& outcome);

    Schema const& schema_;
    std::string path_;
    Events events_;
    Database database_;
    int pageSize_ = 0;
    bool isFrozen_ = false;
    Checkpointer checkpointer_{path_, schema_.logPages};
    std::vector<BackgroundSync::Waiter> waiting_;
    std::unique_ptr<BackgroundSync> background_;
    std::optional<BackgroundTruncation> truncation_;
    std::unique_ptr<Appender> appender_;
    /// The appender's hold on the file, from the first statement of a transaction to its end.
    std::unique_lock<std::mutex> writing_;
};

}  // namespace varnel::db
