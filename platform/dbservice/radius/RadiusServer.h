#pragma once

#include "platform/dbservice/radius/Responder.h"
#include "platform/dbservice/radius/SessionOrders.h"
#include "platform/dbservice/radius/UdpPort.h"

namespace varnel::db::radius {

/// The three sockets that face the routers, each joined to what serves it.
class RadiusServer {
public:
    RadiusServer(asio::io_context& loop, Service& service, RouterCounters& counters);
    /// Refusals are answered from the thread that syncs the log, through the ports; their answers go out first.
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
