#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/dbservice/accounting/Catalog.h"
#include "platform/dbservice/radius/Packet.h"
#include "platform/dbservice/radius/Peer.h"
#include "platform/dbservice/radius/RecentRequests.h"
#include "platform/message/Message.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db::radius {

/// What can be told of a request from its bytes and the routers alone, found out before the service's thread takes it
/// up. It holds for the catalog that it was found with only.
struct Screening {
    std::shared_ptr<Catalog const> catalog;
    /// Null when the sender is not an enabled router.
    Router const* router = nullptr;
    /// Set when the request may be served: well formed, meant for this port and signed with the router's secret.
    std::optional<Packet> request;
    std::optional<RecentRequests::Id> id;
    /// Otherwise, why it is dropped, and which of the router's counters tells of that.
    std::string_view failure;
    oz::u32_id counter = key::router::broken;
};

/// A datagram as a port hands it on. The bytes are the port's until the handler returns.
struct Arrival {
    Peer peer;
    std::string_view datagram;
    Screening screening;
};

}  // namespace varnel::db::radius
