#include "platform/dbservice/radius/UdpPort.h"

#include <asio/post.hpp>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/dbservice/radius/Packet.h"
#include "platform/message/Protocol.h"

namespace varnel::db::radius {
namespace {

/// After this many, other sockets get their turn.
constexpr int kBatchSize = 128;
/// Room for the burst that follows a router's restart; the system may grant less.
constexpr int kReceiveBufferSize = 4 << 20;

/// What `recvmsg` and `sendmsg` take: a datagram, the remote address, and the local one as control data.
struct Envelope {
    Envelope(void* bytes, std::size_t size) : data{bytes, size} {}
    Envelope(Envelope const&) = delete;

    cmsghdr& control() { return *CMSG_FIRSTHDR(&header); }

    iovec data;
    sockaddr_in remote{};
    alignas(cmsghdr) char controlBytes[CMSG_SPACE(sizeof(in_pktinfo))]{};
    msghdr header{&remote, sizeof remote, &data, 1, controlBytes, sizeof controlBytes, 0};
};

}  // namespace

Status UdpPort::open(Endpoint local) {
    std::error_code failure;
    socket_.open(asio::ip::udp::v4(), failure);
    if (!failure)
        socket_.bind({asio::ip::address_v4(local.address.value), local.port}, failure);
    if (failure)
        return {error::failed, fmt::format("cannot use {} for RADIUS: {}", local.toString(), failure.message())};

    int const on = 1;
    setsockopt(socket_.native_handle(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    socket_.set_option(asio::socket_base::receive_buffer_size(kReceiveBufferSize), failure);
    asio::post(socket_.get_executor(), [this] { receiveBatch(); });
    return {};
}

void UdpPort::send(Peer const& peer, std::string_view datagram) {
    Envelope envelope(const_cast<char*>(datagram.data()), datagram.size());
    envelope.remote = {AF_INET, htons(peer.remote.port), {htonl(peer.remote.address.value)}};
    in_pktinfo const source{.ipi_spec_dst = {htonl(peer.local.value)}};
    envelope.control().cmsg_level = IPPROTO_IP;
    envelope.control().cmsg_type = IP_PKTINFO;
    envelope.control().cmsg_len = CMSG_LEN(sizeof source);
    std::memcpy(CMSG_DATA(&envelope.control()), &source, sizeof source);
    sendmsg(socket_.native_handle(), &envelope.header, MSG_DONTWAIT);
}

void UdpPort::receiveBatch() {
    int count = 0;
    while (count < kBatchSize && receiveOne())
        ++count;
    events_.batchEnded();

    if (count > 0)
        return asio::post(socket_.get_executor(), [this] { receiveBatch(); });
    socket_.async_wait(asio::socket_base::wait_read, [this](std::error_code closed) {
        if (!closed)
            receiveBatch();
    });
}

bool UdpPort::receiveOne() {
    char bytes[kMaxPacketSize];
    Envelope envelope(bytes, sizeof bytes);
    ssize_t const size = recvmsg(socket_.native_handle(), &envelope.header, MSG_DONTWAIT);
    if (size < 0)
        return false;

    in_pktinfo destination{};
    if (envelope.header.msg_controllen >= CMSG_LEN(sizeof destination))
        std::memcpy(&destination, CMSG_DATA(&envelope.control()), sizeof destination);
    Endpoint const remote{IPAddr{ntohl(envelope.remote.sin_addr.s_addr)}, ntohs(envelope.remote.sin_port)};
    events_.received({remote, IPAddr{ntohl(destination.ipi_spec_dst.s_addr)}}, {bytes, static_cast<std::size_t>(size)});
    return true;
}

}  // namespace varnel::db::radius
