#include "platform/dbservice/storage/BackgroundSync.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/dbservice/storage/DurableFiles.h"

namespace varnel::db {

void BackgroundSync::open(std::string const& databasePath) {
    logPath_ = databasePath + "-wal";
    log_.reset();
    failure_ = {};
}

void BackgroundSync::committed(std::vector<Callback> callbacks) {
    ++committed_;
    for (Callback& callback : callbacks)
        waiting_.emplace_back(committed_, std::move(callback));
    start();
}

bool BackgroundSync::await(Callback& callback) {
    if (synced_ == committed_)
        return false;
    waiting_.emplace_back(committed_, std::move(callback));
    return true;
}

void BackgroundSync::finish() {
    if (synced_ == committed_)
        return;
    // The file is there once a commit has written it.
    if (!log_)
        log_ = std::make_shared<FileDescriptor>(::open(logPath_.c_str(), O_RDONLY | O_CLOEXEC));
    Status const outcome = syncWriteAheadLog(*log_);
    ended(committed_, outcome);
    log_.reset();
}

void BackgroundSync::start() {
    if (isSyncing_ || synced_ == committed_)
        return;
    if (!log_)
        log_ = std::make_shared<FileDescriptor>(::open(logPath_.c_str(), O_RDONLY | O_CLOEXEC));
    isSyncing_ = true;
    worker_.run([this, log = log_, upTo = committed_] {
        Status outcome = syncWriteAheadLog(*log);
        post_([this, upTo, outcome = std::move(outcome)] {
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
