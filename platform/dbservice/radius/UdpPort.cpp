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

/// The most datagrams that one system call takes or sends, and that one batch holds. A batch's answers wait for the
/// sync of its commit, and the next batch is worked on meanwhile; so with 64 in flight, batches of 32 keep the thread
/// busy where batches of all 64 left it waiting for each sync. A flood of refusals, which wait for their log entries,
/// goes half as fast again.
constexpr std::size_t kAtOnce = 32;
/// Room for the burst that follows a router's restart; the system may grant less.
constexpr int kReceiveBufferSize = 4 << 20;

/// What `recvmmsg` and `sendmmsg` take: for each datagram its bytes, the remote address and the local one as control
/// data, with the headers that point at them side by side. It points into itself, so it stays where it was made.
class Envelopes {
public:
    Envelopes() = default;
    Envelopes(Envelopes const&) = delete;
    Envelopes& operator=(Envelopes const&) = delete;

    mmsghdr* headers() { return headers_.data(); }
    sockaddr_in& remote(std::size_t i) { return parts_[i].remote; }

    void prepare(std::size_t i, void* bytes, std::size_t size) {
        Parts& parts = parts_[i];
        parts.data = {bytes, size};
        headers_[i] = {{&parts.remote, sizeof parts.remote, &parts.data, 1, parts.control, sizeof parts.control, 0}, 0};
    }

    /// Sends datagram `i` from the address that its peer reached.
    void setSource(std::size_t i, in_addr local) {
        in_pktinfo const source{.ipi_spec_dst = local};
        cmsghdr& control = *CMSG_FIRSTHDR(&headers_[i].msg_hdr);
        control.cmsg_level = IPPROTO_IP;
        control.cmsg_type = IP_PKTINFO;
        control.cmsg_len = CMSG_LEN(sizeof source);
        std::memcpy(CMSG_DATA(&control), &source, sizeof source);
    }

    /// Where datagram `i` arrived, once received.
    in_addr destination(std::size_t i) const {
        msghdr const& header = headers_[i].msg_hdr;
        in_pktinfo arrival{};
        if (cmsghdr const* const control = CMSG_FIRSTHDR(&header);
            control && header.msg_controllen >= CMSG_LEN(sizeof arrival))
            std::memcpy(&arrival, CMSG_DATA(control), sizeof arrival);
        return arrival.ipi_spec_dst;
    }

private:
    struct Parts {
        iovec data{};
        sockaddr_in remote{};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))]{};
    };

    std::array<Parts, kAtOnce> parts_;
    std::array<mmsghdr, kAtOnce> headers_{};
};

}  // namespace

Status UdpPort::open(Endpoint local) {
    std::error_code failure;
    socket_.open(asio::ip::udp::v4(), failure);
    if (!failure)
        socket_.bind({asio::ip::address_v4(local.address.value), local.port}, failure);
    if (failure)
        return {error::failed, fmt::format("cannot use {} for RADIUS: {}", local.toString(), failure.message())};

    descriptor_ = socket_.native_handle();
    int const on = 1;
    setsockopt(descriptor_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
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

void UdpPort::sendQueued() {
    sender_.run([this, datagrams = std::move(queued_)]() mutable { sendAll(datagrams); });
    queued_.clear();
}

// The envelopes and buffers are the thread's: a handler or a task runs to its end before the next begins.
void UdpPort::sendAll(std::vector<Outgoing>& datagrams) const {
    static thread_local Envelopes envelopes;
    for (std::size_t first = 0; first < datagrams.size(); first += kAtOnce) {
        std::size_t const count = std::min(kAtOnce, datagrams.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            Outgoing& outgoing = datagrams[first + i];
            envelopes.prepare(i, outgoing.bytes.data(), outgoing.bytes.size());
            envelopes.remote(i) = outgoing.remote;
            envelopes.setSource(i, outgoing.local);
        }
        // What the system refuses, for a full buffer say, is lost; the router asks again.
        for (std::size_t sent = 0; sent < count;) {
            int const result = sendmmsg(descriptor_, envelopes.headers() + sent, count - sent, MSG_DONTWAIT);
            sent += result > 0 ? static_cast<std::size_t>(result) : 1;
        }
    }
}

void UdpPort::receiveBatch() {
    int const count = receiveSome();
    events_.batchEnded();

    // Then the other sockets get their turn.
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
        envelopes.prepare(i, buffers[i].data(), buffers[i].size());
    int const count = recvmmsg(descriptor_, envelopes.headers(), kAtOnce, MSG_DONTWAIT, nullptr);

    for (int i = 0; i < count; ++i) {
        sockaddr_in const& from = envelopes.remote(i);
        Endpoint const remote{IPAddr{ntohl(from.sin_addr.s_addr)}, ntohs(from.sin_port)};
        events_.received({remote, IPAddr{ntohl(envelopes.destination(i).s_addr)}},
                         {buffers[i].data(), envelopes.headers()[i].msg_len});
    }
    return std::max(count, 0);
}

}  // namespace varnel::db::radius
