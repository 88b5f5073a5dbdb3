#pragma once

#include <string>

#include "platform/dbservice/storage/FileOverride.h"

namespace varnel::db {

/// While it lives, what a connection appends to its write-ahead log goes to the system in large pieces. SQLite makes
/// two system calls for each page, which for a batch of packets costs more than all their statements.
///
/// Hold it around a COMMIT with `synchronous = FULL`, and around nothing else: that ends with a sync, which writes
/// what has been gathered, and it fails as a whole if any write does.
class GatheredWrites : public FileOverride {
public:
    explicit GatheredWrites(Database& database);

private:
    /// One of the file's own methods, called once the file is up to date.
    template <auto method, typename... Args>
    static int afterFlush(sqlite3_file* file, Args... arguments);

    int write(char const* bytes, int size, sqlite3_int64 offset);
    int flush();

    std::string gathered_;
    sqlite3_int64 offset_ = 0;  ///< Where the gathered bytes belong.
};

}  // namespace varnel::db
