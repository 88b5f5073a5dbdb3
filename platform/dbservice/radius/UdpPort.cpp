#include "platform/dbservice/radius/UdpPort.h"

#include <asio/post.hpp>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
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
/// Room for a few batches: one with the service, the next being screened.
constexpr std::size_t kSlots = 4 * kAtOnce;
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

struct UdpPort::Slot {
    std::array<char, kMaxPacketSize> buffer;
    Arrival arrival;
};

UdpPort::UdpPort(asio::io_context& loop, Events events)
    : loop_(loop.get_executor()), socket_(loop), events_(std::move(events)), slots_(kSlots) {}

UdpPort::~UdpPort() {
    if (!receiver_.joinable())
        return;
    {
        std::lock_guard const lock(mutex_);
        isClosing_ = true;
    }
    wakeReceiver();
    receiver_.join();
}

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
    wake_ = FileDescriptor(eventfd(0, EFD_CLOEXEC));
    if (!wake_)
        return {error::failed, fmt::format("cannot use {} for RADIUS: no event descriptor", local.toString())};
    receiver_ = std::thread([this] { receiveAll(); });
    return {};
}

void UdpPort::send(Peer const& peer, std::string_view datagram) {
    queue(addressed(peer, datagram));
}

void UdpPort::signAndSend(Peer const& peer, std::string_view reply, std::string_view secret) {
    Outgoing outgoing = addressed(peer, reply, secret);
    if (loop_.running_in_this_thread())
        return queue(std::move(outgoing));
    std::lock_guard const lock(outboxMutex_);
    outbox_.push_back(std::move(outgoing));
    if (outbox_.size() == 1)
        sender_.run([this] { sendOutbox(); });
}

UdpPort::Outgoing UdpPort::addressed(Peer const& peer, std::string_view bytes, std::string_view secret) {
    return {.remote = {AF_INET, htons(peer.remote.port), {htonl(peer.remote.address.value)}, {}},
            .local = {htonl(peer.local.value)},
            .bytes = std::string(bytes),
            .secret = std::string(secret)};
}

void UdpPort::queue(Outgoing outgoing) {
    if (queued_.empty())
        asio::post(socket_.get_executor(), [this] { sendQueued(); });
    queued_.push_back(std::move(outgoing));
}

void UdpPort::sendQueued() {
    if (queued_.empty())
        return;
    sender_.run([this, datagrams = std::move(queued_)]() mutable { sendAll(datagrams); });
    queued_.clear();
}

void UdpPort::sendOutbox() {
    std::vector<Outgoing> datagrams;
    {
        std::lock_guard const lock(outboxMutex_);
        datagrams.swap(outbox_);
    }
    sendAll(datagrams);
}

// The envelopes and buffers are the thread's: a handler or a task runs to its end before the next begins.
void UdpPort::sendAll(std::vector<Outgoing>& datagrams) const {
    static thread_local Envelopes envelopes;
    for (std::size_t first = 0; first < datagrams.size(); first += kAtOnce) {
        std::size_t const count = std::min(kAtOnce, datagrams.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            Outgoing& outgoing = datagrams[first + i];
            if (!outgoing.secret.empty())
                outgoing.bytes = PacketWriter::sign(std::move(outgoing.bytes), outgoing.secret);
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

void UdpPort::receiveAll() {
    Envelopes envelopes;
    for (std::unique_lock lock(mutex_); !isClosing_;) {
        std::uint64_t const first = screened_;
        std::size_t const at = first % kSlots;
        std::size_t const room = std::min({kAtOnce, kSlots - at, static_cast<std::size_t>(kSlots - (first - taken_))});
        isRingFull_ = room == 0;
        lock.unlock();

        // The free slots are the receiving thread's alone.
        for (std::size_t i = 0; i < room; ++i)
            envelopes.prepare(i, slots_[at + i].buffer.data(), kMaxPacketSize);
        int const count = room > 0 ? recvmmsg(descriptor_, envelopes.headers(), room, MSG_DONTWAIT, nullptr) : 0;
        if (count <= 0) {
            await(room > 0);
            lock.lock();
            continue;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            sockaddr_in const& from = envelopes.remote(i);
            Arrival& arrival = slots_[at + i].arrival;
            arrival.peer = {{IPAddr{ntohl(from.sin_addr.s_addr)}, ntohs(from.sin_port)},
                            IPAddr{ntohl(envelopes.destination(i).s_addr)}};
            arrival.datagram = {slots_[at + i].buffer.data(), envelopes.headers()[i].msg_len};
            arrival.screening = events_.screen ? events_.screen(arrival.peer, arrival.datagram) : Screening{};
            // A busy service takes each datagram once it is screened; an idle one is woken once for those that came
            // together.
            lock.lock();
            ++screened_;
            lock.unlock();
        }
        lock.lock();
        if (std::exchange(isServiceIdle_, false))
            asio::post(socket_.get_executor(), [this] { takeBatch(); });
    }
}

void UdpPort::await(bool forDatagrams) const {
    std::array<pollfd, 2> waits{{{wake_.get(), POLLIN, 0}, {descriptor_, POLLIN, 0}}};
    poll(waits.data(), forDatagrams ? 2 : 1, -1);
    if (waits[0].revents & POLLIN) {
        std::uint64_t times = 0;
        [[maybe_unused]] auto const hasRead = read(wake_.get(), &times, sizeof times);
    }
}

void UdpPort::wakeReceiver() const {
    std::uint64_t const once = 1;
    [[maybe_unused]] auto const written = write(wake_.get(), &once, sizeof once);
}

void UdpPort::takeBatch() {
    // Answers given since the last batch, once their writes were on disk say, go before the next batch is decided.
    sendQueued();
    std::uint64_t first = 0;
    std::uint64_t end = 0;
    {
        std::lock_guard const lock(mutex_);
        first = taken_;
        end = std::min(screened_, first + kAtOnce);
        isServiceIdle_ = end == first;
        if (isServiceIdle_)
            return;
    }

    for (std::uint64_t i = first; i < end; ++i)
        events_.received(slots_[i % kSlots].arrival);
    events_.batchEnded();

    bool wasRingFull = false;
    {
        std::lock_guard const lock(mutex_);
        taken_ = end;
        wasRingFull = std::exchange(isRingFull_, false);
    }
    if (wasRingFull)
        wakeReceiver();
    // Then the other sockets get their turn.
    asio::post(socket_.get_executor(), [this] { takeBatch(); });
}

}  // namespace varnel::db::radius
