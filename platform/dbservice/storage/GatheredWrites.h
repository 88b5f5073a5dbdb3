#pragma once

#include <string>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/storage/FileOverride.h"

namespace varnel::db {

/// While it lives, what a connection appends to its write-ahead log goes to the system in large pieces. SQLite makes
/// two system calls for each page, which for a batch of packets costs more than all their statements.
///
/// Hold it around a COMMIT, and around nothing else. The pages of the commit are written out once its last frame is
/// gathered, before SQLite tells other connections of them, and the commit fails as a whole if any write does.
class GatheredWrites : public FileOverride {
public:
    GatheredWrites(Database& database, int pageSize);

    /// Writes what is left: a frame's header that SQLite wrote again once the commit's pages were out. Call it once
    /// the COMMIT has returned; it is part of that commit's outcome.
    int finish() { return flush(); }

private:
    /// One of the file's own methods, called once the file is up to date.
    template <auto method, typename... Args>
    static int afterFlush(sqlite3_file* file, Args... arguments);

    int write(char const* bytes, int size, sqlite3_int64 offset);
    int flush();

    std::string gathered_;
    sqlite3_int64 offset_ = 0;  ///< Where the gathered bytes belong.
    sqlite3_int64 frameSize_;
    sqlite3_int64 commitEnd_ = 0;  ///< Of a commit's last frame, once its header has been gathered.
};

/// Commits the connection's transaction with its writes gathered: why it failed, the statement's or the file's, or
/// nothing. The transaction is still open after a failure.
Status commitGathered(Database& database, int pageSize);

}  // namespace varnel::db
