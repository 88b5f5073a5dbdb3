#include "platform/dbservice/radius/RadiusServer.h"

#include <limits>

#include "platform/dbservice/Service.h"

namespace varnel::db::radius {
namespace {

Responder::Send sendingOn(UdpPort* port) {
    return [port](Peer const& peer, std::string_view datagram) { port->send(peer, datagram); };
}

/// The packets of one batch share a commit.
UdpPort::Events feeding(auto& receiver, Service& service) {
    return {[&receiver](Peer const& peer, std::string_view datagram) { receiver.receive(peer, datagram); },
            [&service] { service.commit(); }};
}

}  // namespace

RadiusServer::RadiusServer(asio::io_context& loop, Service& service, RouterCounters& counters)
    : authorization_(kAuthorization, service, counters, sendingOn(&authorizationPort_)),
      accounting_(kAccounting, service, counters, sendingOn(&accountingPort_)),
      orders_(loop, service, counters, sendingOn(&ordersPort_)),
      authorizationPort_(loop, feeding(authorization_, service)),
      accountingPort_(loop, feeding(accounting_, service)),
      ordersPort_(loop, feeding(orders_, service)) {}

Status RadiusServer::listen(Endpoint authorization) {
    auto const [address, port] = authorization;
    if (port == 0 || port == std::numeric_limits<std::uint16_t>::max())
        return {error::failed, "the RADIUS port must be between 1 and 65534, since accounting takes the next one"};

    Status status = authorizationPort_.open(authorization);
    if (status.ok())
        status = accountingPort_.open({address, static_cast<std::uint16_t>(port + 1)});
    return status.ok() ? ordersPort_.open({address, 0}) : status;
}

}  // namespace varnel::db::radius
