/*
 * Tests the database server from outside: why a start fails, the permissions of its files, how its
 * local socket treats broken frames, and how a read that would run forever is abandoned. Most
 * tests end by asking the service something ordinary, to show that it still works after the
 * misuse.
 */
#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>
#include <future>

#include "platform/base/Dates.h"
#include "platform/dbservice/Server.h"
#include "tests/support/service/Holds.h"

namespace varnel::test {
namespace {

using testing::HasSubstr;

TEST(Server, SaysWhyItCannotStart) {
    TestService running;
    TempDir fresh, foreign;
    foreign.write("main.db", std::string(8192, 'x'));
    // This port belongs to the running server, so even the attempt with a fresh, usable directory
    // fails, though at a later point than the others.
    Endpoint const taken{IPAddr{TestService::kLoopback}, running.radiusPort()};

    std::pair<std::string, char const*> const cases[] = {
        {running.dataDir(), "is in use"},
        {fresh.path(), "for RADIUS"},
        {foreign.path(), "not a database"},
        {foreign / "main.db/below", "cannot use the data directory"},
    };
    for (auto const& [dataDir, reason] : cases)
        EXPECT_THAT(db::Server::start({.dataDir = dataDir, .radius = taken}, currentTime).status().text,
                    HasSubstr(reason));
    // The failed attempt on its own data directory must not have disturbed the running server.
    EXPECT_THAT(running.get(handler::customers, TestService::kAdminId),
                holds(key::owner, TestService::kAdminId, key::customer::objectAccess, kAllOwnRights,
                      key::customer::backupAllowed, true));
}

TEST(Server, KeepsItsFilesToItself) {
    using std::filesystem::perms;
    TestService service;
    service.addUser("ann");
    // Mode 0600 leaves nothing under this mask, while 0640 would leave the group's read bit.
    for (auto const& entry : std::filesystem::directory_iterator(service.dataDir()))
        EXPECT_EQ(entry.status().permissions() & (perms::group_all | perms::others_all), perms::none) << entry;
}

TEST(Server, RefusesAMalformedFrameAndHangsUpOnAnImpossibleOne) {
    TestService service;
    FileDescriptor const client(socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{AF_UNIX};
    // One byte less than the array is copied, so the zero at the end of the path remains.
    service.socketPath().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    auto const exchange = [&](std::string const& bytes) {
        send(client.get(), bytes.data(), bytes.size(), 0);
        std::string reply(1000, '\0');
        // recv returns 0 once the other side has closed, so an empty reply means that the server
        // hung up.
        reply.resize(recv(client.get(), reply.data(), reply.size(), 0));
        return reply;
    };

    // The frame has no fields, and the changed byte makes it claim one. It can still be delimited,
    // so the server answers under the same number 7 and keeps the connection.
    std::string announcesMoreFields = oz::encodeFrame(7, {});
    announcesMoreFields[8] = 1;
    oz::FrameReader replies;
    replies.feed(exchange(announcesMoreFields));
    auto const reply = replies.next();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->number, 7);
    EXPECT_THAT(*reply->body, holds(key::errorCode, error::invalidRequest));

    EXPECT_EQ(exchange("\xff\xff\xff\xff"), "");
    // Losing that connection must not affect other clients.
    EXPECT_EQ(service.list(handler::customers).size(), 1);
}

TEST(Server, AnEndlessReadHoldsNothingUpAndEndsWhenItIsAbandoned) {
    TestService service;
    // Written by the test's thread and read by the one that runs the query, hence atomic.
    std::atomic<bool> isAbandoned = false;
    std::promise<std::uint32_t> outcome;
    service.inside([&](db::Service& inner) {
        inner.readers().run(
            inner.mainStore().path(), [&] { return isAbandoned.load(); },
            [&](db::Database& database) {
                // Every row yields another, so the count has no end of its own and returns only
                // when the query is interrupted.
                database.number("WITH RECURSIVE n AS (SELECT 1 UNION ALL SELECT 1 FROM n) SELECT count(*) FROM n");
                outcome.set_value(database.takeFailure().code);
            });
    });
    service.addUser("ann");
    EXPECT_EQ(service.list(handler::users).size(), 1);
    isAbandoned = true;
    // Blocks until the reader has given up, so a read that ignored the flag would hang the test
    // here.
    EXPECT_EQ(outcome.get_future().get(), error::timeout);
    // The flag and the promise are declared after the service and so are destroyed before it.
    // Stopping here ends the service while the references to them are still valid.
    service.stop();
}

}  // namespace
}  // namespace varnel::test
