#include "platform/dbservice/backup/DatabaseFiles.h"

#include <fmt/core.h>

#include <vector>

#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/Schema.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

Status connect(Database& database, std::string const& path, Database::Mode mode, StopTest const& shouldStop,
               char const* fileSystem = nullptr) {
    Status status = database.open(path, mode, fileSystem);
    database.interruptWhen(shouldStop);
    return status;
}

/// One line for each column, index, view and trigger. SQLite's own statistics do not count.
std::vector<std::string> describeLayout(Database& database) {
    Rows rows = database.query(R"sql(
        SELECT format('%s %s %s %d %s %s', s.type, s.name, s.tbl_name, s.rootpage > 0, c.name, c.type)
        FROM sqlite_schema AS s LEFT JOIN pragma_table_xinfo(s.name) AS c
        WHERE NOT (s.type = 'table' AND s.name IN ('sqlite_stat1', 'sqlite_stat4')) ORDER BY 1)sql");
    std::vector<std::string> lines;
    for (std::string line; rows.next(line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> expectedLayout(Schema const& schema, std::int64_t version) {
    Database model;
    if (!model.open(":memory:", Database::Mode::ReadWrite).ok())
        return {};
    schema.create(model, version);
    return describeLayout(model);
}

bool isIntact(Database& database) {
    std::string verdict;
    database.query("PRAGMA integrity_check(1)").next(verdict);
    return verdict == "ok" && !database.query("PRAGMA foreign_key_check").next() && !database.hasFailed();
}

/// Times are added up without a check for overflow. The bounds are far beyond anything that the service writes, in all
/// columns but those of bytes and rights, which take any number. Call it only when the layout is ours.
bool hasSaneNumbers(Database& database) {
    constexpr std::int64_t kLeast = -(std::int64_t{1} << 33), kMost = std::int64_t{1} << 56;
    Rows tables = database.query(R"sql(
        SELECT s.name, group_concat(format('"%w" NOT BETWEEN ?1 AND ?2', c.name), ' OR ')
        FROM sqlite_schema AS s JOIN pragma_table_info(s.name) AS c
        WHERE s.type = 'table' AND c.type = 'INTEGER' AND c.name NOT IN ('transfer', 'rights')
            AND c.name NOT GLOB 'download*' AND c.name NOT GLOB 'upload*'
        GROUP BY s.name)sql");
    for (std::string table, isOdd; tables.next(table, isOdd);) {
        if (database.number(fmt::format("SELECT 1 FROM {} WHERE {}", table, isOdd), kLeast, kMost) != 0)
            return false;
    }
    return !database.hasFailed();
}

}  // namespace

Status snapshot(std::string const& path, std::string const& copyPath, char const* fileSystem,
                StopTest const& shouldStop) {
    Database database;
    if (Status failure = connect(database, path, Database::Mode::ReadOnly, shouldStop, fileSystem); !failure.ok())
        return failure;
    // The copy's file system decides when it reaches the disk.
    database.script("PRAGMA synchronous = OFF");
    database.run("VACUUM INTO ?", copyPath);
    return database.takeFailure();
}

Status compact(std::string const& path, StopTest const& shouldStop) {
    Database database;
    if (Status failure = connect(database, path, Database::Mode::ReadWrite, shouldStop); !failure.ok())
        return failure;
    database.script("PRAGMA synchronous = FULL; REINDEX; VACUUM; PRAGMA wal_checkpoint(TRUNCATE)");
    return database.takeFailure();
}

Status inspect(std::string const& path, Schema const& schema, StopTest const& shouldStop) {
    Database database;
    if (Status failure = connect(database, path, Database::Mode::ReadWrite, shouldStop); !failure.ok())
        return failure;
    database.script("PRAGMA trusted_schema = OFF; PRAGMA cell_size_check = ON");
    Result<std::int64_t> const version = schema.versionOf(database);
    if (!version.ok())
        return version.status();
    if (*version < Schema::kFirstVersion || *version > schema.version())
        return {error::failed,
                fmt::format("the database has format {}; this version reads {}", *version, schema.version())};
    if (describeLayout(database) != expectedLayout(schema, *version))
        return {error::failed, "its tables are not those of its version"};
    if (!isIntact(database) || !hasSaneNumbers(database))
        return {error::failed, "the database is damaged"};
    // An archive of an earlier version is carried over in its copy, before that takes the place of anything.
    return schema.upgrade(database);
}

Status continueIds(std::string const& path, Database& current) {
    Database next;
    if (Status failure = next.open(path, Database::Mode::ReadWrite); !failure.ok())
        return failure;

    next.script("PRAGMA synchronous = FULL; BEGIN");
    Rows rows = current.query("SELECT name, seq FROM sqlite_sequence");
    std::string table;
    for (std::int64_t lastId = 0; rows.next(table, lastId);) {
        if (next.run("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1", table, lastId) == 0)
            next.run("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", table, lastId);
    }
    next.script("COMMIT");
    // A database that can no longer be read is a reason to load another, and must not prevent that.
    static_cast<void>(current.takeFailure());
    return next.takeFailure();
}

}  // namespace varnel::db
