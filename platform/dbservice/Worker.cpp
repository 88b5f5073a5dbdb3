/*
 * Runs queued tasks on a fixed number of threads, which sleep until `run` adds one or the
 * destructor stops them.
 */
#include "platform/dbservice/Worker.h"

namespace varnel::db {

Worker::Worker(unsigned threadCount) {
    while (threads_.size() < threadCount)
        threads_.emplace_back([this] { work(); });
}

Worker::~Worker() {
    {
        std::lock_guard const lock(mutex_);
        isStopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void Worker::run(Task task) {
    {
        std::lock_guard const lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    changed_.notify_one();
}

void Worker::work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return isStopping_ || !tasks_.empty(); });
        // Looked at before the queue, so stopping wins over waiting tasks.
        if (isStopping_)
            return;
        Task const task = std::move(tasks_.front());
        tasks_.pop_front();
        // The task runs unlocked; otherwise `run` would block until it ended.
        lock.unlock();
        task();
    }
}

}  // namespace varnel::db
