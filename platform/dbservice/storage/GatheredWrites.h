#pragma once

#include <sqlite3.h>

#include <string>

namespace varnel::db {

class Database;

/// While it lives, what a connection appends to its write-ahead log goes to the system in large pieces. SQLite makes
/// two system calls for each page, which for a batch of packets costs more than all their statements.
///
/// Hold it around a COMMIT with `synchronous = FULL`, and around nothing else: that ends with a sync, which writes
/// what has been gathered, and it fails as a whole if any write does.
class GatheredWrites : private sqlite3_io_methods {
public:
    explicit GatheredWrites(Database& database);
    ~GatheredWrites();
    GatheredWrites(GatheredWrites const&) = delete;
    GatheredWrites& operator=(GatheredWrites const&) = delete;

private:
    static GatheredWrites& of(sqlite3_file* file);
    /// One of the file's own methods, called once the file is up to date.
    template <auto method, typename... Args>
    static int afterFlush(sqlite3_file* file, Args... arguments);

    int write(char const* bytes, int size, sqlite3_int64 offset);
    int flush();

    sqlite3_file* file_ = nullptr;
    sqlite3_io_methods const* ownMethods_ = nullptr;
    std::string gathered_;
    sqlite3_int64 offset_ = 0;  ///< Where the gathered bytes belong.
};

}  // namespace varnel::db
