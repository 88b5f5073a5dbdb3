#include "platform/dbservice/radius/Responder.h"

#include "platform/base/Trace.h"
#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/RouterCounters.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db::radius {
namespace {

/// Sends an answer once each write that it waits for has reported, with the first failure among them.
class Awaited {
public:
    explicit Awaited(std::function<void(Status const&)> finish) : finish_(std::move(finish)) {}

    /// Until told otherwise, one.
    void expect(int writes) { left_ = writes; }
    void arrive(Status outcome) {
        if (failure_.ok())
            failure_ = std::move(outcome);
        if (--left_ == 0)
            finish_(failure_);
    }

private:
    std::function<void(Status const&)> finish_;
    int left_ = 1;
    Status failure_;
};

}  // namespace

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

Screening Responder::screen(Peer const& peer, std::string_view datagram) const {
    std::shared_ptr<Catalog const> catalog;
    {
        std::lock_guard const lock(screenedWithMutex_);
        catalog = screenedWith_;
    }
    return catalog ? screenWith(std::move(catalog), peer, datagram) : Screening{};
}

Screening Responder::screenWith(std::shared_ptr<Catalog const> catalog, Peer const& peer,
                                std::string_view datagram) const {
    Screening s{.catalog = std::move(catalog)};
    Router const* const router = s.catalog->routerAt(peer.remote.address.value);
    if (!router || router->isDisabled)
        return s;
    s.router = router;
    auto const fail = [&s](oz::u32_id counter, std::string_view reason) {
        s.request.reset();
        s.counter = counter;
        s.failure = reason;
        return std::move(s);
    };

    s.request = Packet::parse(datagram);
    if (!s.request)
        return fail(key::router::broken, "malformed");
    if (s.request->code() != kind_.code)
        return fail(key::router::unknown, "not a request for this port");
    // Anybody could sign with an empty secret (RFC 2865, 3).
    if (router->secret.empty() || !s.request->isSignedWith(router->secret))
        return fail(key::router::broken, "not signed with the router's secret");
    s.id.emplace(peer.remote, *s.request);
    return s;
}

void Responder::receive(Arrival const& arrival) {
    auto const catalog = service_.checkedCatalog();
    std::optional<Screening> again;
    if (catalog.ok() && arrival.screening.catalog != *catalog) {
        {
            std::lock_guard const lock(screenedWithMutex_);
            screenedWith_ = *catalog;
        }
        again = screenWith(*catalog, arrival.peer, arrival.datagram);
    }
    Screening const& s = again ? *again : arrival.screening;

    if (!catalog.ok() || !s.router)
        return tdout("Responder: dropped a packet from {}: not an enabled router", arrival.peer.remote.toString());
    if (!s.request)
        return drop(s.router->id, s.counter, s.failure);
    if (!isSignedAsBefore(*s.router, *s.request))
        return drop(s.router->id, key::router::broken, "unsigned, though the router has signed before");

    std::string const* const earlierAnswer = recent_.find(*s.id, service_.now());
    if (!earlierAnswer)
        serve(arrival.peer, *s.router, *s.request, *s.id);
    else if (!earlierAnswer->empty())
        send_(arrival.peer, *earlierAnswer, s.router->secret);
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
        answer = decision->answer.replyTo(request);
        return answer ? Status{} : Status{error::invalidRequest, "the answer would be too large"};
    };
    if (Status const status = store.transact(decide, kind_.undo); !status.ok())
        return drop(router.id, kind_.failureCounter, status.text);
    if (!decision->isSuccess)
        counters_.count(router.id, kind_.failureCounter);

    bool const hasWritten = store.database().totalChanges() != changesBefore;
    RequestKind::Logging const logging = decision->isSuccess ? kind_.success : kind_.failure;
    bool const isLogged = (router.logEvents & logging.event) != 0;
    if (!hasWritten && !isLogged) {
        send_(peer, *answer, router.secret);
        return recent_.remember(id, std::move(*answer));
    }
    // The answer waits for what the decision wrote, so that a crash loses nothing once it is answered, and for its log
    // entry. A log that cannot be written keeps nobody from going online, but a refusal goes unanswered without its
    // entry, and the router asks again.
    bool const mayGoUnlogged = decision->isSuccess;
    if (!hasWritten) {
        return answerOnceOnDisk(peer, router, id, std::move(*answer), mayGoUnlogged, [&](auto stored, auto onDisk) {
            return log(router, request, *decision, logging, std::move(stored), std::move(onDisk));
        });
    }
    if (!isLogged) {
        return answerOnceOnDisk(peer, router, id, std::move(*answer), false, [&](auto stored, auto onDisk) {
            store.whenDurable(std::move(stored), std::move(onDisk));
            return true;
        });
    }

    // Both report through the service's queue.
    auto finish = [=, this, routerId = router.id, secret = router.secret,
                   answer = std::move(*answer)](Status const& outcome) mutable {
        if (!outcome.ok()) {
            recent_.forget(id);
            return drop(routerId, kind_.failureCounter, outcome.text);
        }
        send_(peer, answer, secret);
        recent_.remember(id, std::move(answer));
    };
    auto const awaited = std::make_shared<Awaited>(std::move(finish));
    bool const isStored = log(router, request, *decision, logging, [awaited, mayGoUnlogged](Status logged) {
        awaited->arrive(mayGoUnlogged ? Status{} : std::move(logged));
    });
    if (!isStored && !mayGoUnlogged)
        return drop(router.id, kind_.failureCounter, "the refusal cannot be logged");
    recent_.remember(id, {});
    awaited->expect(1 + int{isStored});
    store.whenDurable([awaited](Status const& written) { awaited->arrive(written); });
}

/// A flood of refusals or of accounting comes this way. The answer waits for one write alone, so the thread that synced
/// it sends the answer: through the service's queue it waited for the batch at hand to be decided, and a flood of
/// refusals went a fifth slower than one of acceptances.
void Responder::answerOnceOnDisk(Peer const& peer, Router const& router, RecentRequests::Id const& id,
                                 std::string answer, bool mayGoWithout, Writing const& write) {
    // Both callbacks share one copy of what they need: with copies of their own, each refusal took two allocations
    // more, and four with a secret too long to be kept in place.
    auto const pending =
        std::make_shared<Pending>(Pending{peer, id, std::move(answer), router.id, router.secret, mayGoWithout});
    auto sendNow = [this, pending] { send_(pending->peer, pending->answer, pending->secret); };
    auto stored = [this, pending](Status const& outcome) { settle(*pending, outcome); };
    recent_.remember(id, {});
    if (write(std::move(stored), std::move(sendNow)))
        return;
    if (!mayGoWithout) {
        recent_.forget(id);
        return drop(router.id, kind_.failureCounter, "the refusal cannot be logged");
    }
    send_(peer, pending->answer, router.secret);
    recent_.remember(id, std::move(pending->answer));
}

/// On the service's thread, after the answer has been sent if the write is on disk.
void Responder::settle(Pending& pending, Status const& outcome) {
    if (!outcome.ok() && !pending.mayGoWithout) {
        recent_.forget(pending.id);
        return drop(pending.routerId, kind_.failureCounter, outcome.text);
    }
    if (!outcome.ok())
        send_(pending.peer, pending.answer, pending.secret);
    recent_.remember(pending.id, std::move(pending.answer));
}

bool Responder::log(Router const& router, Packet const& request, Decision const& decision, RequestKind::Logging logging,
                    std::function<void(Status const&)> stored, std::function<void()> onDisk) {
    // A refusal flood comes this way at every packet, so the statement is written out rather than composed from the
    // record's fields, and the entry is written apart from the service's thread.
    Station const station = stationOf(request);
    static constexpr std::string_view kInsert =
        "INSERT INTO logs (owner_id, time, status, description, router_address, user_name, user_address, "
        "calling_station_id, nas_port, nas_port_id, acct_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Made in place: from a braced list each text would be copied once more.
    std::vector<SqlValue> values;
    values.reserve(11);
    auto const number = [&values](std::uint32_t value) { values.emplace_back(std::int64_t{value}); };
    auto const text = [&values](std::string_view value) { values.emplace_back(std::string(value)); };
    number(decision.ownerId);
    number(static_cast<std::uint32_t>(service_.now()));
    number(logging.status);
    text(decision.description);
    number(router.address);
    text(station.userName);
    number(station.address);
    text(station.callerId);
    number(station.nasPort);
    text(station.nasPortId);
    text(station.acctId);
    return service_.logStore().append(kInsert, std::move(values), std::move(stored), std::move(onDisk));
}

void Responder::drop(std::uint32_t routerId, oz::u32_id counter, std::string_view reason) {
    tdout("Responder: dropped a packet of router {}: {}", routerId, reason);
    counters_.count(routerId, counter);
}

}  // namespace varnel::db::radius
