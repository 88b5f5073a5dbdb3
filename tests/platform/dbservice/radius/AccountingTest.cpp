/*
 * Sends accounting reports to a running service and compares the sessions, user totals, counters
 * and log entries it stores with worked figures. Reports go out through report() or directly
 * through router, and results are read back with service.list() and service.get(). The clock moves
 * by service.advance(), so delays and missed updates are exact seconds. Steps within a test build
 * on earlier ones: record ids and charged totals depend on their order.
 */
#include <optional>

#include "tests/platform/dbservice/radius/RadiusFixture.h"
#include "tests/support/service/FullDisk.h"

namespace varnel::test {
namespace {

using namespace db::radius;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Accounting : public RadiusFixture {};

// Reports carry running totals, so a late or repeated one must neither lower nor double them. In
// "cba" the Stop comes first, and the update's 300 seconds must then leave its 600 in place.
TEST_F(Accounting, PacketsInAnyOrderGiveOneSession) {
    std::string const station = "Framed-IP-Address=10.0.0.9,Calling-Station-Id=AA-01,NAS-Port=3,NAS-Port-Id=wlan,";
    std::map<char, std::pair<std::string, std::string>> const packets = {
        {'a', {"Start", ""}},
        {'b', {"Interim-Update", "Acct-Session-Time=300,Acct-Input-Octets=4000000000,Acct-Output-Octets=9"}},
        {'c',
         {"Stop",
          "Acct-Session-Time=600,Acct-Input-Gigawords=1,Acct-Input-Octets=5,Acct-Output-Gigawords=2,Acct-Output-Octets="
          "7"}},
    };
    // Gigawords count the wraps of a 32-bit octet counter: 1 * 2^32 + 5 = 4294967301 octets up.
    constexpr std::uint64_t kUpload = (1ULL << 32) + 5;
    constexpr std::uint64_t kDownload = (2ULL << 32) + 7;

    std::uint32_t count = 0;
    // The order string is also the session id, so a round makes one new session and a doubled
    // letter repeats a packet within it.
    for (std::string const order : {"abc", "aabbcc", "cba", "bacb"}) {
        for (char const step : order)
            report(packets.at(step).first, order, station + packets.at(step).second);
        auto const sessions = service.list(handler::sessions);
        ASSERT_EQ(sessions.size(), ++count) << order;

        using namespace key::session;
        // The status gathers one bit per kind of report, so it ends the same whichever came last.
        EXPECT_THAT(sessions.back(),
                    holds(upload, kUpload, download, kDownload, uptime, 600, active, false, userName, "ann", status,
                          sessionStatus::start | sessionStatus::interim | sessionStatus::stop, userAddress, 0x0a000009,
                          routerAddress, TestService::kLoopback, nasPort, 3, nasPortId, "wlan", tillTime,
                          sessions.back().get(fromTime) + 600))
            << order;
    }
    EXPECT_THAT(
        service.get(handler::users, user),
        holds(key::user::uploadUsed, count * kUpload, key::user::downloadUsed, count * kDownload, key::user::uptimeUsed,
              count * 600, key::user::lastAddress, 0x0a000009, key::user::lastMac, "AA-01"));
}

TEST_F(Accounting, AReportIsAnsweredOnceOnDiskWhileTheServiceIsBusy) {
    router.sendToAccounting(TestRouter::report(1, acctStatus::start, "ann", "one"));
    EXPECT_TRUE(isAnsweredWhileHeld(&db::Service::mainStore, "sessions", Code::AccountingResponse));
}

TEST_F(Accounting, ARunningSessionWhoseRecordIsRemovedDoesNotCountTwice) {
    report("Interim-Update", "one", "Acct-Output-Octets=700");
    // Octets are the session's running total. With 700 already charged, the report of 1000 adds
    // 300 even though its record is new; a fresh count would charge 1700.
    service.remove(handler::sessions, 1);
    report("Interim-Update", "one", "Acct-Output-Octets=1000");
    EXPECT_THAT(service.list(handler::sessions), ElementsAre(holds(key::session::download, 1000)));
    EXPECT_THAT(service.get(handler::users, user), holds(key::user::downloadUsed, 1000));

    // Closing the record does not end the session on a router that takes no orders.
    service.send(TestService::administrator(), handler::sessions, command::closeSession, fields(key::id, 2));
    // The session's new record has id 2. With 1000 charged before, the 1200 below adds only 200,
    // although this record was closed before its removal.
    service.remove(handler::sessions, 2);
    report("Interim-Update", "one", "Acct-Output-Octets=1200");
    EXPECT_THAT(service.get(handler::users, user), holds(key::user::downloadUsed, 1200));
    service.remove(handler::users, user);
}

TEST_F(Accounting, AWrongSecretOrSenderChangesNothing) {
    constexpr std::uint32_t kDisabledAddress = TestService::kLoopback + 2;
    service.addRouter(TestRouter::kSecret, fields(key::router::address, kDisabledAddress, key::disabled, true));
    constexpr std::uint32_t kAddressWithoutSecret = TestService::kLoopback + 3;
    service.addRouter("", fields(key::router::address, kAddressWithoutSecret));
    // Signed with the same empty secret as its router record holds, and still not to be recorded.
    // Only the empty session list below shows that.
    TestRouter(service, kAddressWithoutSecret)
        .sendToAccounting(TestRouter::report(1, acctStatus::start, "ann", "0", ""));
    TestRouter unknown(service, TestService::kLoopback + 1);
    TestRouter disabled(service, kDisabledAddress);
    unknown.sendToAccounting(TestRouter::report(1, acctStatus::start, "ann", "one"));
    disabled.sendToAccounting(TestRouter::report(2, acctStatus::start, "ann", "two"));
    router.sendToAccounting(TestRouter::report(3, acctStatus::start, "ann", "three", "guess"));

    // What can never be recorded is answered, and logged if the router asks for that.
    service.set(handler::routers, routerId, fields(key::router::logEvents, logEvent::acctFailure));
    router.sendToAccounting(TestRouter::report(4, acctStatus::start, "nobody", "four"));
    // The first answer to arrive is number 4, so report 3, signed with another secret, got none.
    EXPECT_EQ(Packet::parse(router.receive())->identifier(), 4);

    EXPECT_TRUE(unknown.hasHeardNothing() && disabled.hasHeardNothing());
    EXPECT_THAT(service.list(handler::sessions), IsEmpty());
    EXPECT_THAT(service.list(handler::logs),
                ElementsAre(holds(key::log::status, logStatus::acctFailure, key::log::acctSessionId, "four")));
    // The report under another secret counts as broken, the one for "nobody" both as an accounting
    // and as a failure.
    EXPECT_THAT(service.get(handler::routers, routerId),
                holds(key::router::broken, 1, key::router::accountings, 1, key::router::accountingFailures, 1));
}

TEST_F(Accounting, ARestartOfTheRouterClosesItsSessionsAndFreesTheirIds) {
    report("Start", "one");
    service.advance(60);
    router.account("Acct-Status-Type=Accounting-On");
    // It is second 60, so an uptime of 50 puts the start at second 10, before the restart. This
    // late news updates the closed record and neither reopens it nor adds another.
    report("Interim-Update", "one", "Acct-Session-Time=50");
    EXPECT_THAT(service.list(handler::sessions),
                ElementsAre(holds(key::session::active, false, key::session::uptime, 50)));

    service.advance(60);
    report("Start", "one");
    // The delay dates this restart to second 60. The second session began at 120 and stays open,
    // until the Accounting-Off without a delay closes it.
    router.account("Acct-Status-Type=Accounting-On,Acct-Delay-Time=60");
    EXPECT_EQ(openSessions(), 1);
    router.account("Acct-Status-Type=Accounting-Off");
    EXPECT_EQ(openSessions(), 0);
    EXPECT_EQ(service.list(handler::sessions).size(), 2);
}

TEST_F(Accounting, TheIdOfASessionThatStoppedBeforeARestartIsFreeToo) {
    auto const playSession = [&](std::string const& delay) {
        report("Start", "one", delay);
        report("Stop", "one", "Acct-Output-Octets=100," + delay);
    };
    playSession("");
    service.advance(60);
    router.account("Acct-Status-Type=Accounting-On");
    // Sent at second 60 but dated back to 0, before the restart, these reports repeat the first
    // session and charge nothing.
    playSession("Acct-Delay-Time=60");
    EXPECT_THAT(service.get(handler::users, user), holds(key::user::downloadUsed, 100));

    // Now the reports are later than the restart: the first call is a new session and brings the
    // total to 200, the second merely repeats it.
    playSession("");
    playSession("");
    EXPECT_THAT(service.get(handler::users, user), holds(key::user::downloadUsed, 200));
    EXPECT_EQ(service.list(handler::sessions).size(), 2);
}

TEST_F(Accounting, EachProfileKeepsItsOwnUsage) {
    service.limit(profile, fields(key::limitation::download, 1000));
    std::uint32_t const second = service.giveProfile(user, profile);
    auto const activate = [&](std::uint32_t id) {
        service.send(TestService::administrator(), handler::users, command::activateProfile,
                     fields(key::id, user, key::activation::userProfileId, id));
    };
    report("Stop", "one", "Acct-Output-Octets=900");
    activate(second);
    report("Stop", "two", "Acct-Output-Octets=999");
    // Back on the first holding, 900 + 100 reaches its limit of 1000 and moves the user on to the
    // second. That one stands at 999, so one more octet leaves no valid profile.
    activate(held);
    report("Stop", "three", "Acct-Output-Octets=100");
    EXPECT_THAT(service.get(handler::users, user), holds(key::user::actualProfileId, second));
    report("Stop", "four", "Acct-Output-Octets=1");
    EXPECT_EQ(refusalOf(logOn()), "no valid profile");
}

TEST_F(Accounting, ThreeMissedUpdatesCloseASessionThatSentThem) {
    report("Start", "quiet");
    report("Interim-Update", "chatty");
    service.advance(3 * 300);
    EXPECT_EQ(openSessions(), 2);

    // Updates that came while the service was down were not missed by the router.
    service.stop();
    service.advance(kHour);
    service.start();
    EXPECT_EQ(openSessions(), 2);

    // At exactly 900 seconds nothing was closed; one second more, counted from the service's
    // start, closes "chatty". "quiet" has sent no update, so its silence proves nothing and it
    // stays open.
    service.advance(3 * 300 + 1);
    EXPECT_THAT(
        service.list(handler::sessions),
        ElementsAre(holds(key::session::active, true), holds(key::session::active, false, key::session::status,
                                                             sessionStatus::interim | sessionStatus::closeForced)));
}

TEST_F(Accounting, AFailingDiskAcknowledgesNothingAndRecovers) {
    std::string const start = TestRouter::report(1, acctStatus::start, "ann", "one");
    std::optional<FullDisk> full(0);
    oz::message const refusal =
        service.send(TestService::administrator(), handler::users, command::add, fields(key::user::name, "bob"));
    // Held up, the service finds these in one batch. The second restart changes nothing, yet depends on the first.
    service.inside([&](db::Service&) {
        router.sendToAccounting(start);
        for (std::uint8_t const identifier : {3, 4})
            router.sendToAccounting(TestRouter::report(identifier, acctStatus::accountingOn, "", ""));
    });
    // This user does not exist, so the report is answered even on a full disk. As the first
    // answer, it shows that 1, 3 and 4 are unacknowledged.
    router.sendToAccounting(TestRouter::report(2, acctStatus::start, "nobody", "two"));
    std::string const firstAnswer = router.receive();
    bool const isSilent = router.hasHeardNothing();
    // An accepted logon does not wait for the disk, unlike a refused one, whose log entry must be
    // stored first.
    std::string const admission = logOn();
    full.reset();

    EXPECT_THAT(oz::getError(refusal), HasSubstr("disk"));
    EXPECT_EQ(Packet::parse(firstAnswer)->identifier(), 2);
    EXPECT_TRUE(isSilent);
    EXPECT_THAT(admission, testing::StartsWith("Access-Accept"));
    EXPECT_EQ(openSessions(), 0);

    // The same datagram again, as a router repeats it, must be handled anew and not ignored as a
    // duplicate of the failed one.
    router.sendToAccounting(start);
    EXPECT_EQ(Packet::parse(router.receive())->identifier(), 1);
    // The refused command must not have left the name taken. After the restart below, the session
    // and both users have to come from what was stored.
    service.addUser("bob");
    service.stop();
    service.start();
    EXPECT_EQ(openSessions(), 1);
    EXPECT_EQ(service.list(handler::users).size(), 2);
}

}  // namespace
}  // namespace varnel::test
