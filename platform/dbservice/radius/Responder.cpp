#include "platform/dbservice/radius/Responder.h"

#include "platform/base/Trace.h"
#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/RouterCounters.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db::radius {

RequestKind const kAuthorization{
    .code = Code::AccessRequest,
    .decide = decideAccess,
    .undo = Store::Undo::ItsOwn,
    .requestCounter = key::router::authorizations,
    .failureCounter = key::router::authorizationFailures,
    .success = {logEvent::authSuccess, logStatus::authSuccess},
    .failure = {logEvent::authFailure, logStatus::authFailure},
};

RequestKind const kAccounting{
    .code = Code::AccountingRequest,
    .decide = decideAccounting,
    .undo = Store::Undo::Everything,
    .requestCounter = key::router::accountings,
    .failureCounter = key::router::accountingFailures,
    .success = {logEvent::acctSuccess, logStatus::acctSuccess},
    .failure = {logEvent::acctFailure, logStatus::acctFailure},
};

void Responder::receive(Peer const& peer, std::string_view datagram) {
    auto const catalog = service_.checkedCatalog();
    Router const* const router = catalog.ok() ? (*catalog)->routerAt(peer.remote.address.value) : nullptr;
    if (!router || router->isDisabled)
        return tdout("Responder: dropped a packet from {}: not an enabled router", peer.remote.toString());

    std::optional<Packet> const request = Packet::parse(datagram);
    if (!request)
        return drop(router->id, key::router::broken, "malformed");
    if (request->code() != kind_.code)
        return drop(router->id, key::router::unknown, "not a request for this port");
    // Anybody could sign with an empty secret (RFC 2865, 3).
    if (router->secret.empty() || !request->isSignedWith(router->secret))
        return drop(router->id, key::router::broken, "not signed with the router's secret");
    if (!isSignedAsBefore(*router, *request))
        return drop(router->id, key::router::broken, "unsigned, though the router has signed before");

    RecentRequests::Id const id(peer.remote, *request);
    std::string const* const earlierAnswer = recent_.find(id, service_.now());
    if (!earlierAnswer)
        serve(peer, *router, *request, id);
    else if (!earlierAnswer->empty())
        send_(peer, *earlierAnswer);
}

bool Responder::isSignedAsBefore(Router const& router, Packet const& request) {
    if (kind_.code != Code::AccessRequest)
        return true;
    if (request.has(Attribute::MessageAuthenticator)) {
        auto const [signer, isNew] = signers_.try_emplace(router.id, router.secret);
        if (!isNew && signer->second != router.secret)
            signer->second = router.secret;
        return true;
    }
    // A new secret may come with a router that does not sign.
    auto const signer = signers_.find(router.id);
    return signer == signers_.end() || signer->second != router.secret;
}

void Responder::serve(Peer const& peer, Router const& router, Packet const& request, RecentRequests::Id const& id) {
    counters_.count(router.id, kind_.requestCounter);
    Store& store = service_.mainStore();
    std::int64_t const changesBefore = store.database().totalChanges();
    std::optional<Decision> decision;
    std::optional<std::string> answer;
    auto const decide = [&] {
        decision = kind_.decide(service_, router, request);
        answer = decision->answer.signAsReplyTo(request, router.secret);
        return answer ? Status{} : Status{error::invalidRequest, "the answer would be too large"};
    };
    if (Status const status = store.transact(decide, kind_.undo); !status.ok())
        return drop(router.id, kind_.failureCounter, status.text);
    if (!decision->isSuccess)
        counters_.count(router.id, kind_.failureCounter);

    bool const hasWritten = store.database().totalChanges() != changesBefore;
    Logged const logged = log(router, request, *decision);
    // A log that cannot be written keeps nobody from going online, but a refusal goes unanswered without its entry,
    // and the router asks again.
    if (logged == Logged::Failed && !decision->isSuccess)
        return drop(router.id, kind_.failureCounter, "the refusal cannot be logged");
    bool const hasLogged = logged == Logged::Yes;
    auto finish = [=, this, routerId = router.id, answer = std::move(*answer)](Status const& outcome) mutable {
        if (!outcome.ok()) {
            recent_.forget(id);
            return drop(routerId, kind_.failureCounter, outcome.text);
        }
        send_(peer, answer);
        recent_.remember(id, std::move(answer));
    };
    if (!hasWritten && !hasLogged)
        return finish({});
    recent_.remember(id, {});
    // The answer waits for what the decision wrote and for its log entry, so that a crash loses neither once it is
    // answered.
    auto const afterLog = [this, isSuccess = decision->isSuccess](auto then) {
        service_.logStore().whenDurable(
            [then = std::move(then), isSuccess](Status const& stored) mutable { then(isSuccess ? Status{} : stored); });
    };
    if (!hasWritten)
        return afterLog(std::move(finish));
    store.whenDurable([afterLog, hasLogged, finish = std::move(finish)](Status const& written) mutable {
        if (!written.ok() || !hasLogged)
            return finish(written);
        afterLog(std::move(finish));
    });
}

Responder::Logged Responder::log(Router const& router, Packet const& request, Decision const& decision) {
    RequestKind::Logging const logging = decision.isSuccess ? kind_.success : kind_.failure;
    if (!(router.logEvents & logging.event))
        return Logged::No;

    Station const station = stationOf(request);
    Store& store = service_.logStore();
    // An insertion fails only with the database, so it needs no savepoint of its own. A refusal flood comes this way
    // at every packet, so the statement is written out rather than composed from the record's fields.
    Status const status = store.transact(
        [&] {
            store.database().run(
                "INSERT INTO logs (owner_id, time, status, description, router_address, user_name, user_address, "
                "calling_station_id, nas_port, nas_port_id, acct_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                decision.ownerId, static_cast<std::uint32_t>(service_.now()), logging.status, decision.description,
                router.address, station.userName, station.address, station.callerId, station.nasPort, station.nasPortId,
                station.acctId);
            return Status{};
        },
        Store::Undo::Everything);
    return status.ok() ? Logged::Yes : Logged::Failed;
}

void Responder::drop(std::uint32_t routerId, oz::u32_id counter, std::string_view reason) {
    tdout("Responder: dropped a packet of router {}: {}", routerId, reason);
    counters_.count(routerId, counter);
}

}  // namespace varnel::db::radius
