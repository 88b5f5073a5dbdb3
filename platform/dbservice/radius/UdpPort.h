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
    /// Queues a datagram, to be sent with the others of its batch once the current handler has returned. One that
    /// cannot be sent at once is lost, as any may be.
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

    asio::ip::udp::socket socket_;
    Events events_;
    std::vector<Outgoing> queued_;
};

}  // namespace varnel::db::radius
