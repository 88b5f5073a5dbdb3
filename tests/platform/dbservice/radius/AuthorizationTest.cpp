/*
 * Sends logon requests to a running service and checks the answer, the reason for a refusal, and
 * the log entries and counters that go with it. logOn() and router.authorize() return the answer
 * as text, while sendToAuthorization() takes a raw datagram whose answer, or silence, is read
 * separately. A refusal is answered only after its log entry is stored, so several tests read the
 * log to see how often a request was really handled. Settings changed by one step stay in force
 * for the next.
 */
#include <optional>

#include "platform/dbservice/Digest.h"
#include "tests/platform/dbservice/radius/RadiusFixture.h"
#include "tests/support/service/FullDisk.h"

namespace varnel::test {
namespace {

using namespace db::radius;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Authorization : public RadiusFixture {};

TEST_F(Authorization, AnAcceptanceCarriesTheStricterLimits) {
    EXPECT_THAT(logOn(), Not(HasSubstr("Session-Timeout")));

    using namespace key::limitation;
    service.set(handler::users, user, fields(key::user::address, 0x0a010203));
    // The limits merge per direction: 1M of "1M/4M" up and 2M of "2M/2M" down give 1048576 and
    // 2097152. The minimum comes from the only limitation that has one, and of the two pool names
    // the first is sent.
    service.limit(profile, fields(rateLimit, "1M/4M burst=9M/9M min=128k/256k", ipPool, "pool", uptime, 2 * kHour));
    service.limit(profile, fields(rateLimit, "2M/2M", ipPool, "other", addressList, "list", groupName, "AB"));
    // The signature must come first in the answer, and the two Proxy-State values must return
    // unchanged in their order.
    std::string const answer = logOn("Message-Authenticator=0x00,Proxy-State=0x01,Proxy-State=0x02");

    EXPECT_THAT(answer, ContainsRegex("^Access-Accept[^\n]*\n\tMessage-Authenticator"));
    for (char const* const attribute :
         {"Session-Timeout = 7200", "Acct-Interim-Interval = 300", "Framed-IP-Address = 10.1.2.3",
          "Framed-Pool = \"pool\"", "Filter-Id = \"list\"", "Class = 0x4142", "WISPr-Bandwidth-Max-Up = 1048576",
          "WISPr-Bandwidth-Max-Down = 2097152", "WISPr-Bandwidth-Min-Up = 131072", "WISPr-Bandwidth-Min-Down = 262144",
          "Proxy-State = 0x01\n\tProxy-State = 0x02"})
        EXPECT_THAT(answer, HasSubstr(attribute));
}

TEST_F(Authorization, TakesPapAndChap) {
    // PAP hides a password in blocks of 16 octets, each depending on the one before. These 34
    // characters need a third block.
    std::string const password = "a-password-of-more-than-two-blocks";
    service.set(handler::users, user, fields(key::user::password, password));
    // CHAP without a CHAP-Challenge attribute takes the request's authenticator as the challenge;
    // the last form brings its own of five octets.
    for (std::string const proof : {"User-Password=", "CHAP-Password=", "CHAP-Challenge=0x0102030405,CHAP-Password="}) {
        EXPECT_THAT(router.authorize("User-Name=ann," + proof + password), StartsWith("Access-Accept")) << proof;
        EXPECT_EQ(refusalOf(router.authorize("User-Name=ann," + proof + password + 'x')), "wrong password") << proof;
    }
    // Three proofs, each tried with a right and a wrong password, make six authorizations. The
    // three refusals are counted among them and logged.
    EXPECT_EQ(counter(key::router::authorizations), 6);
    EXPECT_EQ(counter(key::router::authorizationFailures), 3);
    EXPECT_EQ(service.list(handler::logs).size(), 3);
}

TEST_F(Authorization, EachRefusalIsLoggedWithItsReason) {
    EXPECT_EQ(refusalOf(router.authorize("User-Name=bob,User-Password=secret,NAS-Port=7")), "unknown user");
    EXPECT_THAT(service.get(handler::logs, 1),
                holds(key::log::userName, "bob", key::log::nasPort, 7, key::log::routerAddress, TestService::kLoopback,
                      key::log::status, logStatus::authFailure, key::log::time, service.now()));
    EXPECT_THAT(refusalOf(router.authorize("User-Name=ann")), HasSubstr("neither PAP nor CHAP"));

    std::uint32_t const reseller =
        service.addCustomer("reseller", level::full, fields(key::customer::objectAccess, kAllOwnRights));
    // Puts back all three fields that the cases change, so that each refusal has a single cause.
    oz::message const usual = fields(key::owner, TestService::kAdminId, key::disabled, false, key::user::callerId, "");
    std::pair<oz::message, char const*> const cases[] = {
        {fields(key::owner, reseller), "the user's owner may not use this router"},
        {fields(key::disabled, true), "the user is disabled"},
        {fields(key::user::callerId, "elsewhere"), "wrong caller id"},
    };
    for (auto const& [change, reason] : cases) {
        service.set(handler::users, user, change);
        EXPECT_EQ(refusalOf(logOn("Calling-Station-Id=here")), reason);
        service.set(handler::users, user, usual);
    }

    report("Start", "one");
    EXPECT_EQ(refusalOf(logOn()), "too many open sessions");
    // One open session was enough to refuse the logon before; now the number no longer matters.
    service.set(handler::users, user, fields(key::user::sharedUsers, kAnySharedUsers));
    EXPECT_THAT(logOn(), StartsWith("Access-Accept"));

    // The clock stands at noon, so a part that ends at 06:00 does not apply.
    service.limit(profile, {}, fields(key::profilePart::tillTime, 6 * kHour));
    EXPECT_EQ(refusalOf(logOn()), "the profile allows no access at this time");
    // This part begins at 07:00 and covers noon, but allows only 60 seconds, which the Stop below
    // uses up. The reason therefore changes from the time of day to the limit.
    service.limit(profile, fields(key::limitation::uptime, 60), fields(key::profilePart::fromTime, 7 * kHour));
    report("Stop", "one", "Acct-Session-Time=60");
    EXPECT_EQ(refusalOf(logOn()), "traffic or uptime limit reached");
    service.remove(handler::userProfiles, held);
    EXPECT_EQ(refusalOf(logOn()), "no valid profile");
}

TEST_F(Authorization, ARefusalIsAnsweredOnlyOnceItsLogEntryIsStored) {
    std::string const request = refusedLogon(1, 7);
    {
        FullDisk const full(0);
        router.sendToAuthorization(request);
        EXPECT_TRUE(router.hasHeardNothing());
    }
    // As a router does, it asks again until answered: a repeat that comes before the failed write has been reported
    // waits for the first request's answer, which never comes.
    std::optional<std::string> answer;
    for (int attempt = 0; attempt < 10 && !answer; ++attempt) {
        router.sendToAuthorization(request);
        answer = router.receiveWithin(1000);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(Packet::parse(*answer)->code(), Code::AccessReject);
    // However many repeats the loop sent, the refusal is logged once: neither the failed write nor
    // the waiting repeats left an entry.
    EXPECT_THAT(service.list(handler::logs), testing::ElementsAre(holds(key::log::nasPort, 7)));
}

TEST_F(Authorization, ARefusalIsAnsweredOnceLoggedWhileTheServiceIsBusy) {
    router.sendToAuthorization(refusedLogon(1, 7));
    EXPECT_TRUE(isAnsweredWhileHeld(&db::Service::logStore, "logs", Code::AccessReject));
}

TEST_F(Authorization, OnlyAnAcceptedLogonBindsAndStartsAProfile) {
    // Without the profile held so far, the voucher given below is the only one that can admit the
    // user.
    service.remove(handler::userProfiles, held);
    service.set(handler::users, user, fields(key::user::callerId, std::string(kBindCallerId)));
    std::uint32_t const night = service.addProfile(
        "night", fields(key::profile::startsAt, profileStart::atFirstLogon, key::profile::validity, 48 * kHour));
    // The part runs past midnight, from 22:00 to 06:00, so its start is later in the day than its
    // end.
    service.limit(night, {}, fields(key::profilePart::fromTime, 22 * kHour, key::profilePart::tillTime, 6 * kHour));
    std::uint32_t const voucher = service.giveProfile(user, night);

    // Refused at noon, this logon must leave the profile waiting and must not bind "early", or the
    // logon from AA-01 below would fail.
    EXPECT_THAT(logOn("Calling-Station-Id=early"), StartsWith("Access-Reject"));
    EXPECT_THAT(service.get(handler::userProfiles, voucher), holds(key::userProfile::state, profileState::waiting));

    // Noon in UTC is 23:00 there.
    service.set(handler::routers, routerId, fields(key::router::timeZone, 11 * kHour));
    // From 23:00 to 06:00 is seven hours, 25200 seconds; the timeout is one second longer and so
    // ends the session just after the part does.
    EXPECT_THAT(logOn("Calling-Station-Id=AA-01"), HasSubstr("Session-Timeout = 25201"));
    EXPECT_THAT(service.get(handler::users, user), holds(key::user::callerId, "AA-01", key::user::actualProfileId,
                                                         voucher, key::user::tillTime, service.now() + 48 * kHour));
    // The bound caller id is compared without regard to case.
    EXPECT_THAT(logOn("Calling-Station-Id=aa-01"), StartsWith("Access-Accept"));
    EXPECT_EQ(refusalOf(logOn("Calling-Station-Id=AA-02")), "wrong caller id");
}

TEST_F(Authorization, BadPacketsGetNoAnswerAndAreCounted) {
    auto const request = [] { return PacketWriter(Code::AccessRequest, 1).add(Attribute::UserName, "ann"); };
    std::string const good = request().signAsRequest("");
    // In order: nothing at all, one octet cut off, an attribute length of 0 and one of 127 that
    // runs past the end, a NAS-Port of five octets instead of four, a wrong signature, and a
    // Proxy-State without a signature. Offset 21 is the first attribute's length, after the 20
    // octets of header and the type.
    std::string const broken[] = {
        "",
        good.substr(0, good.size() - 1),
        std::string(good).replace(21, 1, 1, '\0'),
        std::string(good).replace(21, 1, 1, '\x7f'),
        request().add(Attribute::NasPort, "short").signAsRequest(""),
        request().add(Attribute::MessageAuthenticator, "0123456789abcdef").signAsRequest(""),
        request().add(Attribute::ProxyState, "unsigned").signAsRequest(""),
    };
    for (std::string const& datagram : broken)
        router.sendToAuthorization(datagram);
    // A well-formed accounting request on the authorization port counts as unknown, not as broken.
    router.sendToAuthorization(TestRouter::report(2, acctStatus::start, "ann", "one"));

    // The first answer is to the first good request; a retransmission gets it again and counts once.
    router.sendToAuthorization(good);
    std::string const answer = router.receive();
    EXPECT_TRUE(Packet::parse(answer)->answers(*Packet::parse(good), TestRouter::kSecret));
    // The answer is sent before the service's thread has learnt of it, and a request asked again in between goes
    // unanswered; a router asks again when its wait is over.
    std::optional<std::string> again;
    for (int tries = 0; tries < 20 && !again; ++tries) {
        router.sendToAuthorization(good);
        again = router.receiveWithin(1000);
    }
    EXPECT_EQ(again, answer);
    EXPECT_TRUE(router.hasHeardNothing());
    // The good request has no password and is refused, which makes one entry. Neither its repeats
    // nor the broken datagrams add another.
    EXPECT_EQ(service.list(handler::logs).size(), 1);
    EXPECT_THAT(service.get(handler::routers, routerId),
                holds(key::router::broken, std::size(broken), key::router::unknown, 1, key::router::authorizations, 1));

    service.send(TestService::administrator(), handler::routers, command::resetCounters, fields(key::id, routerId));
    EXPECT_EQ(counter(key::router::broken), 0);
}

/// An Access-Request for "ann" whose first Message-Authenticator is right; `more` follows it.
std::string signedRequest(std::uint8_t identifier, std::string_view more = "") {
    // The header's 20 octets, then User-Name with type, length and three letters, then the type
    // and length of the signature: its value starts at 27.
    constexpr std::size_t kSignatureAt = 20 + 5 + 2;
    std::string const zeros(16, '\0');
    PacketWriter writer(Code::AccessRequest, identifier);
    writer.add(Attribute::UserName, "ann").add(Attribute::MessageAuthenticator, zeros);
    if (!more.empty())
        writer.add(Attribute::MessageAuthenticator, more);
    std::string request = writer.signAsRequest("");
    // The digest covers the whole packet with the signature's own 16 octets at zero, so it is
    // computed last, with the authenticator and `more` in place, and only then written over the
    // zeros.
    return request.replace(kSignatureAt, zeros.size(), db::hmacMd5(TestRouter::kSecret, request));
}

TEST_F(Authorization, ARouterThatHasSignedIsHeldToIt) {
    // Accepted for handling because this router has not signed yet; without a password the answer
    // is a refusal, but a valid one.
    std::string const unsigned_ =
        PacketWriter(Code::AccessRequest, 1).add(Attribute::UserName, "ann").signAsRequest("");
    router.sendToAuthorization(unsigned_);
    EXPECT_TRUE(Packet::parse(router.receive())->answers(*Packet::parse(unsigned_), TestRouter::kSecret));

    // Two signatures, of which only the first is right.
    router.sendToAuthorization(signedRequest(2, "0123456789abcdef"));
    EXPECT_TRUE(router.hasHeardNothing());
    EXPECT_EQ(counter(key::router::broken), 1);

    // From this signed and accepted logon on, the router's unsigned requests are dropped and
    // counted as broken.
    EXPECT_THAT(logOn("Message-Authenticator=0x00"), StartsWith("Access-Accept"));
    // The same content as the first request, but under a new identifier, so that it cannot simply
    // be given the earlier answer again.
    std::string const stripped = PacketWriter(Code::AccessRequest, 3).add(Attribute::UserName, "ann").signAsRequest("");
    router.sendToAuthorization(stripped);
    EXPECT_TRUE(router.hasHeardNothing());
    EXPECT_EQ(counter(key::router::broken), 2);
    std::string const signed_ = signedRequest(4);
    router.sendToAuthorization(signed_);
    EXPECT_TRUE(Packet::parse(router.receive())->answers(*Packet::parse(signed_), TestRouter::kSecret));

    // A new secret may be that of a router that does not sign.
    service.set(handler::routers, routerId, fields(key::router::secret, "renewed"));
    // Unsigned once more, and answered, since the changed secret has lifted the demand for a
    // signature. The answer must be made with the new secret, and the broken count stays at 2.
    std::string const renewed = PacketWriter(Code::AccessRequest, 5).add(Attribute::UserName, "ann").signAsRequest("");
    router.sendToAuthorization(renewed);
    EXPECT_TRUE(Packet::parse(router.receive())->answers(*Packet::parse(renewed), "renewed"));
    EXPECT_EQ(counter(key::router::broken), 2);
}

}  // namespace
}  // namespace varnel::test
