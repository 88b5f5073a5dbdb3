#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/dbservice/accounting/Accounts.h"
#include "platform/dbservice/radius/Responder.h"

namespace varnel::db::radius {

/// Sends Disconnect- and CoA-Requests (RFC 5176) to the routers that take them, repeats those that go unanswered, and
/// counts the answers.
class SessionOrders {
public:
    SessionOrders(Service& service, RouterCounters& counters, Responder::Send send);

    void receive(Peer const& peer, std::string_view datagram);

private:
    struct Order {
        SessionKey session;
        std::optional<RateLimit> newRate;
        std::string packet;
        int timesSent = 0;
        Time sentAt = 0;
    };

    /// The orders for one router. A session has at most one.
    struct Line {
        std::map<std::uint32_t, Order> queued;  ///< By session.
        std::map<std::uint8_t, Order> sent;     ///< By the packet's identifier.
        std::uint8_t lastIdentifier = 0;
    };

    void add(Order order);
    void sendDue(std::uint32_t routerId, Line& line);

    Service& service_;
    RouterCounters& counters_;
    Responder::Send send_;
    std::map<std::uint32_t, Line> lines_;
};

}  // namespace varnel::db::radius
