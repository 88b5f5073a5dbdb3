#pragma once

#include <asio/steady_timer.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbservice/Asio.h"
#include "platform/dbservice/accounting/Accounts.h"
#include "platform/dbservice/radius/Responder.h"

namespace varnel::db::radius {

/// Sends Disconnect- and CoA-Requests (RFC 5176) to the routers that take them, repeats those that go unanswered, and
/// counts the answers. Whoever waits to hear of an order hears of it once: its answer, or after a short while that none
/// came, while the order goes on being repeated.
class SessionOrders {
public:
    using Send = std::function<void(Peer const&, std::string_view datagram)>;

    SessionOrders(asio::io_context& loop, Service& service, RouterCounters& counters, Send send);

    void receive(Peer const& peer, std::string_view datagram);

private:
    /// One who waits to hear of an order, until its timer runs out.
    struct Listener {
        Listener(asio::io_context& loop, Heard toCall) : heard(std::move(toCall)), timer(loop) {}

        Heard heard;
        asio::steady_timer timer;
    };

    struct Order {
        SessionKey session;
        std::optional<RateLimit> newRate;
        std::vector<std::shared_ptr<Listener>> listeners;
        std::string packet;
        int timesSent = 0;
        Time sentAt = 0;
    };

    void listen(Order& order, Heard heard);
    /// Each listener hears it once.
    static void tell(Order const& order, std::uint32_t answer);

    /// The orders for one router. A session has at most one.
    struct Line {
        std::map<std::uint32_t, Order> queued;  ///< By session.
        std::map<std::uint8_t, Order> sent;     ///< By the packet's identifier.
        std::uint8_t lastIdentifier = 0;
        /// It let somebody wait in vain, and has not answered since; nobody waits for it again until it does, so that
        /// closing many of its sessions does not take long.
        bool isSilent = false;
    };

    void add(Order order);
    void sendDue(std::uint32_t routerId, Line& line);

    asio::io_context& loop_;
    Service& service_;
    RouterCounters& counters_;
    Send send_;
    std::map<std::uint32_t, Line> lines_;
};

}  // namespace varnel::db::radius
