#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/Status.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/storage/Checkpointer.h"
#include "platform/dbservice/storage/Database.h"

namespace varnel::db {

/// Inserts rows into a database on a thread and a connection of its own, many to a commit, so that a flood of them
/// costs the thread that adds them next to nothing. Each row is reported once it is on disk, through `post`, on the
/// thread that added it. The log is synced on a second thread, so that the next commit is written meanwhile.
///
/// Another connection that writes the same file holds `fileLock` from its first statement to its commit, and so never
/// finds that the file changed under its transaction. Everything but the writing itself happens on the adding thread.
class Appender {
public:
    using Callback = std::function<void(Status const&)>;
    /// On the syncing thread, the moment a row is on disk; never for a row that is lost.
    using OnDisk = std::function<void()>;

    Appender(std::string path, int framesBeforeCopying, std::function<void(Task)> post);
    /// Writes what was handed over, and drops what was not.
    ~Appender();

    /// Opens a connection of its own to the file, which exists.
    Status open();
    /// Waits for the rows handed over to be written, and closes the connection.
    void close();
    /// While frozen, or closed, nothing is added. What was added before is written first.
    void setFrozen(bool isFrozen);

    /// False, and nothing done, if the file cannot take rows now. `sql` is an insertion, and its text outlives the
    /// appender.
    bool add(std::string_view sql, std::vector<SqlValue> values, Callback stored, OnDisk onDisk = {});
    /// Hands the rows added so far to the thread that writes them.
    void flush();
    /// Flushes, and waits until the threads have written and synced all, `OnDisk` called.
    void drain();
    /// Calls back once every row added so far has been reported, with the first failure among them; at once if all
    /// have been.
    void whenWritten(Callback callback);

    std::mutex& fileLock() { return file_; }

private:
    struct Row {
        std::string_view sql;
        std::vector<SqlValue> values;
        Callback stored;
        OnDisk onDisk;
    };

    /// What one commit reports, once the log has been synced after it. Its rows go back with it, so that the adding
    /// thread frees what it allocated: freed on another thread, each row's memory went to the allocator's shared
    /// lists, and the adding thread took every allocation from those lists in turn.
    struct Commit {
        std::vector<Row> rows;
        Status outcome;
    };

    /// With `queue_` held: whether both threads have nothing left to do.
    bool isIdle() const { return !isWriting_ && !isSyncing_; }
    void writeQueued();
    Status write(std::vector<Row> const& rows);
    void syncWritten();
    Status sync();
    /// On the adding thread, once a commit has been synced or has failed.
    void reported(std::vector<Row> const& rows, Status const& outcome);

    struct Waiting {
        std::uint64_t upTo;  ///< The count of rows reported that it waits for.
        Status failure;
        Callback callback;
    };

    std::string path_;
    std::function<void(Task)> post_;
    bool isOpen_ = false;  ///< On the adding thread.
    bool isFrozen_ = false;
    std::vector<Row> added_;
    std::uint64_t addedCount_ = 0;
    std::uint64_t reportedCount_ = 0;
    std::deque<Waiting> waiting_;

    std::mutex queue_;
    std::condition_variable idle_;
    std::vector<Row> queued_;
    bool isWriting_ = false;
    /// Written, in order, and waiting for a sync to begin.
    std::vector<Commit> unsynced_;
    bool isSyncing_ = false;
    /// After a failed sync the disk may have dropped what it was given, so nothing is called stored until reopened.
    Status failure_;

    /// Held while the file is written, opened or closed, and the connection with it.
    std::mutex file_;
    Database database_;
    int pageSize_ = 0;
    /// The syncing thread's while it syncs.
    FileDescriptor log_;
    Checkpointer checkpointer_;
    /// Last, so that their threads have ended before the rest goes.
    Worker syncer_;
    Worker writer_;
};

}  // namespace varnel::db
