#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/dbservice/Worker.h"

namespace varnel::db {

class Database;

/// Copies the write-ahead log into the database file in the background. SQLite would do it inside a commit, and after
/// a backup has held the log up, that commit would stall RADIUS.
class Checkpointer {
public:
    Checkpointer(std::string path, int framesBeforeCopying)
        : path_(std::move(path)), framesBeforeCopying_(framesBeforeCopying) {}

    /// Takes over from SQLite for the connection that writes.
    void attach(Database& writer);
    /// Returns once the file is left alone, which it then is until the next commit.
    void pause();

private:
    void afterCommit(int frames);
    void copy();

    std::string path_;
    int framesBeforeCopying_;
    std::mutex copying_;
    std::atomic<bool> isWanted_ = false;
    std::atomic<int> framesCopied_ = 0;
    Database* writer_ = nullptr;
    Worker worker_;
};

}  // namespace varnel::db
