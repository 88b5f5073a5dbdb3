#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/storage/Database.h"

struct sqlite3_file;

namespace varnel::db {

/// Copies the write-ahead log into the database file in the background. SQLite would do it inside a commit, and after
/// a backup has held the log up, that commit would stall RADIUS.
class Checkpointer {
public:
    Checkpointer(std::string path, int framesBeforeCopying);

    /// Takes over from SQLite for the connection that writes.
    void attach(Database& writer);
    /// Returns once the file is left alone, which it then is until the next commit, and for as long as the lock is
    /// held.
    std::unique_lock<std::mutex> pause();

private:
    void afterCommit(int frames);
    void copy();

    std::string path_;
    int framesBeforeCopying_;
    /// Shared by every checkpointer of the file, and by `FrozenDatabaseFile`.
    std::shared_ptr<std::mutex> copying_;
    std::atomic<bool> isWanted_ = false;
    std::atomic<int> framesCopied_ = 0;
    Database* writer_ = nullptr;
    Worker worker_;
};

/// A database file in use that holds one whole state of its database while this lives: what the write-ahead log holds
/// is copied in first, and then no checkpoint writes to the file until this is gone, while commits go on into the log.
/// It is read through SQLite's own descriptor, since closing any other descriptor of the file would drop the locks that
/// SQLite holds on it. Let it go on the thread that took it.
class FrozenDatabaseFile {
public:
    static Result<std::unique_ptr<FrozenDatabaseFile>> take(std::string const& path);

    std::int64_t size() const { return size_; }
    /// Reads as a database of its own, which needs no log: SQLite's header says so.
    bool read(std::span<char> bytes, std::int64_t offset);

private:
    FrozenDatabaseFile() = default;

    std::shared_ptr<std::mutex> copying_;
    std::unique_lock<std::mutex> hold_;
    Database database_;
    sqlite3_file* file_ = nullptr;
    std::int64_t size_ = 0;
};

}  // namespace varnel::db
