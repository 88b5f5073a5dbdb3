#pragma once

#include <functional>
#include <optional>

#include "platform/message/Protocol.h"
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/session/Runnable.h"

namespace varnel {

/// Work that the database service does in the background.
struct DatabaseJob {
    std::uint32_t command;
    oz::u32_id doneAt;  ///< Where the status says when such a job last succeeded.
};

inline constexpr DatabaseJob kRebuildJob{command::rebuild, key::database::lastRebuild};
inline constexpr DatabaseJob kSaveJob{command::saveAll, key::database::lastBackup};
inline constexpr DatabaseJob kLoadJob{command::loadAll, key::database::lastRestore};

/// Sees a job through: keeps a window up for as long as the service is busy, and then shows the outcome.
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
    std::string getFailure(oz::message const& status) const;

    DatabaseJob job_;
    std::function<void()> ended_;
    /// When the job was ordered, if the answer did not come in time.
    std::optional<std::uint32_t> unconfirmedSince_;
    bool replacesMainDatabase_ = false;
    Reference<WindowPane> window_;
};

}  // namespace varnel
