#include <fcntl.h>

#include <csignal>
#include <fstream>
#include <map>
#include <set>

#include "platform/dbservice/Service.h"
#include "tests/platform/dbservice/radius/RadiusFixture.h"
#include "tests/support/Eventually.h"
#include "tests/support/Heap.h"

namespace varnel::test {
namespace {

using namespace db::radius;

/// The requests that a router has in flight.
constexpr std::uint32_t kWindow = 64;

class Endurance : public RadiusFixture {
protected:
    /// Reports on a window of sessions, each of which has its number as its id, its port and its download.
    void sendWindow(std::uint32_t first, std::uint32_t status, std::uint32_t count = kWindow) {
        for (std::uint32_t number = first; number < first + count; ++number) {
            router.sendToAccounting(PacketWriter(Code::AccountingRequest, static_cast<std::uint8_t>(number - first))
                                        .add(Attribute::AcctStatusType, status)
                                        .add(Attribute::UserName, "ann")
                                        .add(Attribute::AcctSessionId, std::to_string(number))
                                        .add(Attribute::NasPort, number)
                                        .add(Attribute::AcctOutputOctets, status == acctStatus::stop ? number : 0)
                                        .signAsRequest(TestRouter::kSecret));
        }
    }

    /// Refused logons, each numbered by its port.
    void sendRefusedWindow(std::uint32_t first) {
        for (std::uint32_t number = first; number < first + kWindow; ++number)
            router.sendToAuthorization(refusedLogon(static_cast<std::uint8_t>(number - first), number));
    }

    std::multiset<std::uint32_t> loggedPorts() {
        std::multiset<std::uint32_t> ports;
        for (oz::message const& entry : service.list(handler::logs))
            ports.insert(entry.get(key::log::nasPort));
        return ports;
    }

    /// The numbers of the sessions that the next answers acknowledge.
    std::set<std::uint32_t> awaitAnswers(std::uint32_t first, std::size_t count = kWindow) {
        std::set<std::uint32_t> numbers;
        while (numbers.size() < count && !HasFailure())
            numbers.insert(first + Packet::parse(router.receive())->identifier());
        return numbers;
    }

    void openAndEndWindow(std::uint32_t first) {
        for (std::uint32_t const status : {acctStatus::start, acctStatus::stop}) {
            sendWindow(first, status);
            awaitAnswers(first);
        }
    }

    /// The numbers of the stored sessions, whose traffic must be what the user is charged with.
    std::multiset<std::uint32_t> storedSessions() {
        std::multiset<std::uint32_t> numbers;
        std::uint64_t download = 0;
        for (oz::message const& session : service.list(handler::sessions)) {
            numbers.insert(session.get(key::session::nasPort));
            download += session.get(key::session::download);
        }
        EXPECT_EQ(service.get(handler::users, user).get(key::user::downloadUsed), download);
        return numbers;
    }
};

TEST_F(Endurance, ACrashLosesNoAcknowledgedReportAndDoublesNone) {
    std::uint32_t first = 1;
    for (std::size_t const answersBeforeCrash : {0, 1, 1, 2, 8, 32, 64}) {
        service.startProcess();
        sendWindow(first, acctStatus::stop);
        std::set<std::uint32_t> acknowledged = awaitAnswers(first, answersBeforeCrash);
        service.crashAndRestart();
        while (!HasFailure() && !router.hasHeardNothing())
            acknowledged.merge(awaitAnswers(first, 1));

        auto const survivors = storedSessions();
        for (std::uint32_t const number : acknowledged)
            EXPECT_EQ(survivors.count(number), 1U) << "session " << number;

        // As if every answer had been lost.
        sendWindow(first, acctStatus::stop);
        awaitAnswers(first);
        first += kWindow;
        auto const stored = storedSessions();
        EXPECT_EQ(stored.size(), first - 1);
        EXPECT_EQ(std::set(stored.begin(), stored.end()).size(), stored.size());
    }
}

TEST_F(Endurance, ACrashLosesNoAnsweredRefusalsLogEntry) {
    std::uint32_t first = 1;
    for (std::size_t const answersBeforeCrash : {0, 1, 2, 32, 64}) {
        service.startProcess();
        sendRefusedWindow(first);
        std::set<std::uint32_t> answered = awaitAnswers(first, answersBeforeCrash);
        service.crashAndRestart();
        while (!HasFailure() && !router.hasHeardNothing())
            answered.merge(awaitAnswers(first, 1));

        auto const logged = loggedPorts();
        for (std::uint32_t const number : answered)
            EXPECT_EQ(logged.count(number), 1U) << "refusal " << number;

        // A burst that is answered in full is logged in full, and the router's second try is logged again.
        sendRefusedWindow(first);
        EXPECT_EQ(awaitAnswers(first).size(), kWindow);
        auto const loggedAfter = loggedPorts();
        for (std::uint32_t number = first; number < first + kWindow; ++number)
            EXPECT_EQ(loggedAfter.count(number), logged.count(number) + 1) << "refusal " << number;
        first += kWindow;
    }
}

TEST_F(Endurance, ABurstOfMoreThanThePortHoldsIsAnsweredInFull) {
    // The port takes in four batches ahead of the service, which works on the first meanwhile.
    constexpr std::uint32_t kBurst = 200;
    sendWindow(0, acctStatus::start, kBurst);
    EXPECT_EQ(awaitAnswers(0, kBurst).size(), kBurst);
    EXPECT_EQ(openSessions(), kBurst);
}

TEST_F(Endurance, RoutersAreAnsweredDuringASave) {
    // Whoever opens a leased file waits until the lease is given up, which holds the save at its last member.
    std::string const language = service.packageDir() + "/de.lng";
    std::ofstream(language) << "# Empty\n";
    std::signal(SIGIO, SIG_IGN);
    FileDescriptor const lease(open(language.c_str(), O_RDWR | O_CLOEXEC));
    if (fcntl(lease.get(), F_SETLEASE, F_WRLCK) != 0)
        GTEST_SKIP() << "the temporary directory's file system grants no leases";

    auto const ask = [&](std::uint32_t command) {
        return service.send(TestService::administrator(), handler::database, command,
                            fields(key::database::archive, "a.tar", key::database::parts,
                                   backup::mainDatabase | backup::logDatabase | backup::languages));
    };
    ask(command::saveAll);
    openAndEndWindow(1);
    ASSERT_TRUE(eventually([&] { return fcntl(lease.get(), F_GETLEASE) != F_WRLCK; }));
    EXPECT_THAT(logOn(), testing::StartsWith("Access-Accept"));
    openAndEndWindow(1 + kWindow);
    EXPECT_EQ(ask(command::status).get(key::errorCode), error::busy);

    fcntl(lease.get(), F_SETLEASE, F_UNLCK);
    EXPECT_TRUE(eventually([&] { return ask(command::status).get(key::database::lastBackup) == service.now(); }));
    EXPECT_EQ(storedSessions().size(), 2 * kWindow);
}

TEST_F(Endurance, ThousandsOfSessionsLeaveMemoryLevel) {
    constexpr std::uint32_t kWarmUp = 4, kWindows = 40;
    std::uint32_t first = 1;
    auto const heapAfter = [&](std::uint32_t windows) {
        for (; windows > 0; --windows, first += kWindow) {
            service.advance(kHour);
            openAndEndWindow(first);
        }
        // The page caches have a bound of their own, which these few records are far from.
        service.inside([](db::Service& inner) { inner.database().script("PRAGMA shrink_memory"); });
        service.inside([](db::Service& inner) { EXPECT_TRUE(inner.sortedSessions().catchUp(true).ok()); });
        return heapInUse();
    };
    std::size_t const before = heapAfter(kWarmUp);
    EXPECT_LT(heapAfter(kWindows), before + kWindows * kWindow * kSmallestAllocation);
    EXPECT_EQ(storedSessions().size(), first - 1);
}

}  // namespace
}  // namespace varnel::test
