/*
 * Tests db::Store on files in a temporary directory: what it undoes when work is refused, when it
 * calls work durable, and how it carries a file over to a later format. Work runs through
 * transact, which leaves a shared transaction open until commit, and callbacks given to
 * whenDurable note their outcomes in a list that the tests compare with the rows stored. The first
 * fixture has its outcomes as soon as commit returns. The second gives the store a third callback,
 * so results of background syncs wait in a queue until the test runs them, which makes the moments
 * in between visible.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <mutex>

#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/Store.h"
#include "platform/message/Protocol.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempDir.h"

namespace varnel::db {
namespace {

// Has no steps to carry it over, so its files are of format 1. The two steps of a later test bring
// the same file to format 3.
Schema const kSchema{"test.db", 1, "CREATE TABLE blocks (bytes BLOB)", {}, 512, 100, 1000};

class Stores : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.open().ok()); }

    /// Notes in `durable` how the work ends.
    Status add(int size, Status const& verdict = {}) {
        // The callback is asked for inside the work, so a verdict that is not ok must take back
        // the callback together with the row.
        return store.transact([&] {
            store.database().run("INSERT INTO blocks VALUES (zeroblob(?))", size);
            store.whenDurable([this](Status const& outcome) { durable.push_back(outcome.ok()); });
            return verdict;
        });
    }

    std::int64_t count() { return store.database().number("SELECT count(*) FROM blocks"); }

    test::TempDir directory;
    // Declared after the directory, so that it is destroyed while the directory still exists.
    Store store{kSchema, directory.path(), {[] {}, [] {}}};
    std::vector<bool> durable;
};

TEST_F(Stores, RefusedWorkLeavesTheRestOfItsTransactionAlone) {
    EXPECT_TRUE(add(1).ok());
    // Undone back to its own savepoint: its row goes and its callback is never called, neither
    // with true nor with false.
    EXPECT_FALSE(add(1, {error::invalidRequest, "no"}).ok());
    EXPECT_TRUE(add(1).ok());
    // The accepted pieces of work share one open transaction, so nothing is durable before the
    // commit.
    EXPECT_THAT(durable, testing::IsEmpty());
    store.commit();
    EXPECT_THAT(durable, testing::ElementsAre(true, true));
    EXPECT_EQ(count(), 2);
}

TEST_F(Stores, WorkWithoutASavepointTakesTheTransactionWithIt) {
    EXPECT_TRUE(add(1).ok());
    // With no savepoint to go back to, the refusal rolls back the row added before it, and that
    // row's callback is told false. The next add begins a new transaction.
    EXPECT_FALSE(store.transact([] { return Status{error::failed, "no"}; }, Store::Undo::Everything).ok());
    EXPECT_TRUE(add(1).ok());
    store.commit();
    EXPECT_THAT(durable, testing::ElementsAre(false, true));
    EXPECT_EQ(count(), 1);
}

TEST_F(Stores, OnAFullDiskOnlyWhatIsStoredIsCalledDurable) {
    // Ten pages are too few for the 100,000 bytes below, so SQLite reports the file as full, as it
    // would on a full disk.
    store.database().script("PRAGMA max_page_count = 10");
    EXPECT_TRUE(add(1).ok());
    EXPECT_THAT(add(100'000).text, testing::HasSubstr("the disk is full"));
    EXPECT_TRUE(add(1).ok());
    store.commit();
    // The work that did not fit has lost its callback, so two are left.
    ASSERT_EQ(durable.size(), 2);
    EXPECT_TRUE(durable.back());
    // The first outcome may be either, since SQLite can roll back the whole transaction when the
    // disk is full. What must hold is that rows and true outcomes agree: two rows for true and
    // true, one for false and true.
    EXPECT_EQ(count(), std::ranges::count(durable, true));
}

TEST_F(Stores, WorkThatChangesMorePagesThanSavepointsKeepInMemoryIsUndoneAlone) {
    constexpr int kBlocks = 2000;
    for (int block = 0; block < kBlocks; ++block)
        ASSERT_TRUE(add(400).ok());
    // Puts the rows in the file, so that the refused work below starts a transaction of its own.
    store.commit();
    // Both change some 800 pages, past what a savepoint keeps in memory.
    EXPECT_FALSE(store
                     .transact([&] {
                         // Removes half of the rows and is then refused, so each changed page has
                         // to be brought back from what the savepoint kept.
                         store.database().run("DELETE FROM blocks WHERE rowid % 2 = 0");
                         return Status{error::invalidRequest, "no"};
                     })
                     .ok());
    EXPECT_TRUE(store
                    .transact([&] {
                        // Goes on in the same transaction, which the undoing must have left
                        // usable.
                        store.database().run("UPDATE blocks SET bytes = zeroblob(300)");
                        return Status{};
                    })
                    .ok());
    store.commit();
    EXPECT_EQ(count(), kBlocks);
    // 2,000 rows of 300 bytes make 600,000. A row still missing, or one left at 400 bytes, would
    // give another sum.
    EXPECT_EQ(store.database().number("SELECT sum(length(bytes)) FROM blocks"), kBlocks * 300);
}

TEST_F(Stores, ALongLogIsCopiedIntoTheFileWhileWritingGoesOn) {
    constexpr int kSize = 1 << 20;
    EXPECT_TRUE(add(kSize).ok());
    // Commits go to the write-ahead log first, and the file itself grows only when the log is
    // copied into it. Once it is larger than the first blob of 1,048,576 bytes, that has happened,
    // while each try was committing one more row.
    EXPECT_TRUE(test::eventually([&] {
        EXPECT_TRUE(add(1).ok());
        store.commit();
        return std::filesystem::file_size(store.path()) > kSize;
    }));
    // Opened again, the file must hold one row for each callback, so none was lost between log and
    // file.
    ASSERT_TRUE(store.close().ok() && store.open().ok());
    EXPECT_EQ(count(), durable.size());
}

TEST(Schemas, AnEarlierVersionIsCarriedOverWholeOrNotAtAll) {
    // Each step raises the format by one. The first fills its table from rows that are already
    // there, so the result shows that old data was carried over too.
    constexpr char const* kSteps[] = {
        "CREATE TABLE sizes (block INTEGER); INSERT INTO sizes SELECT length(bytes) FROM blocks",
        "CREATE INDEX blocks_by_size ON sizes (block)",
    };
    // The first step succeeds and the second fails for want of its table, so there is something to
    // undo.
    constexpr char const* kFailingSteps[] = {kSteps[0], "CREATE INDEX broken ON nowhere (block)"};
    // The schemas name the same file, so the stores below open one file in turn.
    Schema const later{"test.db", 1, kSchema.definition, kSteps, 512, 100, 1000};
    Schema const failing{"test.db", 1, kSchema.definition, kFailingSteps, 512, 100, 1000};
    test::TempDir const directory;
    {
        Store first{kSchema, directory.path(), {[] {}, [] {}}};
        ASSERT_TRUE(first.open().ok());
        first.database().run("INSERT INTO blocks VALUES (zeroblob(7))");
        ASSERT_TRUE(first.close().ok());
    }
    // What opening it as the first version says; when that works, whether a later table has been left behind.
    auto const asFirstVersion = [&]() -> std::string {
        Store store{kSchema, directory.path(), {[] {}, [] {}}};
        if (Status const opened = store.open(); !opened.ok())
            return opened.text;
        return store.database().number("SELECT count(*) FROM sqlite_schema WHERE name = 'sizes'") == 0 ? "" : "sizes";
    };

    Store broken{failing, directory.path(), {[] {}, [] {}}};
    EXPECT_THAT(broken.open().text, testing::HasSubstr("carried over from format 1"));
    // The file still opens as format 1 and has no table of sizes: the first step was undone along
    // with the failing one.
    EXPECT_EQ(asFirstVersion(), "");

    Store carried{later, directory.path(), {[] {}, [] {}}};
    ASSERT_TRUE(carried.open().ok());
    EXPECT_EQ(carried.database().number("PRAGMA user_version"), 3);
    // INDEXED BY makes SQLite refuse the query if the index is missing, so this checks both steps.
    // The 7 is the length of the blob that the first store wrote.
    EXPECT_EQ(carried.database().number("SELECT block FROM sizes INDEXED BY blocks_by_size"), 7);
    ASSERT_TRUE(carried.close().ok());
    // A file of a later format than the schema knows is refused with both numbers in the message.
    EXPECT_THAT(asFirstVersion(), testing::HasSubstr("format 3; this version reads 1"));
}

/// A store that syncs in the background, whose results wait in `posted` until the test runs them.
class StoresSyncingBehind : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.open().ok()); }

    void add() {
        Status const status = store.transact([&] {
            store.database().run("INSERT INTO blocks VALUES (zeroblob(1))");
            noteWhenDurable();
            return Status{};
        });
        EXPECT_TRUE(status.ok());
    }

    // Also called outside a transaction, where the callback waits for whatever is not yet durable
    // and is called at once if there is nothing.
    void noteWhenDurable() {
        store.whenDurable([this](Status const& outcome) { durable.push_back(outcome.ok()); });
    }

    /// Waits for the sync under way, and hands its result to the store.
    void runPosted() {
        // The tasks are taken out under the lock but run after it is released, so the store may
        // post another while one runs. They run on the test's thread, which is why `durable` needs
        // no lock.
        std::vector<Task> tasks;
        EXPECT_TRUE(test::eventually([&] {
            std::lock_guard const lock(mutex);
            tasks = std::exchange(posted, {});
            return !tasks.empty();
        }));
        for (Task const& task : tasks)
            task();
    }

    test::TempDir directory;
    std::mutex mutex;
    std::vector<Task> posted;
    std::vector<bool> durable;
    // Declared last, so that it is destroyed before the mutex and the lists that its callbacks
    // use.
    Store store{kSchema,
                directory.path(),
                {[] {}, [] {},
                 [this](Task task) {
                     // May be called from the thread that syncs, so the task is only queued here.
                     std::lock_guard const lock(mutex);
                     posted.push_back(std::move(task));
                 }}};
};

TEST_F(StoresSyncingBehind, WorkIsCalledDurableOnceTheSyncAfterItsCommitHasEnded) {
    add();
    store.commit();
    // Asked for between the commit and the end of its sync, it waits for that sync too.
    noteWhenDurable();
    EXPECT_THAT(durable, testing::IsEmpty());
    runPosted();
    EXPECT_THAT(durable, testing::ElementsAre(true, true));
    // Nothing waits to be synced now, so the callback has run before whenDurable returns.
    noteWhenDurable();
    EXPECT_EQ(durable.size(), 3);

    add();
    store.commit();
    add();
    store.commit();
    runPosted();
    // One sync may cover both commits, or each may have its own. Three earlier outcomes and these
    // two make five.
    if (durable.size() < 5)
        runPosted();
    EXPECT_THAT(durable, testing::ElementsAre(true, true, true, true, true));
}

TEST_F(StoresSyncingBehind, ATransactionThatOnlyReadWaitsForNoSyncOfItsOwn) {
    auto const read = [&] {
        ASSERT_TRUE(store
                        .transact([&] {
                            store.database().number("SELECT count(*) FROM blocks");
                            noteWhenDurable();
                            return Status{};
                        })
                        .ok());
        store.commit();
    };
    read();
    // Called back by the commit itself, with no sync asked for, as the empty queue below shows.
    EXPECT_THAT(durable, testing::ElementsAre(true));
    {
        std::lock_guard const lock(mutex);
        EXPECT_THAT(posted, testing::IsEmpty());
    }

    // Behind a commit that is still being synced, it waits for that sync.
    add();
    store.commit();
    read();
    // Still the one outcome of the first read; the added row and the second read both wait.
    EXPECT_THAT(durable, testing::ElementsAre(true));
    runPosted();
    EXPECT_THAT(durable, testing::ElementsAre(true, true, true));
}

TEST_F(StoresSyncingBehind, ClosingSyncsWhatIsLeftAndCallsBackOnce) {
    add();
    store.commit();
    // Closing does the sync itself and calls back before it returns, without going through the
    // queue.
    ASSERT_TRUE(store.close().ok());
    EXPECT_THAT(durable, testing::ElementsAre(true));
    // The background sync still hands in its result after the close. It must find nothing left to
    // call.
    runPosted();
    EXPECT_THAT(durable, testing::ElementsAre(true));
    ASSERT_TRUE(store.open().ok());
    add();
    store.commit();
    runPosted();
    EXPECT_THAT(durable, testing::ElementsAre(true, true));
}

TEST_F(StoresSyncingBehind, AppendedRowsAndTheStoresOwnWorkShareTheFile) {
    constexpr int kRounds = 300;
    std::vector<bool> stored;
    for (int round = 0; round < kRounds; ++round) {
        // Appended rows have two bytes and the store's own have one, so the two kinds can be told
        // apart in one table.
        ASSERT_TRUE(store.append("INSERT INTO blocks VALUES (zeroblob(2))", {},
                                 [&](Status const& outcome) { stored.push_back(outcome.ok()); }));
        // Reading first and writing later, as a removal does: the appender's commits must not come in between.
        Status const status = store.transact([&] {
            // This read fixes the snapshot. If another connection committed before the DELETE,
            // SQLite would refuse the write as busy.
            store.database().number("SELECT count(*) FROM blocks");
            store.database().run("DELETE FROM blocks WHERE length(bytes) = 2 AND rowid % 7 = 0");
            store.database().run("INSERT INTO blocks VALUES (zeroblob(1))");
            noteWhenDurable();
            return Status{};
        });
        ASSERT_TRUE(status.ok()) << status.text;
        store.commit();
        // Results are run in rounds 0, 50, 100 and so on, so in between they pile up while work
        // goes on.
        if (round % 50 == 0)
            runPosted();
    }
    while (stored.size() < kRounds || durable.size() < kRounds)
        runPosted();
    EXPECT_THAT(stored, testing::Each(true));
    EXPECT_THAT(durable, testing::Each(true));
    // Only the one-byte rows have a known number, as the DELETE takes some of the appended ones.
    EXPECT_EQ(store.database().number("SELECT count(*) FROM blocks WHERE length(bytes) = 1"), kRounds);
}

TEST_F(StoresSyncingBehind, NothingIsAppendedWhileFrozenOrClosed) {
    std::vector<bool> stored;
    auto const append = [&] {
        return store.append("INSERT INTO blocks VALUES (zeroblob(2))", {},
                            [&](Status const& outcome) { stored.push_back(outcome.ok()); });
    };
    ASSERT_TRUE(append());
    store.setFrozen(true);
    // A refused append returns false and never calls back, so `stored` counts accepted rows only.
    EXPECT_FALSE(append());
    store.setFrozen(false);
    ASSERT_TRUE(append());
    // Closing writes what was appended before it.
    ASSERT_TRUE(store.close().ok());
    EXPECT_FALSE(append());
    // The outcomes of both accepted rows come through the queue even though the store is closed by
    // now.
    while (stored.size() < 2)
        runPosted();
    ASSERT_TRUE(store.open().ok());
    // The two accepted rows; neither refused append left one.
    EXPECT_EQ(store.database().number("SELECT count(*) FROM blocks"), 2);
    ASSERT_TRUE(append());
    // Waiting for all that was done, the store waits for its appended rows too.
    noteWhenDurable();
    EXPECT_THAT(durable, testing::IsEmpty());
    store.commit();
    runPosted();
    EXPECT_THAT(stored, testing::ElementsAre(true, true, true));
    EXPECT_THAT(durable, testing::ElementsAre(true));
}

TEST_F(StoresSyncingBehind, AStoreThatCannotCloseGoesOnAppending) {
    std::vector<bool> stored;
    auto const append = [&] {
        ASSERT_TRUE(store.append("INSERT INTO blocks VALUES (zeroblob(2))", {},
                                 [&](Status const& outcome) { stored.push_back(outcome.ok()); }));
        store.commit();
        // Runs results until this row's own outcome has arrived, however many batches that takes.
        for (std::size_t const before = stored.size(); stored.size() == before;)
            runPosted();
    };
    append();
    // A reader in the middle of a transaction keeps the write-ahead log from being emptied.
    Database reader;
    ASSERT_TRUE(reader.open(store.path(), Database::Mode::ReadOnly).ok());
    reader.run("BEGIN");
    ASSERT_EQ(reader.number("SELECT count(*) FROM blocks"), 1);
    // A close that fails must leave the store open and its appender running, which the next append
    // checks.
    EXPECT_EQ(store.close().code, error::busy);
    append();
    EXPECT_THAT(stored, testing::ElementsAre(true, true));
}

TEST_F(StoresSyncingBehind, ALogThatCannotBeSyncedIsNeverCalledDurableAgain) {
    // SQLite goes on writing to the file that it has open, which a restart would not find.
    ASSERT_TRUE(std::filesystem::remove(store.path() + "-wal"));
    add();
    store.commit();
    runPosted();
    // This commit goes to the same lost log, so it must be told false as well.
    add();
    store.commit();
    runPosted();
    EXPECT_THAT(durable, testing::ElementsAre(false, false));
}

}  // namespace
}  // namespace varnel::db
