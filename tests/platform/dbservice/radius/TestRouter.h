#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/radius/Packet.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {

/// A router on loopback. `radclient`, which shares no code with the service, speaks for it wherever it can; its own
/// socket sends what radclient would not, and takes the service's Disconnect- and CoA-Requests.
class TestRouter {
public:
    static constexpr char const* kSecret = "secret";

    explicit TestRouter(TestService& service, std::uint32_t address = TestService::kLoopback);

    /// The fields of a router record that takes change-of-authorisation requests on this socket.
    oz::message coaFields() const;

    // These take attributes as radclient does, and return what it prints of the answer.
    std::string authorize(std::string const& attributes) const;
    std::string account(std::string const& attributes) const;

    /// A signed accounting request about a session.
    static std::string report(std::uint8_t identifier, std::uint32_t acctStatus, std::string_view user,
                              std::string_view session, std::string_view secret = kSecret);

    void sendToAuthorization(std::string_view datagram) const { send(service_.radiusPort(), datagram); }
    void sendToAccounting(std::string_view datagram) const { send(service_.radiusPort() + 1, datagram); }
    /// Waits for the next datagram; fails the test if none comes.
    std::string receive();
    /// The next datagram, if one comes within the time given.
    std::optional<std::string> receiveWithin(int timeoutMs);
    /// Whether the service, by the time it has answered one more request, has sent nothing.
    bool hasHeardNothing();
    /// Answers a request that has just been received.
    void answer(std::string_view request, db::radius::Code code, std::string_view secret = kSecret) const;

private:
    std::string radclient(int port, char const* kind, std::string const& attributes) const;
    void send(int port, std::string_view datagram) const;

    TestService& service_;
    FileDescriptor socket_;
    std::uint16_t port_ = 0;
    std::uint16_t lastSenderPort_ = 0;
};

}  // namespace varnel::test
