/*
 * Holds a reader's snapshot open so that the write-ahead log outgrows its size limit, then checks
 * that the log shrinks while the writer goes on committing. The truncation object lives in the
 * inner scope and is gone before the writer closes. A fresh connection then compares the stored
 * rows with the number inserted.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/dbservice/storage/BackgroundTruncation.h"
#include "platform/dbservice/storage/Database.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempDir.h"

namespace varnel::db {
namespace {

constexpr int kMiB = 1 << 20;

TEST(BackgroundTruncations, ALongLogIsCutBackBesideTheWriterAndKeepsEveryCommit) {
    test::TempDir const directory;
    std::string const path = directory / "test.db";
    std::string const logPath = path + "-wal";
    auto const logSize = [&] { return std::filesystem::file_size(logPath); };
    Database writer;
    ASSERT_TRUE(writer.open(path, Database::Mode::Create).ok());
    writer.script("PRAGMA journal_mode = WAL; PRAGMA journal_size_limit = 1048576; CREATE TABLE blocks (bytes BLOB)");

    int blocks = 0;
    {
        BackgroundTruncation const truncation(writer, logPath);
        // While somebody reads, the log grows.
        Database reader;
        ASSERT_TRUE(reader.open(path, Database::Mode::ReadOnly).ok());
        reader.run("BEGIN");
        // BEGIN alone takes no snapshot in SQLite; this first read does. From here on the log
        // cannot start over, so all 24 blocks pile up in it.
        EXPECT_EQ(reader.number("SELECT count(*) FROM blocks"), 0);
        for (; blocks < 24; ++blocks)
            writer.run("INSERT INTO blocks VALUES (zeroblob(?))", kMiB);
        reader.run("ROLLBACK");
        writer.script("PRAGMA wal_checkpoint");
        // A checkpoint copies the pages into the database but leaves the log file at its length.
        EXPECT_GT(logSize(), 24U * kMiB);

        // The log starts over, and SQLite would cut it back within this commit.
        writer.run("INSERT INTO blocks VALUES (zeroblob(?))", kMiB);
        ++blocks;
        EXPECT_GT(logSize(), 20U * kMiB);
        // Each try commits another row, so each is counted too.
        EXPECT_TRUE(test::eventually([&] {
            writer.run("INSERT INTO blocks VALUES (zeroblob(1000))");
            ++blocks;
            return logSize() < 20U * kMiB;
        }));
        EXPECT_FALSE(writer.hasFailed());
    }
    writer.close();

    Database reopened;
    ASSERT_TRUE(reopened.open(path, Database::Mode::ReadOnly).ok());
    EXPECT_EQ(reopened.number("SELECT count(*) FROM blocks"), blocks);
    EXPECT_EQ(reopened.number("SELECT count(*) FROM blocks WHERE bytes != zeroblob(length(bytes))"), 0);
}

}  // namespace
}  // namespace varnel::db
