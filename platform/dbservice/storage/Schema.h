#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dbservice/Status.h"

namespace varnel::db {

class Database;

/// What one of the two database files holds.
struct Schema {
    std::string_view fileName;
    std::int32_t applicationId;  ///< In the file's header; tells the two apart, and both from other programs' files.
    char const* definition;      ///< As the first version laid it out.
    /// What each later version changed, in order: the script at index i makes version i + 2 of version i + 1.
    std::span<char const* const> steps;
    int pageSize;
    int cacheKiB;  ///< Of the connection that writes.
    /// When the write-ahead log is copied into the file. The later, the more changes to a page share one copy.
    int logPages;

    static constexpr std::int64_t kFirstVersion = 1;
    std::int64_t version() const { return kFirstVersion + static_cast<std::int64_t>(steps.size()); }

    /// Makes the tables in an empty database, as the given version laid them out.
    void create(Database& database) const { create(database, version()); }
    void create(Database& database, std::int64_t inVersion) const;
    /// The version of the file, which must be of this schema.
    Result<std::int64_t> versionOf(Database& database) const;
    /// Carries a database of this schema in an earlier version over to this one, all in one transaction, which must
    /// not have begun. A database of a later version, or of another schema, is refused and left as it was.
    Status upgrade(Database& database) const;
};

extern Schema const kMainSchema;
extern Schema const kLogSchema;

}  // namespace varnel::db
