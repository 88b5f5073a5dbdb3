#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/GatheredWrites.h"
#include "tests/support/TempDir.h"

namespace varnel::db {
namespace {

constexpr int kPageSize = 1024;

/// Reads, on a connection of its own, what the writer has just committed; SQLite calls it once others may see that.
class Witness {
public:
    explicit Witness(std::string const& path) { EXPECT_TRUE(reader_.open(path, Database::Mode::ReadOnly).ok()); }

    void watch(Database& writer) {
        sqlite3_wal_hook(
            writer.handle(),
            [](void* self, sqlite3*, char const*, int) {
                auto& witness = *static_cast<Witness*>(self);
                witness.seen.push_back(witness.reader_.number("SELECT sum(length(bytes)) FROM blocks"));
                static_cast<void>(witness.reader_.takeFailure());
                return SQLITE_OK;
            },
            this);
    }

    std::vector<std::int64_t> seen;

private:
    Database reader_;
};

/// The third commit changes more pages than the cache holds, so SQLite writes some of them before it, changes them
/// again, and then writes their frames' headers anew.
TEST(GatheredWrites, ACommitIsInTheFileBeforeOthersHearOfItAndWholeAfterACrash) {
    test::TempDir const directory;
    std::string const path = directory / "test.db";
    Database writer;
    ASSERT_TRUE(writer.open(path, Database::Mode::Create).ok());
    writer.script(
        fmt::format("PRAGMA page_size = {}; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
                    "PRAGMA cache_size = 20; CREATE TABLE blocks (bytes BLOB)",
                    kPageSize));
    Witness witness(path);
    witness.watch(writer);

    std::int64_t stored = 0;
    for (int commit = 1; commit <= 3; ++commit) {
        writer.run("BEGIN");
        for (int block = 0; block < 20 * commit; ++block) {
            writer.run("INSERT INTO blocks VALUES (randomblob(?))", 3 * kPageSize);
            stored += 3 * kPageSize;
        }
        if (commit == 3)
            writer.run("UPDATE blocks SET bytes = randomblob(length(bytes))");
        GatheredWrites gathering(writer, kPageSize);
        writer.run("COMMIT");
        EXPECT_EQ(gathering.finish(), SQLITE_OK);
        ASSERT_FALSE(writer.hasFailed());
        ASSERT_EQ(witness.seen.size(), static_cast<std::size_t>(commit));
        EXPECT_EQ(witness.seen.back(), stored);
    }

    // As the files would be after a crash: the next to open them rebuilds the log's index from its frames.
    test::TempDir const copy;
    for (std::string const suffix : {"", "-wal"})
        std::filesystem::copy_file(path + suffix, copy / "test.db" + suffix);
    Database recovered;
    ASSERT_TRUE(recovered.open(copy / "test.db", Database::Mode::ReadWrite).ok());
    EXPECT_EQ(recovered.number("SELECT sum(length(bytes)) FROM blocks"), stored);
    std::string verdict;
    EXPECT_TRUE(recovered.query("PRAGMA integrity_check").next(verdict));
    EXPECT_EQ(verdict, "ok");
}

}  // namespace
}  // namespace varnel::db
