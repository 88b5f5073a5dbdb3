#pragma once

#include <chrono>
#include <vector>

#include "platform/base/Reference.h"
#include "platform/toolkit/session/Runnable.h"

namespace varnel {

using SessionTime = std::chrono::steady_clock::time_point;

/// A session's recurring tasks, and when each is due.
class TaskQueue {
public:
    /// The task is due at once, unless it is queued already.
    void add(Runnable* task);
    void clear() { entries_.clear(); }

    /// A task may add or clear tasks as it runs.
    void runDue(SessionTime now);
    /// How long it is until a task is due, but no more than `limit`.
    std::chrono::milliseconds getWait(SessionTime now, std::chrono::milliseconds limit) const;

private:
    struct Entry {
        Reference<Runnable> task;
        SessionTime due;
    };

    Entry* find(Runnable const* task);

    std::vector<Entry> entries_;
};

}  // namespace varnel
