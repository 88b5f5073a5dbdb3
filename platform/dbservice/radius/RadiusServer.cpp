/*
 * Joins three UDP ports to the code that serves them. The authorization and accounting ports each
 * feed a Responder, whose replies return through a callback that signs and sends them on the same
 * port. The third port carries session orders out to routers and their answers back. What a batch
 * of packets changes is committed when the batch ends.
 */
#include "platform/dbservice/radius/RadiusServer.h"

#include <limits>

#include "platform/dbservice/Service.h"

namespace varnel::db::radius {
namespace {

Responder::Send signingOn(UdpPort* port) {
    return [port](Peer const& peer, std::string_view reply, std::string_view secret) {
        port->signAndSend(peer, reply, secret);
    };
}

// An order is already signed when it gets here, so it is sent as it stands.
SessionOrders::Send sendingOn(UdpPort* port) {
    return [port](Peer const& peer, std::string_view datagram) { port->send(peer, datagram); };
}

/// The packets of one batch share a commit.
UdpPort::Events feeding(Responder& responder, Service& service) {
    return {.screen = [&responder](Peer const& peer,
                                   std::string_view datagram) { return responder.screen(peer, datagram); },
            .received = [&responder](Arrival const& arrival) { responder.receive(arrival); },
            .batchEnded = [&service] { service.commit(); }};
}

UdpPort::Events feeding(SessionOrders& orders, Service& service) {
    return {.received = [&orders](Arrival const& arrival) { orders.receive(arrival.peer, arrival.datagram); },
            .batchEnded = [&service] { service.commit(); }};
}

}  // namespace

// The responders are built before the ports, so a send callback holds the address of a port that
// does not exist yet and must not be called during construction.
RadiusServer::RadiusServer(asio::io_context& loop, Service& service, RouterCounters& counters)
    : service_(service),
      authorization_(kAuthorization, service, counters, signingOn(&authorizationPort_)),
      accounting_(kAccounting, service, counters, signingOn(&accountingPort_)),
      orders_(loop, service, counters, sendingOn(&ordersPort_)),
      authorizationPort_(loop, feeding(authorization_, service)),
      accountingPort_(loop, feeding(accounting_, service)),
      ordersPort_(loop, feeding(orders_, service)) {}

RadiusServer::~RadiusServer() {
    service_.logStore().settle();
    service_.mainStore().settle();
}

Status RadiusServer::listen(Endpoint authorization) {
    auto const [address, port] = authorization;
    // From 65535 the accounting port would wrap to 0; 1812 gives 1813.
    if (port == 0 || port == std::numeric_limits<std::uint16_t>::max())
        return {error::failed, "the RADIUS port must be between 1 and 65534, since accounting takes the next one"};

    Status status = authorizationPort_.open(authorization);
    if (status.ok())
        status = accountingPort_.open({address, static_cast<std::uint16_t>(port + 1)});
    // Port 0 lets the system choose: routers answer to wherever an order came from.
    return status.ok() ? ordersPort_.open({address, 0}) : status;
}

}  // namespace varnel::db::radius
