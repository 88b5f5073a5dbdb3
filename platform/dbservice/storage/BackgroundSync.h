#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/Status.h"
#include "platform/dbservice/Worker.h"

namespace varnel::db {

/// Syncs a store's write-ahead log on a thread of its own, so that the service's thread goes on while the disk catches
/// up. The store commits with `synchronous = NORMAL`, which writes the log without syncing it, and hands over the
/// callbacks that waited for that commit. Each is called through `post` once a sync that began after its commit has
/// ended, so nothing is reported durable before it is. The log's frames are checksummed in a chain, so once a sync
/// has failed every later one of the same file is reported failed too.
///
/// All but the sync itself, and the `OnDisk` of what it synced, happens on the service's thread.
class BackgroundSync {
public:
    using Callback = std::function<void(Status const&)>;
    /// On the syncing thread, the moment a commit is on disk; never for one that may be lost.
    using OnDisk = std::function<void()>;
    struct Waiter {
        Callback callback;
        OnDisk onDisk;  ///< Called before `callback`, when that tells of success; may be empty.
    };

    explicit BackgroundSync(std::function<void(Task)> post) : post_(std::move(post)) {}

    /// Follows the log of the database at `databasePath`, which has just been opened.
    void open(std::string const& databasePath);
    /// After a commit: these wait for the sync that follows it.
    void committed(std::vector<Waiter> waiters);
    /// Has `waiter` wait for what has been committed so far. False, and nothing done, when that is synced already.
    bool await(Waiter& waiter);
    /// Syncs what is left on the calling thread and calls back; for before the database closes.
    void finish();
    /// Waits until the sync under way, if any, has ended and called its `OnDisk`.
    void settle();

private:
    void start();
    void ended(std::uint64_t upTo, Status const& outcome);
    void wait(std::uint64_t commit, Waiter waiter);

    std::function<void(Task)> post_;
    std::string logPath_;
    std::shared_ptr<FileDescriptor> log_;
    std::uint64_t committed_ = 0;
    std::uint64_t synced_ = 0;
    bool isSyncing_ = false;
    Status failure_;
    /// With the number of the commit that each waits for, in order.
    std::deque<std::pair<std::uint64_t, Callback>> waiting_;
    /// Of commits that no sync has taken along yet.
    std::vector<OnDisk> onDisk_;
    /// Last, so that its thread has ended before the rest goes.
    Worker worker_;
};

}  // namespace varnel::db
