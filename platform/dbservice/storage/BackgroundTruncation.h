#pragma once

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/storage/FileOverride.h"

namespace varnel::db {

/// While it lives, the writer's write-ahead log is shortened on a thread of its own. The log grows for as long as
/// somebody reads, a backup say, and once it starts over SQLite cuts it back to `journal_size_limit` within a commit.
/// For a log of hundreds of megabytes the system takes most of a second to do that, and every packet waited.
///
/// The writer goes on meanwhile, and waits only if it writes past the place of the cut. A cut that fails loses
/// nothing: the log stays long, and what lies past its last commit is never read.
class BackgroundTruncation : public FileOverride {
public:
    BackgroundTruncation(Database& writer, std::string logPath);
    /// Waits for a cut under way.
    ~BackgroundTruncation();

private:
    int write(void const* bytes, int size, sqlite3_int64 offset);
    int truncate(sqlite3_int64 size);
    void cut(sqlite3_int64 size);
    void stopCutting();

    std::string logPath_;
    /// Shared by each write while it lasts, so that the place of a cut is chosen past all that has been written.
    std::shared_mutex writing_;
    std::atomic<sqlite3_int64> end_ = 0;        ///< Of what has been written since the log started over.
    std::atomic<sqlite3_int64> cuttingAt_ = 0;  ///< While a cut is under way.
    std::atomic<bool> isStopping_ = false;
    std::unique_ptr<Worker> worker_;
};

}  // namespace varnel::db
