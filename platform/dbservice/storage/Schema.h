#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dbservice/Status.h"

namespace varnel::db {

class Database;

/// What one of the two database files holds.
struct Schema {
    std::string_view fileName;
    std::int32_t applicationId;  ///< In the file's header; tells the two apart, and both from other programs' files.
    std::int32_t version;
    char const* definition;
    int pageSize;
    int cacheKiB;  ///< Of the connection that writes.
    /// When the write-ahead log is copied into the file. The later, the more changes to a page share one copy.
    int logPages;

    /// Makes the tables in an empty database.
    void create(Database& database) const;
    /// Whether the file's header names this schema in this version.
    Status check(Database& database) const;
};

extern Schema const kMainSchema;
extern Schema const kLogSchema;

}  // namespace varnel::db
