#pragma once

#include <string>

#include "platform/dbservice/accounting/Sessions.h"
#include "platform/dbservice/radius/Packet.h"

// What a request, whose sender and signature have been checked, does and is answered. Call these inside a transaction
// of the main store.

namespace varnel::db::radius {

struct Decision {
    bool isSuccess;
    std::string description;  ///< For the log.
    PacketWriter answer;
    /// The user's owner, or the router's when the user is not one that it may serve.
    std::uint32_t ownerId;
};

Station stationOf(Packet const& request);

Decision decideAccess(Service& service, Router const& router, Packet const& request);
/// A report that can never be recorded is answered too, or the router would repeat it without end.
Decision decideAccounting(Service& service, Router const& router, Packet const& request);

}  // namespace varnel::db::radius
