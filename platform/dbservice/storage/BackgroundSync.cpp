#include "platform/dbservice/storage/BackgroundSync.h"

#include <fcntl.h>

#include <algorithm>
#include <future>

#include "platform/dbservice/storage/DurableFiles.h"

namespace varnel::db {
namespace {

void reportOnDisk(std::vector<BackgroundSync::OnDisk> const& onDisk) {
    for (BackgroundSync::OnDisk const& each : onDisk)
        each();
}

}  // namespace

void BackgroundSync::open(std::string const& databasePath) {
    logPath_ = databasePath + "-wal";
    log_.reset();
    failure_ = {};
}

void BackgroundSync::committed(std::vector<Waiter> waiters) {
    ++committed_;
    for (Waiter& waiter : waiters)
        wait(committed_, std::move(waiter));
    start();
}

bool BackgroundSync::await(Waiter& waiter) {
    if (synced_ == committed_)
        return false;
    wait(committed_, std::move(waiter));
    return true;
}

void BackgroundSync::wait(std::uint64_t commit, Waiter waiter) {
    waiting_.emplace_back(commit, std::move(waiter.callback));
    if (waiter.onDisk)
        onDisk_.push_back(std::move(waiter.onDisk));
}

void BackgroundSync::finish() {
    if (synced_ == committed_)
        return;
    // The file is there once a commit has written it.
    if (!log_)
        log_ = std::make_shared<FileDescriptor>(::open(logPath_.c_str(), O_RDONLY | O_CLOEXEC));
    Status const outcome = syncWriteAheadLog(*log_);
    if (outcome.ok() && failure_.ok())
        reportOnDisk(onDisk_);
    onDisk_.clear();
    ended(committed_, outcome);
    log_.reset();
}

void BackgroundSync::settle() {
    std::promise<void> idle;
    worker_.run([&idle] { idle.set_value(); });
    idle.get_future().wait();
}

void BackgroundSync::start() {
    if (isSyncing_ || synced_ == committed_)
        return;
    if (!log_)
        log_ = std::make_shared<FileDescriptor>(::open(logPath_.c_str(), O_RDONLY | O_CLOEXEC));
    isSyncing_ = true;
    // Each `OnDisk` waiting so far is of a commit that this sync takes along. They go back to be freed on the thread
    // that made them, which then finds their memory in its own cache of free chunks.
    worker_.run([this, log = log_, upTo = committed_, onDisk = std::exchange(onDisk_, {}),
                 hasFailed = !failure_.ok()]() mutable {
        Status outcome = syncWriteAheadLog(*log);
        if (outcome.ok() && !hasFailed)
            reportOnDisk(onDisk);
        post_([this, upTo, outcome = std::move(outcome), made = std::move(onDisk)] {
            isSyncing_ = false;
            ended(upTo, outcome);
            start();
        });
    });
}

void BackgroundSync::ended(std::uint64_t upTo, Status const& outcome) {
    if (upTo <= synced_)
        return;
    synced_ = upTo;
    if (failure_.ok())
        failure_ = outcome;
    while (!waiting_.empty() && waiting_.front().first <= upTo) {
        Callback const callback = std::move(waiting_.front().second);
        waiting_.pop_front();
        callback(failure_);
    }
}

}  // namespace varnel::db
