// RADIUS requests, from the datagram to the store and the answer.
//
// An input is a row of packets, each behind two bytes: the minutes that pass before it, and the size of its attributes.
// A packet is its code, its identifier and its attributes; the rest is filled in and signed here.

#include <algorithm>
#include <optional>

#include "platform/dbservice/Digest.h"
#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/RouterCounters.h"
#include "platform/dbservice/radius/Responder.h"
#include "tests/fuzz/Site.h"
#include "tests/fuzz/Target.h"

namespace varnel::test {
namespace {

using namespace db::radius;

constexpr std::size_t kPrefixSize = 4;
constexpr std::size_t kAuthenticatorAt = 4;
constexpr std::size_t kDigestSize = 16;
constexpr std::uint32_t kMinute = 60;

/// Hides a password of one block, so that the input can spell it, and fills in the Message-Authenticator.
void signAccessRequest(std::string& bytes, Packet const& packet) {
    auto const placeOf = [&](Attribute type) { return packet.text(type).data() - bytes.data(); };
    if (!packet.text(Attribute::UserPassword).empty()) {
        std::string const mask = db::md5(Site::kSecret + std::string(packet.authenticator()));
        for (std::size_t i = 0; i < kDigestSize; ++i)
            bytes[placeOf(Attribute::UserPassword) + i] ^= mask[i];
    }
    if (packet.has(Attribute::MessageAuthenticator)) {
        auto const signature = bytes.begin() + placeOf(Attribute::MessageAuthenticator);
        std::fill_n(signature, kDigestSize, '\0');
        std::ranges::copy(db::hmacMd5(Site::kSecret, bytes), signature);
    }
}

std::string signedPacket(char code, char identifier, std::string_view attributes) {
    std::size_t const length = kAuthenticatorAt + kDigestSize + attributes.size();
    std::string bytes{code, identifier, static_cast<char>(length >> 8), static_cast<char>(length)};
    bytes.append(kDigestSize, '\0').append(attributes);
    if (static_cast<Code>(code) != Code::AccessRequest)
        bytes.replace(kAuthenticatorAt, kDigestSize, db::md5(bytes + Site::kSecret));
    else if (auto const packet = Packet::parse(bytes))
        signAccessRequest(bytes, *packet);
    return bytes;
}

/// Both ports of the service, without their sockets.
class Ports {
public:
    Ports(db::Service& service, db::RouterCounters& counters)
        : service_(service),
          authorization_(kAuthorization, service, counters, collector()),
          accounting_(kAccounting, service, counters, collector()) {}

    /// The answer, or the empty text. Called from outside the service's thread: an answer waits for the syncs of
    /// both stores, which come back through the service's queue.
    std::string ask(Site& site, std::string_view datagram) {
        int syncsLeft = 2;
        site.inside([&](db::Service&) {
            Peer const router{{IPAddr{Site::kLoopback}, 1}, IPAddr{Site::kLoopback}};
            // As a port would hand it on: screened with the catalog that the service saw last.
            authorization_.receive({router, datagram, authorization_.screen(router, datagram)});
            accounting_.receive({router, datagram, accounting_.screen(router, datagram)});
            service_.commit();
            for (db::Store* const store : {&service_.mainStore(), &service_.logStore()})
                store->whenDurable([&](db::Status const&) { --syncsLeft; });
        });
        while (syncsLeft > 0)
            site.inside([](db::Service&) {});
        // The answers that waited for the same sync were queued with that word.
        site.inside([](db::Service&) {});
        return std::exchange(answer_, {});
    }

private:
    Responder::Send collector() {
        return [this](Peer const&, std::string_view reply, std::string_view secret) {
            answer_ = PacketWriter::sign(std::string(reply), secret);
        };
    }

    db::Service& service_;
    Responder authorization_;
    Responder accounting_;
    std::string answer_;
};

/// `routerSigns` tells whether an earlier Access-Request was signed, after which all must be.
void check(std::string_view datagram, std::string_view answerBytes, bool& routerSigns) {
    auto const request = Packet::parse(datagram);
    auto const answer = Packet::parse(answerBytes);
    bool const isAccessRequest = request && request->code() == Code::AccessRequest;
    bool const isValid = request && (isAccessRequest || request->code() == Code::AccountingRequest) &&
                         request->isSignedWith(Site::kSecret);
    bool const isSigned = isAccessRequest && request->has(Attribute::MessageAuthenticator);
    bool const isDue = isValid && (!isAccessRequest || isSigned || !routerSigns);
    routerSigns |= isValid && isSigned;
    ASSERT_EQ(answer.has_value(), isDue);
    if (!answer)
        return;
    EXPECT_TRUE(answer->answers(*request, Site::kSecret));
    EXPECT_TRUE(answer->code() != Code::AccessAccept || request->proves(Site::kSecret, Site::kSecret));
}

}  // namespace

void fuzz(std::string_view input) {
    // The service keeps a task of the counters until it stops.
    static std::optional<db::RouterCounters> counters;
    Site& site = Site::fresh();
    std::optional<Ports> ports;
    site.inside(
        [&](db::Service& service) { ports.emplace(service, counters ? *counters : counters.emplace(service)); });
    bool routerSigns = false;
    if (auto const first = Packet::parse(input); first && first->code() == Code::AccessRequest)
        routerSigns = first->isSignedWith(Site::kSecret) && first->has(Attribute::MessageAuthenticator);
    ports->ask(site, input);
    while (input.size() >= kPrefixSize) {
        std::string_view const attributes = input.substr(kPrefixSize, static_cast<unsigned char>(input[1]));
        site.advance(static_cast<unsigned char>(input[0]) * kMinute);
        site.inside([](db::Service& service) { service.tick(); });
        std::string const datagram = signedPacket(input[2], input[3], attributes);
        check(datagram, ports->ask(site, datagram), routerSigns);
        input.remove_prefix(kPrefixSize + attributes.size());
    }
    site.inside([&](db::Service&) { ports.reset(); });
}

}  // namespace varnel::test
