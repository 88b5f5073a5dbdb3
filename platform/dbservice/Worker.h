#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnel::db {

using Task = std::function<void()>;

/// Background threads for what must not hold up the service's own. A task hands its result back with `Service::post`.
class Worker {
public:
    explicit Worker(unsigned threadCount = 1);
    /// Waits for the tasks that have begun and drops the others, so declare a worker after all that its tasks use.
    ~Worker();

    /// Queues a task; they begin in the order given.
    void run(Task task);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task> tasks_;
    bool isStopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace varnel::db
