/*
 * Decides how RADIUS access and accounting requests are answered and carries out their effects on
 * users and sessions. A request about a user must pass admit, which wants a known user whose owner
 * reaches the router. An access request is then authorized, and its grant is written into an
 * accept packet; an accounting report is recorded for its session, or closes the router's sessions
 * when accounting goes on or off. The writer in the returned decision is not yet signed.
 */
#include "platform/dbservice/radius/Decisions.h"

#include <algorithm>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/Authorization.h"

namespace varnel::db::radius {
namespace {

using enum Attribute;

struct ReportKind {
    std::uint32_t acctStatus;
    std::uint32_t sessionStatus;
    char const* description;
};

// Pairs the status on the wire with the one recorded and its log text. A status that is not
// listed, apart from accounting on and off, is answered but not recorded.
constexpr ReportKind kReportKinds[] = {
    {acctStatus::start, sessionStatus::start, "session started"},
    {acctStatus::interim, sessionStatus::interim, "session updated"},
    {acctStatus::stop, sessionStatus::stop, "session stopped"},
};

Result<Account> admit(Service& service, Router const& router, std::optional<Account> account) {
    if (!account)
        return Status{error::unknownId, "unknown user"};
    if (!service.catalog()->reaches(account->ownerId, ObjectKind::Routers, router.ownerId))
        return Status{error::notPermitted, "the user's owner may not use this router"};
    return std::move(*account);
}

PacketWriter acceptance(Packet const& request, Grant const& grant, Time now) {
    PacketWriter answer(Code::AccessAccept, request.identifier());
    // The writer leaves out zeros and empty texts, so a grant without an end sends no
    // Session-Timeout, and an address of 0 sends no Framed-IP-Address. A grant that ends 3600
    // seconds from now sends 3600.
    answer.add(SessionTimeout, static_cast<std::uint32_t>(grant.end == kNever ? 0 : grant.end - now))
        .add(AcctInterimInterval, static_cast<std::uint32_t>(kInterimInterval))
        .add(FramedIpAddress, grant.address)
        .add(FramedPool, grant.limits.ipPool)
        .add(FilterId, grant.limits.addressList)
        .add(Class, grant.limits.groupName)
        .addBandwidth(grant.limits.rate, false);
    return answer;
}

Usage totalsOf(Packet const& request) {
    auto const bytes = [&](Attribute gigawords, Attribute octets) {
        // The octet counter has 32 bits and the gigawords count how often it wrapped: gigawords 1
        // and octets 5 give 4294967301 bytes. The cap keeps the total within what Usage allows.
        return std::min(std::uint64_t{request.number(gigawords)} << 32 | request.number(octets), Usage::kMaxBytes);
    };
    // Output and input are seen from the router, so what it sends out is the user's download.
    return {.download = bytes(AcctOutputGigawords, AcctOutputOctets),
            .upload = bytes(AcctInputGigawords, AcctInputOctets),
            .uptime = request.number(AcctSessionTime)};
}

}  // namespace

Station stationOf(Packet const& request) {
    return {.userName = request.text(UserName),
            .callerId = request.text(CallingStationId),
            .address = request.number(FramedIpAddress),
            .nasPort = request.number(NasPort),
            .nasPortId = request.text(NasPortId),
            .acctId = request.text(AcctSessionId)};
}

Decision decideAccess(Service& service, Router const& router, Packet const& request) {
    // The owner is a parameter because it changes on the way: the router's until the user is
    // admitted, the user's from then on.
    auto const reject = [&](std::string reason, std::uint32_t ownerId) {
        return Decision{false, std::move(reason), {Code::AccessReject, request.identifier()}, ownerId};
    };
    Logon logon{.callerId = request.text(CallingStationId),
                .proves = [&](std::string_view password) { return request.proves(password, router.secret); },
                .time = service.now()};

    Result<Account> account = admit(service, router, service.accounts().find(request.text(UserName)));
    if (!account.ok())
        return reject(account.status().text, router.ownerId);
    if (!request.has(UserPassword) && !request.has(ChapPassword))
        return reject("the request uses neither PAP nor CHAP", account->ownerId);
    // Set only now because it needs the account's id. Being a function, it costs a query only if
    // it is called.
    logon.countOpenSessions = [&] { return countOpenSessions(service.database(), account->id); };
    Result<Grant> const grant = authorize(*account, router, logon);
    if (!grant.ok())
        return reject(grant.status().text, account->ownerId);

    // An account waiting to be bound takes the caller id of a granted logon. A rejected logon has
    // returned above, and one without a caller id leaves the account waiting.
    if (account->callerId == kBindCallerId && !logon.callerId.empty())
        service.database().run("UPDATE users SET caller_id = ? WHERE id = ?", logon.callerId, account->id);
    if (account->hasChanged())
        service.accounts().settle(*account);
    return {true, "access granted", acceptance(request, *grant, logon.time), account->ownerId};
}

Decision decideAccounting(Service& service, Router const& router, Packet const& request) {
    auto const answer = [&](bool isSuccess, std::string description, std::uint32_t ownerId) {
        return Decision{isSuccess, std::move(description), {Code::AccountingResponse, request.identifier()}, ownerId};
    };
    // The router tells how long it has been trying to send the report, so a delay of 30 at time
    // 1000 dates it to 970. The result does not go below 0.
    Time const madeAt = std::max<Time>(service.now() - request.number(AcctDelayTime), 0);
    std::uint32_t const status = request.number(AcctStatusType);
    // These reports concern the router as a whole, so they are dealt with before a user is looked
    // up.
    if (status == acctStatus::accountingOn || status == acctStatus::accountingOff) {
        closeSessionsOfRouter(service.database(), router.id, madeAt);
        return answer(true, status == acctStatus::accountingOn ? "accounting on" : "accounting off", router.ownerId);
    }

    auto const* const kind = std::ranges::find(kReportKinds, status, &ReportKind::acctStatus);
    if (kind == std::end(kReportKinds))
        return answer(false, "unknown accounting status", router.ownerId);
    Station const station = stationOf(request);
    auto const renamed = findRenamedUser(service.database(), router, station);
    // A name from findRenamedUser goes before the one in the report, which may be out of date for
    // a session that outlasts the renaming.
    Result<Account> account =
        admit(service, router, renamed ? service.accounts().find(*renamed) : service.accounts().find(station.userName));
    if (!account.ok())
        return answer(false, account.status().text, router.ownerId);
    // Without this id the report could not be tied to the others of its session, so it is answered
    // but not recorded.
    if (station.acctId.empty())
        return answer(false, "the request names no session", account->ownerId);

    recordSession(service, *account, router, station, {kind->sessionStatus, madeAt, totalsOf(request)});
    return answer(true, kind->description, account->ownerId);
}

}  // namespace varnel::db::radius
