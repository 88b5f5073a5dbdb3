/*
 * Exercises the copy of closed sessions that db::SortedSessions keeps in a file of its own,
 * through a running service. The tests stop the copy inside service.inside and
 * readers().whileClosed, change its file or the main one, start it again and wait with catchUp
 * before they count rows through a connection of their own. A row planted in the copy alone tells
 * a copy that was kept from one made anew, since the main file cannot supply it. The last test
 * stops a copy that is half made and then compares both files row by row.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "platform/dbservice/Service.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {
namespace {

// REPLACE lets the row be planted again where it still stands. The session is inactive, as the
// copy holds only closed ones, and its id is far above those of the few sessions that the tests
// using it add.
constexpr char const* kPlanted =
    "REPLACE INTO sessions (id, user_id, owner_id, user_name, active, status, from_time, till_time, uptime, download, "
    "upload, user_address, router_address, nas_port, nas_port_id) VALUES (1000, 1, 1, 'ann', 0, 4, 0, 0, 0, 0, 0, 0, "
    "0, 0, '')";

class SortedSessions : public testing::Test {
protected:
    /// Changes the file while its copy is stopped and no reader has it open, and starts it again.
    void changeStopped(std::string const& sql) {
        service.inside([&](db::Service& inner) {
            db::SortedSessions& copy = inner.sortedSessions();
            // The copy first takes all that the main file has, so that the SQL run below is the
            // only difference between them.
            ASSERT_TRUE(copy.catchUp().ok());
            inner.readers().whileClosed([&] {
                copy.stop();
                {
                    // The scope ends this connection before the copy opens the file again.
                    db::Database file;
                    ASSERT_TRUE(file.open(copy.path(), db::Database::Mode::ReadWrite).ok());
                    file.script(sql);
                    // script() returns nothing to check here; what went wrong in it is fetched
                    // from the connection afterwards.
                    EXPECT_TRUE(file.takeFailure().ok());
                }
                ASSERT_TRUE(copy.start(inner.mainStore().path()).ok());
            });
            // Starting does not mean that the copy is complete. Only after this may a test count
            // its rows.
            ASSERT_TRUE(copy.catchUp().ok());
        });
    }

    std::int64_t copied() {
        std::int64_t count = 0;
        service.inside([&](db::Service& inner) {
            db::Database file;
            ASSERT_TRUE(file.open(inner.sortedSessions().path(), db::Database::Mode::ReadOnly).ok());
            // If the file does not open, the count stays 0, which matches none of the expected
            // numbers.
            count = file.number("SELECT count(*) FROM sessions");
        });
        return count;
    }

    TestService service;
};

TEST_F(SortedSessions, ACopyClosedCleanlyIsKeptAndOneThatMayBeWrongIsMadeAnew) {
    std::uint32_t const user = service.addUser("ann");
    for (int i = 0; i < 3; ++i)
        service.addSession(user);
    service.addSession(user, fields(key::session::active, true));

    // A row that no session stands for shows whether the copy was kept.
    changeStopped(kPlanted);
    // Three closed sessions and the planted row. The fourth session added is active, so it is not
    // copied, and a copy made anew would hold 3.
    EXPECT_EQ(copied(), 4);
    struct Case {
        char const* why;
        char const* sql;
    };
    // The copy is expected to be thrown away in each case. A stopped copy has user_version 1, so
    // both 0 and 2 differ from what start accepts, and adding 100 to upto claims changes that the
    // main file never made.
    for (auto const& [why, sql] : {Case{"left open, so perhaps torn", "PRAGMA user_version = 0"},
                                   {"ahead of the main file", "UPDATE progress SET upto = upto + 100"},
                                   {"of another layout", "PRAGMA user_version = 2"}}) {
        SCOPED_TRACE(why);
        // The round before has lost the planted row by making the copy anew. In the first round it
        // is still there, and is replaced by itself.
        changeStopped(kPlanted);
        changeStopped(sql);
        EXPECT_EQ(copied(), 3);
    }
}

TEST_F(SortedSessions, ACopyStoppedWhileTheMainFileIsReadIsKept) {
    std::uint32_t const user = service.addUser("ann");
    service.addSession(user);
    changeStopped(kPlanted);
    // Added after the planting, so the copy must also go on taking new sessions, not merely keep
    // its old rows.
    service.addSession(user);

    // A reader of the main file keeps its log from being emptied; the copy's own log is all that its stop empties.
    service.inside([&](db::Service& inner) {
        db::SortedSessions& copy = inner.sortedSessions();
        ASSERT_TRUE(copy.catchUp().ok());
        db::Database reader;
        ASSERT_TRUE(reader.open(inner.mainStore().path(), db::Database::Mode::ReadOnly).ok());
        // BEGIN alone reads nothing in SQLite. The count after it is what opens the snapshot that
        // holds the log.
        reader.run("BEGIN");
        EXPECT_EQ(reader.number("SELECT count(*) FROM sessions"), 2);
        inner.readers().whileClosed([&] {
            copy.stop();
            // The snapshot ends only after the stop has returned, so it spans the whole of it.
            reader.run("COMMIT");
            ASSERT_TRUE(copy.start(inner.mainStore().path()).ok());
        });
        ASSERT_TRUE(copy.catchUp().ok());
    });
    // Two sessions and the planted row; 2 would mean that the copy had been made anew.
    EXPECT_EQ(copied(), 3);
}

TEST_F(SortedSessions, ACopyMadeAnewInRoundsGoesOnAfterAStopAndTakesTheChangesMadeMeanwhile) {
    // The number of sessions inserted. Each thousandth of them is active, which leaves 120,000 -
    // 120 = 119,880 closed ones to copy.
    constexpr std::int64_t kClosed = 120'000;
    std::uint32_t const user = service.addUser("ann");
    // Runs the SQL as one piece of work of the main store. A failure is reported here along with
    // its SQL, so the returned status is dropped.
    auto const change = [&](std::string const& sql) {
        service.inside([&](db::Service& inner) {
            static_cast<void>(inner.mainStore().transact([&] {
                inner.database().script(sql);
                EXPECT_TRUE(inner.database().takeFailure().ok()) << sql;
                return db::Status{};
            }));
        });
    };
    // One statement makes all the rows. Their ids are not given, and the later changes count on
    // them being equal to i: 1000 and 110000 must be active, 3 and 110003 closed.
    change(
        fmt::format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) "
                    "INSERT INTO sessions (user_id, owner_id, user_name, active, status, from_time, till_time, uptime, "
                    "download, upload, user_address, router_address, nas_port, nas_port_id) "
                    "SELECT {}, 1, 'ann', i % 1000 = 0, 4, i, i, i, i, i, i, i, i % 7, '' FROM n",
                    kClosed, user));

    // Committed once the task that changed the main file has returned.
    service.inside([&](db::Service& inner) {
        db::SortedSessions& copy = inner.sortedSessions();
        inner.readers().whileClosed([&] {
            copy.stop();
            ASSERT_TRUE(copy.start(inner.mainStore().path(), true).ok());
            // Long enough for its rounds to begin, and a small part of the second that they take.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            copy.stop();
            db::Database file;
            ASSERT_TRUE(file.open(copy.path(), db::Database::Mode::ReadOnly).ok());
            // The copy was stopped before its rounds ended, so it shows neither progress nor rows.
            // The version is 1 all the same, which lets the next start go on with this file; 0
            // would have it made anew.
            EXPECT_EQ(file.number("SELECT upto FROM progress"), 0);
            EXPECT_EQ(file.number("SELECT count(*) FROM sessions"), 0) << "readers see none until all are taken";
            EXPECT_EQ(file.number("PRAGMA user_version"), 1);
        });
    });
    // Sessions removed, opened again, changed and closed on both sides of the ids taken so far.
    change(
        "DELETE FROM sessions WHERE id IN (2, 110001);"
        "UPDATE sessions SET active = 1 WHERE id IN (3, 110003);"
        "UPDATE sessions SET download = 0 WHERE id IN (4, 110004);"
        "UPDATE sessions SET active = 0 WHERE id IN (1000, 110000);");
    service.inside([&](db::Service& inner) {
        db::SortedSessions& copy = inner.sortedSessions();
        inner.readers().whileClosed([&] {
            copy.stop();
            // Started without the second argument this time, so the copy takes up the work that
            // was broken off.
            ASSERT_TRUE(copy.start(inner.mainStore().path()).ok());
        });
        ASSERT_TRUE(copy.catchUp().ok());

        db::Database file;
        ASSERT_TRUE(file.open(copy.path(), db::Database::Mode::ReadOnly).ok());
        // With the main file attached to the copy's connection, one query can compare the two.
        file.run("ATTACH DATABASE ? AS records", inner.mainStore().path());
        constexpr char const* kClosedInMain =
            "SELECT id, status, from_time, till_time, uptime, download, upload, nas_port FROM records.sessions "
            "WHERE NOT active";
        constexpr char const* kInCopy =
            "SELECT id, status, from_time, till_time, uptime, download, upload, nas_port FROM sessions";
        // EXCEPT finds differences in one direction only. The first query finds closed sessions
        // that the copy lacks or holds with old values, the second finds rows that should have
        // left it.
        EXPECT_EQ(file.number(fmt::format("SELECT count(*) FROM ({} EXCEPT {})", kClosedInMain, kInCopy)), 0);
        EXPECT_EQ(file.number(fmt::format("SELECT count(*) FROM ({} EXCEPT {})", kInCopy, kClosedInMain)), 0);
        // 119,880 closed sessions, less two removed and two opened again, plus two closed:
        // 119,878. EXCEPT ignores repeated rows, so the count is needed as well.
        EXPECT_EQ(file.number("SELECT count(*) FROM sessions"), kClosed - kClosed / 1000 - 4 + 2);
        EXPECT_TRUE(file.takeFailure().ok());
    });
}

}  // namespace
}  // namespace varnel::test
