#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/dbservice/Worker.h"
#include "platform/dbservice/storage/Database.h"

namespace varnel::db {

/// Threads with connections of their own, for reads that may take long. They see what has been committed.
class Readers {
public:
    Readers();
    ~Readers() { isClosing_ = true; }

    /// Runs `read` in the background on one consistent state of the file. Its statements are interrupted once
    /// `isAbandoned`, which is asked on that thread, says so.
    void run(std::string path, std::function<bool()> isAbandoned, std::function<void(Database&)> read);

    /// Before the first `run`: connections to `path` see the file `attachedPath` as `name` too. Each read looks at that
    /// before `path` itself, so that it sees nothing in `path` newer than what it sees there.
    void attach(std::string const& path, std::string name, std::string attachedPath);

    /// Interrupts the reads under way, and calls `action` while no connection is open.
    void whileClosed(std::function<void()> const& action);

private:
    struct Connection {
        std::mutex inUse;
        std::map<std::string, Database> byPath;
    };

    static constexpr unsigned kThreadCount = 2;

    struct Attachment {
        std::string name;
        std::string path;
    };

    std::map<std::string, Attachment> attachments_;
    std::atomic<bool> isClosing_ = false;
    Connection connections_[kThreadCount];
    std::atomic<unsigned> threadsSeen_ = 0;
    Worker worker_;
};

}  // namespace varnel::db
