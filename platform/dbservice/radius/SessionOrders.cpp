/*
 * Sends disconnect and rate-change orders to routers, repeats them and reports the outcome to
 * whoever waits. Each router has a line: a new order is queued there by session, moves to the sent
 * ones under a packet identifier, and leaves when it is answered, given up or replaced. sendDue
 * drives this, and runs when an order is queued, on each tick of the service and after a valid
 * answer. A listener is told at most once, possibly before the order itself is given up.
 */
#include "platform/dbservice/radius/SessionOrders.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/RouterCounters.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db::radius {
namespace {

constexpr std::uint16_t kDefaultPort = 3799;
constexpr int kMaxTimesSent = 4;
// Sent at 0, 2, 4 and 6, an unanswered order is given up at 8 at the earliest.
constexpr Time kRepeatAfter = 2;
// Must not exceed the 256 values of an identifier, or the search for a free one in sendDue could
// run forever.
constexpr std::size_t kMaxUnanswered = 64;
/// How long somebody waits to hear of an order. A router nearby answers within milliseconds, and the web side waits a
/// second for the whole request.
constexpr std::chrono::milliseconds kAnswerWait{400};

std::string writeOrder(SessionKey const& session, std::optional<RateLimit> const& newRate, std::uint8_t identifier,
                       std::string_view secret) {
    PacketWriter packet(newRate ? Code::CoaRequest : Code::DisconnectRequest, identifier);
    packet.add(Attribute::UserName, session.userName)
        .add(Attribute::AcctSessionId, session.acctId)
        .add(Attribute::FramedIpAddress, session.userAddress);
    if (newRate)
        packet.addBandwidth(*newRate, true);
    return packet.signAsRequest(secret);
}

oz::u32_id counterOf(Code answer) {
    switch (answer) {
    case Code::DisconnectAck: return key::router::disconnectAcks;
    case Code::DisconnectNak: return key::router::disconnectNaks;
    case Code::CoaAck: return key::router::coaAcks;
    case Code::CoaNak: return key::router::coaNaks;
    default: return key::router::unknown;
    }
}

std::uint32_t answerOf(Code code) {
    switch (code) {
    case Code::DisconnectAck:
    case Code::CoaAck: return routerAnswer::ack;
    case Code::DisconnectNak:
    case Code::CoaNak: return routerAnswer::nak;
    default: return routerAnswer::none;
    }
}

}  // namespace

SessionOrders::SessionOrders(asio::io_context& loop, Service& service, RouterCounters& counters, Send send)
    : loop_(loop), service_(service), counters_(counters), send_(std::move(send)) {
    service.accounts().setSessionControl([this](auto const& session, auto const& newRate, Heard heard) {
        Order order{session, newRate};
        // A router known to be silent costs the caller no wait, but the order is still added
        // below.
        if (heard && lines_[session.routerId].isSilent)
            heard(routerAnswer::none);
        else if (heard)
            listen(order, std::move(heard));
        add(std::move(order));
    });
    service.onTick([this] {
        for (auto& [routerId, line] : lines_)
            sendDue(routerId, line);
    });
}

void SessionOrders::listen(Order& order, Heard heard) {
    auto const listener = std::make_shared<Listener>(loop_, std::move(heard));
    listener->timer.expires_after(kAnswerWait);
    // The order owns its listeners; one that is gone has been told. The lines outlive their orders.
    listener->timer.async_wait(
        [this, routerId = order.session.routerId, weak = std::weak_ptr(listener)](std::error_code cancelled) {
            auto const waiting = weak.lock();
            if (!waiting || cancelled || !waiting->heard)
                return;
            // From now on nobody is kept waiting for this router, until a valid answer clears the
            // mark.
            lines_[routerId].isSilent = true;
            // Emptied before the call, so that a late answer to the order does not tell the
            // listener twice.
            std::exchange(waiting->heard, {})(routerAnswer::none);
        });
    order.listeners.push_back(listener);
}

void SessionOrders::tell(Order const& order, std::uint32_t answer) {
    for (auto const& listener : order.listeners) {
        if (listener->heard)
            std::exchange(listener->heard, {})(answer);
    }
}

void SessionOrders::add(Order order) {
    SessionKey const session = order.session;
    Line& line = lines_[session.routerId];
    auto const earlier =
        std::ranges::find(line.sent, session.id, [](auto const& sent) { return sent.second.session.id; });
    if (earlier != line.sent.end()) {
        if (earlier->second.newRate == order.newRate) {
            // The same order is already on its way, so the newcomers share its answer and no
            // second packet is made.
            std::ranges::move(order.listeners, std::back_inserter(earlier->second.listeners));
            return;
        }
        // Another rate or a disconnect replaces the order, whose answer would say nothing about
        // the new one.
        tell(earlier->second, routerAnswer::none);
        line.sent.erase(earlier);
    }
    // An order not yet sent is replaced too, but those who waited for it hear the answer to the
    // new one.
    if (auto const queued = line.queued.find(session.id); queued != line.queued.end())
        std::ranges::move(queued->second.listeners, std::back_inserter(order.listeners));
    line.queued.insert_or_assign(session.id, std::move(order));
    sendDue(session.routerId, line);
}

void SessionOrders::sendDue(std::uint32_t routerId, Line& line) {
    auto const catalog = service_.checkedCatalog();
    // The orders stay in the line for a later call to send.
    if (!catalog.ok())
        return;
    Router const* const router = (*catalog)->router(routerId);
    if (!router || router->isDisabled || !router->takesCoa) {
        for (auto const& [sessionId, order] : line.queued)
            tell(order, routerAnswer::notAsked);
        for (auto const& [identifier, order] : line.sent)
            tell(order, routerAnswer::notAsked);
        // This clears the silent mark as well, so a router that takes orders again is waited for
        // again.
        line = {};
        return;
    }

    auto const isDue = [now = service_.now()](Order const& order) {
        return std::abs(now - order.sentAt) >= kRepeatAfter;
    };
    // Comes before the queue is drained, since each order given up makes room for another.
    std::erase_if(line.sent, [&](auto const& sent) {
        if (sent.second.timesSent != kMaxTimesSent || !isDue(sent.second))
            return false;
        tell(sent.second, routerAnswer::none);
        return true;
    });
    while (!line.queued.empty() && line.sent.size() < kMaxUnanswered) {
        if (line.sent.contains(++line.lastIdentifier))
            continue;
        Order& order = line.sent[line.lastIdentifier] = std::move(line.queued.extract(line.queued.begin()).mapped());
        // Written once, so that repetitions are the same bytes and receive can check the answer
        // against them.
        order.packet = writeOrder(order.session, order.newRate, line.lastIdentifier, router->secret);
    }

    Endpoint const target{IPAddr{router->address}, router->coaPort != 0 ? router->coaPort : kDefaultPort};
    for (auto& [identifier, order] : line.sent) {
        if (order.timesSent == kMaxTimesSent || !isDue(order))
            continue;
        send_({target, service_.options().radius.address}, order.packet);
        ++order.timesSent;
        order.sentAt = service_.now();
    }
}

void SessionOrders::receive(Peer const& peer, std::string_view datagram) {
    auto const catalog = service_.checkedCatalog();
    Router const* const router = catalog.ok() ? (*catalog)->routerAt(peer.remote.address.value) : nullptr;
    if (!router)
        return;
    std::optional<Packet> const answer = Packet::parse(datagram);
    if (!answer)
        return counters_.count(router->id, key::router::broken);

    // The answer to a repetition finds its order gone.
    Line& line = lines_[router->id];
    auto const order = line.sent.find(answer->identifier());
    if (order == line.sent.end())
        return;
    // An answer's signature covers the authenticator of its request, so the order has to be found
    // by identifier first. An answer that fails the check leaves the order waiting.
    if (!answer->answers(*Packet::parse(order->second.packet), router->secret))
        return counters_.count(router->id, key::router::broken);

    counters_.count(router->id, counterOf(answer->code()));
    line.isSilent = false;
    tell(order->second, answerOf(answer->code()));
    // Only after its listeners have been told; the freed place lets sendDue send a queued order at
    // once.
    line.sent.erase(order);
    sendDue(router->id, line);
}

}  // namespace varnel::db::radius
