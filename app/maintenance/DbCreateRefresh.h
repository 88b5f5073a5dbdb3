#pragma once

#include <functional>

#include "platform/message/Protocol.h"
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/session/Runnable.h"

namespace varnel {

/// Work that the database service does in the background.
struct DatabaseJob {
    std::uint32_t command;
};

inline constexpr DatabaseJob kRebuildJob{command::rebuild};
inline constexpr DatabaseJob kSaveJob{command::saveAll};
inline constexpr DatabaseJob kLoadJob{command::loadAll};

/// Sees a job through: keeps a window up for as long as the service is busy, and then shows the outcome of this job,
/// whatever other administrators have ordered meanwhile.
class DbCreateRefresh : public Runnable {
public:
    /// `ended` is called when the job is over.
    DbCreateRefresh(DatabaseJob job, std::function<void()> ended) : job_(job), ended_(std::move(ended)) {}

    std::string_view getClass() const override { return "DbCreateRefresh"; }
    std::uint32_t getCallbackInterval() const override { return 5000; }

    /// Orders the job and queues this task, or shows why the service refuses.
    void start(oz::message const& parameters);
    void run() override;

private:
    /// Empty when the job succeeded.
    static std::string getFailure(oz::message const& status);

    DatabaseJob job_;
    std::function<void()> ended_;
    /// The name under which the service keeps the job's outcome.
    std::uint64_t id_ = 0;
    bool replacesMainDatabase_ = false;
    Reference<WindowPane> window_;
};

}  // namespace varnel
