#pragma once

#include <asio/ip/udp.hpp>
#include <netinet/in.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/base/IPAddr.h"
#include "platform/dbservice/Asio.h"
#include "platform/dbservice/Status.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/radius/Arrival.h"
#include "platform/dbservice/radius/Peer.h"

namespace varnel::db::radius {

/// A UDP socket that hands on what has arrived in batches. A thread of the port's own receives and screens the
/// datagrams while the service's thread works on the batch before; that takes what has been screened when it is done,
/// so a batch holds what arrived meanwhile, as if the service's thread had read it itself.
class UdpPort {
public:
    struct Events {
        /// On the receiving thread, as each datagram arrives. Without it, a datagram is handed on unscreened.
        std::function<Screening(Peer const&, std::string_view datagram)> screen;
        /// On the service's thread, the datagrams of a batch in the order that they came, then the end of the batch.
        std::function<void(Arrival const&)> received;
        std::function<void()> batchEnded;
    };

    UdpPort(asio::io_context& loop, Events events);
    /// Ends the receiving thread.
    ~UdpPort();

    Status open(Endpoint local);
    /// Queues a datagram, to be sent with the others of its batch, by a thread of the port's own, once the current
    /// handler has returned. One that cannot be sent at once is lost, as any may be.
    void send(Peer const& peer, std::string_view datagram);
    /// The same for a reply that the sending thread signs (`PacketWriter::sign`), which took a tenth of the service
    /// thread's time in a flood of authorisations. Any thread may call it; from another than the service's the reply
    /// goes to the sending thread at once, with the others that came meanwhile.
    void signAndSend(Peer const& peer, std::string_view reply, std::string_view secret);

private:
    struct Outgoing {
        sockaddr_in remote;
        in_addr local;
        std::string bytes;
        /// Empty when the bytes are signed already.
        std::string secret;
    };

    struct Slot;

    /// On the receiving thread.
    void receiveAll();
    /// Until a datagram arrives, if `forDatagrams`, or the service frees slots or the port closes.
    void await(bool forDatagrams) const;
    void wakeReceiver() const;
    /// On the service's thread.
    void takeBatch();

    static Outgoing addressed(Peer const& peer, std::string_view bytes, std::string_view secret = {});
    /// On the service's thread.
    void queue(Outgoing outgoing);
    void sendQueued();
    /// On the sending thread.
    void sendOutbox();
    void sendAll(std::vector<Outgoing>& datagrams) const;

    asio::io_context::executor_type loop_;
    asio::ip::udp::socket socket_;
    /// The socket's, for the receiving and sending threads, which never touch the socket object.
    int descriptor_ = -1;
    Events events_;
    std::vector<Outgoing> queued_;
    /// What other threads have handed over, for the sending thread to take.
    std::mutex outboxMutex_;
    std::vector<Outgoing> outbox_;

    /// A ring of datagrams: from `taken_` on those screened, which the service takes in turn, and from `screened_`
    /// on those free, which the receiving thread receives into. What finds no room waits in the socket's buffer,
    /// where the system drops what does not fit. The counts only grow.
    std::vector<Slot> slots_;
    std::mutex mutex_;
    /// Those before it the service is done with.
    std::uint64_t taken_ = 0;
    std::uint64_t screened_ = 0;
    /// The service has found nothing to take, and the receiving thread is to tell it of the next datagrams.
    bool isServiceIdle_ = true;
    bool isRingFull_ = false;
    bool isClosing_ = false;
    /// Wakes the receiving thread when the service frees slots of a full ring, and when the port closes.
    FileDescriptor wake_;
    std::thread receiver_;
    /// Sending took a sixth of the service thread's time in a flood of authorisations, so it is done beside it. Last,
    /// so that its thread has ended before the socket closes.
    Worker sender_;
};

}  // namespace varnel::db::radius
