#include <gmock/gmock.h>

#include <random>
#include <set>

#include "platform/dbservice/storage/Database.h"
#include "tests/support/TempDir.h"

namespace varnel::db {
namespace {

// Random keys split the index's pages all over, and SQLite renumbers the pages of each split through the number that
// the cache layer parks them at. A small cache hands the same memory to other pages, and the undone savepoints put
// pages back as they were: any page found under a wrong number shows in the check or in the keys.
TEST(PageCache, PagesRenumberedBySplitsAreFoundWhereSqliteLeftThem) {
    test::TempDir const directory;
    Database database;
    ASSERT_TRUE(database.open(directory / "test.db", Database::Mode::Create).ok());
    database.script(
        "PRAGMA journal_mode = WAL; PRAGMA page_size = 1024; PRAGMA cache_size = 20;"
        "CREATE TABLE keys (key TEXT NOT NULL); CREATE INDEX keys_by_key ON keys (key)");

    std::mt19937 random(7);
    std::multiset<std::string> expected;
    for (int transaction = 0; transaction < 40; ++transaction) {
        database.run("BEGIN");
        for (int batch = 0; batch < 5; ++batch) {
            bool const isUndone = batch % 3 == 2;
            database.run("SAVEPOINT batch");
            std::vector<std::string> keys;
            for (int row = 0; row < 40; ++row)
                keys.push_back(std::to_string(random()) + std::string(60, 'k'));
            for (std::string const& key : keys)
                database.run("INSERT INTO keys VALUES (?)", key);
            database.run(isUndone ? "ROLLBACK TO batch" : "RELEASE batch");
            if (isUndone)
                database.run("RELEASE batch");
            else
                expected.insert(keys.begin(), keys.end());
        }
        database.run("COMMIT");
    }
    ASSERT_FALSE(database.hasFailed());

    Database reopened;
    ASSERT_TRUE(reopened.open(directory / "test.db", Database::Mode::ReadOnly).ok());
    std::string check;
    EXPECT_TRUE(reopened.query("PRAGMA integrity_check").next(check));
    EXPECT_EQ(check, "ok");
    std::multiset<std::string> found;
    Rows rows = reopened.query("SELECT key FROM keys INDEXED BY keys_by_key ORDER BY key");
    for (std::string key; rows.next(key);)
        found.insert(key);
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace varnel::db
