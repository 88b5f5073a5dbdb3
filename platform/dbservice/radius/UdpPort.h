#pragma once

#include <asio/ip/udp.hpp>
#include <netinet/in.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/IPAddr.h"
#include "platform/dbservice/Asio.h"
#include "platform/dbservice/Status.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/radius/Peer.h"

namespace varnel::db::radius {

/// A UDP socket that hands on what has arrived in batches.
class UdpPort {
public:
    struct Events {
        std::function<void(Peer const&, std::string_view datagram)> received;
        std::function<void()> batchEnded;
    };

    UdpPort(asio::io_context& loop, Events events) : socket_(loop), events_(std::move(events)) {}

    Status open(Endpoint local);
    /// Queues a datagram, to be sent with the others of its batch, by a thread of the port's own, once the current
    /// handler has returned. One that cannot be sent at once is lost, as any may be.
    void send(Peer const& peer, std::string_view datagram);

private:
    struct Outgoing {
        sockaddr_in remote;
        in_addr local;
        std::string bytes;
    };

    void receiveBatch();
    int receiveSome();
    void sendQueued();
    /// On the sending thread.
    void sendAll(std::vector<Outgoing>& datagrams) const;

    asio::ip::udp::socket socket_;
    /// The socket's, for the sending thread, which never touches the socket object.
    int descriptor_ = -1;
    Events events_;
    std::vector<Outgoing> queued_;
    /// Sending took a sixth of the service thread's time in a flood of authorisations, so it is done beside it. Last,
    /// so that its thread has ended before the socket closes.
    Worker sender_;
};

}  // namespace varnel::db::radius
