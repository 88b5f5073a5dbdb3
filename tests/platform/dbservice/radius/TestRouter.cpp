/*
 * Plays a router towards the service in two ways: by running radclient in a shell and reading its
 * output, and by a UDP socket of its own for hand-made packets and for the service's orders. The
 * socket's port goes into the router record, and the port that a datagram came from is kept so
 * that answer() can reply to it.
 */
#include "tests/platform/dbservice/radius/TestRouter.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>

#include <cstdio>

namespace varnel::test {
namespace {

using namespace db::radius;

constexpr int kPatienceMs = 20000;

sockaddr* generic(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

// False on a timeout as well as on a poll error; the datagram itself stays in the socket.
bool awaitDatagram(FileDescriptor const& socket, int timeoutMs) {
    pollfd watched{socket.get(), POLLIN};
    return poll(&watched, 1, timeoutMs) == 1;
}

}  // namespace

TestRouter::TestRouter(TestService& service, std::uint32_t address)
    : service_(service), socket_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the kernel choose a free one, which getsockname() then reads back for
    // coaFields().
    sockaddr_in local{AF_INET, 0, {htonl(address)}};
    socklen_t size = sizeof local;
    EXPECT_EQ(bind(socket_.get(), generic(local), size), 0);
    getsockname(socket_.get(), generic(local), &size);
    port_ = ntohs(local.sin_port);
}

oz::message TestRouter::coaFields() const {
    return fields(key::router::useCoa, kUsesCoa, key::router::coaPort, port_);
}

std::string TestRouter::authorize(std::string const& attributes) const {
    return radclient(service_.radiusPort(), "auth", attributes);
}

std::string TestRouter::account(std::string const& attributes) const {
    std::string answer = radclient(service_.radiusPort() + 1, "acct", attributes);
    EXPECT_TRUE(answer.starts_with("Accounting-Response")) << attributes << '\n' << answer;
    return answer;
}

std::string TestRouter::radclient(int port, char const* kind, std::string const& attributes) const {
    // The attributes stand inside single quotes for the shell, so they must not contain one. With
    // -r 1 radclient tries once, and the service does not see a request twice.
    std::string const command =
        fmt::format("echo '{}' | radclient -x -r 1 -t 20 127.0.0.1:{} {} {} 2>&1", attributes, port, kind, kSecret);
    FILE* const pipe = popen(command.c_str(), "r");
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(c);
    pclose(pipe);

    // With -x radclient first prints what it sent; cutting after the mark makes the text start
    // with the answer's code, such as "Access-Accept". Without an answer the whole output is
    // returned, so it shows up in the failure message.
    constexpr std::string_view kMark = "Received ";
    auto const received = output.find(kMark);
    return received == output.npos ? output : output.substr(received + kMark.size());
}

std::string TestRouter::report(std::uint8_t identifier, std::uint32_t acctStatus, std::string_view user,
                               std::string_view session, std::string_view secret) {
    return PacketWriter(Code::AccountingRequest, identifier)
        .add(Attribute::AcctStatusType, acctStatus)
        .add(Attribute::UserName, user)
        .add(Attribute::AcctSessionId, session)
        .signAsRequest(secret);
}

void TestRouter::send(int port, std::string_view datagram) const {
    sockaddr_in target{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    EXPECT_GE(sendto(socket_.get(), datagram.data(), datagram.size(), 0, generic(target), sizeof target), 0);
}

std::string TestRouter::receive() {
    if (std::optional<std::string> datagram = receiveWithin(kPatienceMs))
        return *std::move(datagram);
    ADD_FAILURE() << "the service sends nothing";
    return PacketWriter(Code{}, 0).signAsRequest("");
}

std::optional<std::string> TestRouter::receiveWithin(int timeoutMs) {
    if (!awaitDatagram(socket_, timeoutMs))
        return std::nullopt;
    std::string datagram(kMaxPacketSize, '\0');
    sockaddr_in sender{};
    socklen_t size = sizeof sender;
    datagram.resize(recvfrom(socket_.get(), datagram.data(), datagram.size(), 0, generic(sender), &size));
    lastSenderPort_ = ntohs(sender.sin_port);
    return datagram;
}

bool TestRouter::hasHeardNothing() {
    // The round trip gives the service time to send what earlier requests led to, before the
    // socket is looked at without waiting.
    service_.list(handler::routers);
    return !awaitDatagram(socket_, 0);
}

void TestRouter::answer(std::string_view request, Code code, std::string_view secret) const {
    // The reply repeats the request's identifier and is signed over the request, but goes to the
    // sender of the latest datagram, so nothing else may be received in between.
    Packet const packet = *Packet::parse(request);
    send(lastSenderPort_, *PacketWriter(code, packet.identifier()).signAsReplyTo(packet, secret));
}

}  // namespace varnel::test
