/*
 * Tests when the service orders a router to end a session or change its rate, and what it makes of
 * the answer. A test reports accounting as the router, changes a record or moves the service's
 * clock, and then takes the order from the router's socket. A check for silence leaves a waiting
 * datagram where it is, so an order has to be received before silence can be expected again. The
 * service handles answers in its own time, so the router's counters are awaited.
 */
#include <future>
#include <optional>

#include "platform/base/Encoding.h"
#include "tests/platform/dbservice/radius/RadiusFixture.h"
#include "tests/support/Eventually.h"

namespace varnel::test {
namespace {

using namespace db::radius;
using testing::ElementsAre;

class SessionOrders : public RadiusFixture {
protected:
    // Takes the next datagram, so orders must be expected in the sequence in which they are sent.
    // The raw bytes are returned because an answer is signed over its request.
    std::string expectOrder(Code code, std::string_view session) {
        std::string datagram = router.receive();
        Packet const order = *Packet::parse(datagram);
        EXPECT_EQ(order.code(), code);
        EXPECT_TRUE(order.isSignedWith(TestRouter::kSecret));
        EXPECT_EQ(order.text(Attribute::UserName), "ann");
        EXPECT_EQ(order.text(Attribute::AcctSessionId), session);
        return datagram;
    }

    bool isCounted(oz::u32_id which) {
        return eventually([&] { return counter(which) == 1; });
    }
};

TEST_F(SessionOrders, CrossingATrafficLimitDisconnectsAndBarsTheNextLogon) {
    service.limit(profile, fields(key::limitation::transfer, 1000));
    report("Start", "one");
    report("Interim-Update", "one", "Acct-Input-Octets=500,Acct-Output-Octets=499");
    // The same totals again: octets are running sums of the session, so usage stays at 999 of 1000
    // and does not become 1998.
    report("Interim-Update", "one", "Acct-Input-Octets=500,Acct-Output-Octets=499");
    EXPECT_TRUE(router.hasHeardNothing());

    report("Interim-Update", "one", "Acct-Input-Octets=500,Acct-Output-Octets=500");
    router.answer(expectOrder(Code::DisconnectRequest, "one"), Code::DisconnectAck);
    EXPECT_TRUE(isCounted(key::router::disconnectAcks));
    report("Stop", "one");
    EXPECT_EQ(refusalOf(logOn()), "no valid profile");
    EXPECT_THAT(service.get(handler::userProfiles, held), holds(key::userProfile::state, profileState::used));
}

TEST_F(SessionOrders, ASessionIsCountedAndEndedUnderItsOldNameAfterItsUserIsRenamed) {
    service.limit(profile, fields(key::limitation::download, 1000));
    report("Start", "one");
    for (char const* name : {"anna", "anne"})
        service.set(handler::users, user, fields(key::user::name, name));
    // The old name now belongs to another user, so counting by name alone would charge the wrong
    // one. Session "one" has to lead to the renamed user, while the order still carries "ann", the
    // name that the router knows.
    std::uint32_t const namesake = service.addUser("ann");

    report("Interim-Update", "one", "Acct-Output-Octets=1000");
    ASSERT_THAT(service.get(handler::users, user), holds(key::user::downloadUsed, 1000));
    EXPECT_THAT(service.get(handler::users, namesake), holds(key::user::downloadUsed, 0));
    EXPECT_THAT(service.list(handler::sessions), ElementsAre(holds(key::session::userName, "anne")));
    expectOrder(Code::DisconnectRequest, "one");
}

TEST_F(SessionOrders, ResettingTheCountersLiftsABar) {
    // The limit of 1000 holds from 8:00 on; the part before that has none. The refusal below shows
    // that the part with the limit is the one in force.
    service.limit(profile, fields(key::limitation::download, 1000), fields(key::profilePart::fromTime, 8 * kHour));
    service.limit(profile, {}, fields(key::profilePart::tillTime, 8 * kHour));
    report("Stop", "one", "Acct-Output-Octets=1000");
    EXPECT_EQ(refusalOf(logOn()), "traffic or uptime limit reached");

    service.send(TestService::administrator(), handler::users, command::resetCounters, fields(key::id, user));
    EXPECT_THAT(logOn(), testing::StartsWith("Access-Accept"));
    EXPECT_THAT(service.get(handler::users, user), holds(key::user::downloadUsed, 0, key::user::downloadLimit, 1000));
}

TEST_F(SessionOrders, EveryEndOfAccessDisconnects) {
    auto const disconnects = [&](std::string const& session, auto const& action) {
        SCOPED_TRACE(session);
        report("Start", session);
        // Silence before the action proves that the order comes from the action and not from the
        // Start.
        EXPECT_TRUE(router.hasHeardNothing());
        action();
        router.answer(expectOrder(Code::DisconnectRequest, session), Code::DisconnectAck);
    };
    disconnects("closed", [&] {
        service.send(TestService::administrator(), handler::sessions, command::closeSession, fields(key::id, 1));
    });
    EXPECT_THAT(service.get(handler::sessions, 1), holds(key::session::active, false, key::session::status,
                                                         sessionStatus::start | sessionStatus::closeForced));

    disconnects("disabled", [&] { service.set(handler::users, user, fields(key::disabled, true)); });
    report("Stop", "disabled");
    service.set(handler::users, user, fields(key::disabled, false));

    service.remove(handler::userProfiles, held);
    // The only profile left is valid for one hour, so moving the clock by 3600 seconds ends access
    // without any report.
    service.giveProfile(user, service.addProfile("hour", fields(key::profile::validity, kHour)));
    disconnects("over", [&] { service.advance(kHour); });
    report("Stop", "over");

    service.giveProfile(user, profile);
    disconnects("removed", [&] { service.remove(handler::users, user); });
}

TEST_F(SessionOrders, ClosingASessionAnswersWithWhatItsRouterSaid) {
    auto const close = [&](std::uint32_t sessionId) {
        // Closing waits for the router's answer, and the test's thread plays the router, so the
        // request has to run on another one.
        return std::async(std::launch::async, [this, sessionId] {
            oz::message const reply = service.send(TestService::administrator(), handler::sessions,
                                                   command::closeSession, fields(key::id, sessionId));
            EXPECT_FALSE(oz::isError(reply)) << oz::getError(reply);
            return reply.get(key::closing::routerAnswer, kNoId);
        });
    };
    auto const latestSession = [&] { return service.list(handler::sessions).back().get(key::id); };

    struct Case {
        char const* session;
        std::optional<Code> answer;
        std::uint32_t heard;
    };
    // Once a router has let the close wait in vain, nobody waits for it until it answers again.
    Case const cases[] = {
        {"acked", Code::DisconnectAck, routerAnswer::ack}, {"refused", Code::DisconnectNak, routerAnswer::nak},
        {"unanswered", std::nullopt, routerAnswer::none},  {"ignored", Code::DisconnectAck, routerAnswer::none},
        {"heard", Code::DisconnectAck, routerAnswer::ack},
    };
    std::uint32_t acks = 0;
    for (auto const& [session, answer, heard] : cases) {
        report("Start", session);
        auto reply = close(latestSession());
        std::string const order = expectOrder(Code::DisconnectRequest, session);
        if (answer)
            router.answer(order, *answer);
        EXPECT_EQ(reply.get(), heard) << session;
        // An acknowledgement counts even if the close no longer waited for it: over the five cases
        // acks is 1, 1, 1, 2, 3. Waiting for the counter also makes sure that the answer to
        // "ignored" has been taken before the next close, which is what lets "heard" be waited for
        // again.
        acks += answer == Code::DisconnectAck;
        EXPECT_TRUE(eventually([&] { return counter(key::router::disconnectAcks) == acks; })) << session;
    }
    EXPECT_EQ(openSessions(), 0U);

    EXPECT_EQ(close(latestSession()).get(), routerAnswer::notAsked);
    // With orders switched off for the router the session is still closed, but nobody is asked.
    service.set(handler::routers, routerId, fields(key::router::useCoa, 0));
    report("Start", "plain");
    EXPECT_EQ(close(latestSession()).get(), routerAnswer::notAsked);
    EXPECT_EQ(openSessions(), 0U);
}

TEST_F(SessionOrders, ANewRateIsSentWhenThePeriodOrTheLimitationChanges) {
    auto const expectRates = [&](std::string const& upload, std::string const& download, Code answer) {
        std::string const order = expectOrder(Code::CoaRequest, "one");
        std::vector<std::string> rates;
        // Each value is a 4-byte vendor id, a type, a length of 06 and a 4-byte number; "4k/8k"
        // arrives as 0x1000 = 4096 for upload and 0x2000 = 8192 for download.
        for (std::string_view const attribute : Packet::parse(order)->all(Attribute::VendorSpecific))
            rates.push_back(toHex(attribute));
        EXPECT_THAT(rates, ElementsAre("0000372a050600000000", "0000372a060600000000", "0000372a0706" + upload,
                                       "0000372a0806" + download));
        router.answer(order, answer);
    };
    service.limit(profile, fields(key::limitation::rateLimit, "1k/2k"),
                  fields(key::profilePart::tillTime, 13 * kHour - 1));
    std::uint32_t const later = service.limit(profile, {}, fields(key::profilePart::fromTime, 13 * kHour));
    report("Start", "one");
    // One second short of the change. The next second starts the part without a limit, which is
    // sent as zero rates.
    service.advance(kHour - 1);
    EXPECT_TRUE(router.hasHeardNothing());

    service.advance(1);
    expectRates("00000000", "00000000", Code::CoaAck);
    service.set(handler::limitations, later, fields(key::limitation::rateLimit, "4k/8k"));
    expectRates("00001000", "00002000", Code::CoaNak);
    EXPECT_TRUE(isCounted(key::router::coaAcks) && isCounted(key::router::coaNaks));
}

TEST_F(SessionOrders, AnOrderIsRepeatedAFewTimesUntilItIsTrulyAnswered) {
    report("Start", "one");
    service.set(handler::users, user, fields(key::disabled, true));
    std::string const order = expectOrder(Code::DisconnectRequest, "one");
    // Signed with another secret, this counts as broken and does not stop the repeats.
    router.answer(order, Code::DisconnectAck, "guess");
    EXPECT_TRUE(isCounted(key::router::broken));

    int repeats = 0;
    // 30 seconds in steps of 5 leave room for six repeats, yet three come, byte for byte the first
    // order. Asking for silence first keeps receive() from waiting and failing in the quiet
    // rounds.
    for (int round = 0; round < 6; ++round) {
        service.advance(5);
        if (!router.hasHeardNothing())
            repeats += router.receive() == order;
    }
    EXPECT_EQ(repeats, 3);

    // The user is still disabled and the session still open, so a new report sets off a new order.
    report("Interim-Update", "one");
    router.answer(expectOrder(Code::DisconnectRequest, "one"), Code::DisconnectNak);
    EXPECT_TRUE(isCounted(key::router::disconnectNaks));
    EXPECT_EQ(counter(key::router::disconnectAcks), 0);

    service.set(handler::routers, routerId, fields(key::router::useCoa, 0));
    service.remove(handler::users, user);
    EXPECT_TRUE(router.hasHeardNothing());
}

}  // namespace
}  // namespace varnel::test
