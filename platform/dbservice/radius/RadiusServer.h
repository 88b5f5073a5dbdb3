#pragma once

#include "platform/dbservice/radius/Responder.h"
#include "platform/dbservice/radius/SessionOrders.h"
#include "platform/dbservice/radius/UdpPort.h"

namespace varnel::db::radius {

/// The three sockets that face the routers, each joined to what serves it.
class RadiusServer {
public:
    RadiusServer(asio::io_context& loop, Service& service, RouterCounters& counters);
    /// Answers that waited for a sync are sent from the thread that synced, through the ports; they go out first.
    ~RadiusServer();

    /// Accounting is on the next port.
    Status listen(Endpoint authorization);

private:
    Service& service_;
    Responder authorization_;
    Responder accounting_;
    SessionOrders orders_;
    UdpPort authorizationPort_;
    UdpPort accountingPort_;
    UdpPort ordersPort_;
};

}  // namespace varnel::db::radius
