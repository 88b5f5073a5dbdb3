#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "platform/dbservice/Service.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {
namespace {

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
            ASSERT_TRUE(copy.catchUp().ok());
            inner.readers().whileClosed([&] {
                copy.stop();
                {
                    db::Database file;
                    ASSERT_TRUE(file.open(copy.path(), db::Database::Mode::ReadWrite).ok());
                    file.script(sql);
                    EXPECT_TRUE(file.takeFailure().ok());
                }
                ASSERT_TRUE(copy.start(inner.mainStore().path()).ok());
            });
            ASSERT_TRUE(copy.catchUp().ok());
        });
    }

    std::int64_t copied() {
        std::int64_t count = 0;
        service.inside([&](db::Service& inner) {
            db::Database file;
            ASSERT_TRUE(file.open(inner.sortedSessions().path(), db::Database::Mode::ReadOnly).ok());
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
    EXPECT_EQ(copied(), 4);
    struct Case {
        char const* why;
        char const* sql;
    };
    for (auto const& [why, sql] : {Case{"left open, so perhaps torn", "PRAGMA user_version = 0"},
                                   {"ahead of the main file", "UPDATE progress SET upto = upto + 100"},
                                   {"of another layout", "PRAGMA user_version = 2"}}) {
        SCOPED_TRACE(why);
        changeStopped(kPlanted);
        changeStopped(sql);
        EXPECT_EQ(copied(), 3);
    }
}

TEST_F(SortedSessions, ACopyStoppedWhileTheMainFileIsReadIsKept) {
    std::uint32_t const user = service.addUser("ann");
    service.addSession(user);
    changeStopped(kPlanted);
    service.addSession(user);

    // A reader of the main file keeps its log from being emptied; the copy's own log is all that its stop empties.
    service.inside([&](db::Service& inner) {
        db::SortedSessions& copy = inner.sortedSessions();
        ASSERT_TRUE(copy.catchUp().ok());
        db::Database reader;
        ASSERT_TRUE(reader.open(inner.mainStore().path(), db::Database::Mode::ReadOnly).ok());
        reader.run("BEGIN");
        EXPECT_EQ(reader.number("SELECT count(*) FROM sessions"), 2);
        inner.readers().whileClosed([&] {
            copy.stop();
            reader.run("COMMIT");
            ASSERT_TRUE(copy.start(inner.mainStore().path()).ok());
        });
        ASSERT_TRUE(copy.catchUp().ok());
    });
    EXPECT_EQ(copied(), 3);
}

TEST_F(SortedSessions, AStopCutsALongRoundShortAndTheNextStartTakesItAgain) {
    constexpr std::int64_t kClosed = 100'000;
    std::uint32_t const user = service.addUser("ann");
    service.inside([&](db::Service& inner) {
        static_cast<void>(inner.mainStore().transact([&] {
            inner.database().run(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO sessions (user_id, owner_id, user_name, active, status, from_time, till_time, uptime, "
                "download, upload, user_address, router_address, nas_port, nas_port_id) "
                "SELECT ?, 1, 'ann', 0, 4, i, i, i, i, i, i, i, i % 7, '' FROM n",
                kClosed, user);
            return db::Status{};
        }));
    });
    // Committed once the task above has returned.
    service.inside([&](db::Service& inner) {
        db::SortedSessions& copy = inner.sortedSessions();
        inner.readers().whileClosed([&] {
            copy.stop();
            // Made anew, the copy takes all the sessions in its first round, and indexes them.
            ASSERT_TRUE(copy.start(inner.mainStore().path(), true).ok());
            // Long enough for its round to begin, and a small part of the second that the round takes.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            copy.stop();
            {
                db::Database file;
                ASSERT_TRUE(file.open(copy.path(), db::Database::Mode::ReadOnly).ok());
                EXPECT_EQ(file.number("SELECT upto FROM progress"), 0);
                EXPECT_EQ(file.number("PRAGMA user_version"), 1);
            }
            ASSERT_TRUE(copy.start(inner.mainStore().path()).ok());
        });
        ASSERT_TRUE(copy.catchUp().ok());
    });
    EXPECT_EQ(copied(), kClosed);
}

}  // namespace
}  // namespace varnel::test
