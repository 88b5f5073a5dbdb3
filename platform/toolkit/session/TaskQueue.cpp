#include "platform/toolkit/session/TaskQueue.h"

#include <algorithm>

namespace varnel {

using std::chrono::milliseconds;

void TaskQueue::add(Runnable* task) {
    if (task && !find(task))
        entries_.push_back({task, SessionTime::min()});
}

void TaskQueue::runDue(SessionTime now) {
    for (auto const& [task, due] : std::vector(entries_)) {
        Entry* const entry = find(task);
        if (!entry || due > now || task->isFinished())
            continue;
        entry->due = now + milliseconds(task->getCallbackInterval());
        task->run();
    }
    std::erase_if(entries_, [](Entry const& entry) { return entry.task->isFinished(); });
}

milliseconds TaskQueue::getWait(SessionTime now, milliseconds limit) const {
    for (Entry const& entry : entries_)
        limit = std::min(limit, std::chrono::ceil<milliseconds>(std::max(entry.due, now) - now));
    return limit;
}

TaskQueue::Entry* TaskQueue::find(Runnable const* task) {
    auto const entry = std::ranges::find_if(entries_, [&](Entry const& queued) { return queued.task == task; });
    return entry == entries_.end() ? nullptr : &*entry;
}

}  // namespace varnel
