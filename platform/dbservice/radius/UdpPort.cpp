#include "platform/dbservice/radius/UdpPort.h"

#include <asio/post.hpp>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/dbservice/radius/Packet.h"
#include "platform/message/Protocol.h"

namespace varnel::db::radius {
namespace {

/// After this many, other sockets get their turn.
constexpr int kBatchSize = 128;
/// The most datagrams that one system call takes or sends.
constexpr std::size_t kAtOnce = 32;
/// Room for the burst that follows a router's restart; the system may grant less.
constexpr int kReceiveBufferSize = 4 << 20;

/// What `recvmmsg` and `sendmmsg` take for each datagram: its bytes, the remote address, and the local one as
/// control data. It points into itself, so it stays where it was made.
struct Envelope {
    Envelope() = default;
    Envelope(Envelope const&) = delete;
    Envelope& operator=(Envelope const&) = delete;

    void prepare(void* bytes, std::size_t size) {
        data = {bytes, size};
        header = {{&remote, sizeof remote, &data, 1, controlBytes, sizeof controlBytes, 0}, 0};
    }

    cmsghdr& control() { return *CMSG_FIRSTHDR(&header.msg_hdr); }

    /// Sends from the address that the peer reached.
    void setSource(in_addr local) {
        in_pktinfo const source{.ipi_spec_dst = local};
        control().cmsg_level = IPPROTO_IP;
        control().cmsg_type = IP_PKTINFO;
        control().cmsg_len = CMSG_LEN(sizeof source);
        std::memcpy(CMSG_DATA(&control()), &source, sizeof source);
    }

    iovec data{};
    sockaddr_in remote{};
    alignas(cmsghdr) char controlBytes[CMSG_SPACE(sizeof(in_pktinfo))]{};
    mmsghdr header{};
};

/// The envelopes of one system call, with their headers side by side as the call wants them.
struct Envelopes {
    std::array<Envelope, kAtOnce> each;
    std::array<mmsghdr, kAtOnce> headers;

    mmsghdr* gather(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            headers[i] = each[i].header;
        return headers.data();
    }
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
    if (queued_.empty())
        asio::post(socket_.get_executor(), [this] { sendQueued(); });
    queued_.push_back({.remote = {AF_INET, htons(peer.remote.port), {htonl(peer.remote.address.value)}, {}},
                       .local = {htonl(peer.local.value)},
                       .bytes = std::string(datagram)});
}

// The envelopes and buffers are the thread's: a handler runs to its end before the next begins.
void UdpPort::sendQueued() {
    static thread_local Envelopes envelopes;
    for (std::size_t first = 0; first < queued_.size(); first += kAtOnce) {
        std::size_t const count = std::min(kAtOnce, queued_.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            Outgoing& outgoing = queued_[first + i];
            Envelope& envelope = envelopes.each[i];
            envelope.prepare(outgoing.bytes.data(), outgoing.bytes.size());
            envelope.remote = outgoing.remote;
            envelope.setSource(outgoing.local);
        }
        // What the system refuses, for a full buffer say, is lost; the router asks again.
        mmsghdr* const headers = envelopes.gather(count);
        for (std::size_t sent = 0; sent < count;) {
            int const result = sendmmsg(socket_.native_handle(), headers + sent, count - sent, MSG_DONTWAIT);
            sent += result > 0 ? static_cast<std::size_t>(result) : 1;
        }
    }
    queued_.clear();
}

void UdpPort::receiveBatch() {
    int count = 0;
    for (int received = 1; count < kBatchSize && received > 0; count += received)
        received = receiveSome();
    events_.batchEnded();

    if (count > 0)
        return asio::post(socket_.get_executor(), [this] { receiveBatch(); });
    socket_.async_wait(asio::socket_base::wait_read, [this](std::error_code closed) {
        if (!closed)
            receiveBatch();
    });
}

int UdpPort::receiveSome() {
    static thread_local Envelopes envelopes;
    static thread_local std::array<std::array<char, kMaxPacketSize>, kAtOnce> buffers;
    for (std::size_t i = 0; i < kAtOnce; ++i)
        envelopes.each[i].prepare(buffers[i].data(), buffers[i].size());
    mmsghdr* const headers = envelopes.gather(kAtOnce);
    int const count = recvmmsg(socket_.native_handle(), headers, kAtOnce, MSG_DONTWAIT, nullptr);

    for (int i = 0; i < count; ++i) {
        msghdr const& header = headers[i].msg_hdr;
        in_pktinfo destination{};
        if (cmsghdr const* const control = CMSG_FIRSTHDR(&header);
            control && header.msg_controllen >= CMSG_LEN(sizeof destination))
            std::memcpy(&destination, CMSG_DATA(control), sizeof destination);
        Envelope const& envelope = envelopes.each[i];
        Endpoint const remote{IPAddr{ntohl(envelope.remote.sin_addr.s_addr)}, ntohs(envelope.remote.sin_port)};
        events_.received({remote, IPAddr{ntohl(destination.ipi_spec_dst.s_addr)}},
                         {buffers[i].data(), headers[i].msg_len});
    }
    return std::max(count, 0);
}

}  // namespace varnel::db::radius
