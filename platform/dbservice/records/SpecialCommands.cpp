/*
 * Answers requests that go beyond the common reading and editing of records: lookups of customers,
 * counter resets, choosing a profile, closing a session and removing a user's profile together
 * with its purchase. The constructor registers a handler for each with the service. The two
 * lookups read the caller's catalog and reply at once, while the others check the caller's level
 * first and then work inside a transaction on the main store. There the record named by the
 * request is looked up within the caller's reach before anything is changed.
 */
#include "platform/dbservice/records/SpecialCommands.h"

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/RouterCounters.h"
#include "platform/dbservice/accounting/Sessions.h"
#include "platform/dbservice/records/Editor.h"
#include "platform/dbservice/rights/Scope.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {
namespace {

Answer findByPublicId(Request const& request) {
    Customer const* const found = request.caller.catalog->customerByPublicId(request.body.get(key::customer::publicId));
    if (!found)
        return recordType(handler::customers).unknownId();
    return oz::message().insert(key::id, found->id);
}

Answer listAllowedCustomers(Request const& request) {
    if (Status refusal = request.caller.requireLevel(level::readOnly); !refusal.ok())
        return refusal;
    std::uint32_t const asked = request.body.get(key::allowed::handler, kNoId);
    RecordType const* const type = findRecordType(asked == kNoId ? handler::customers : asked);
    if (!type)
        return Status{error::invalidRequest, "there is no such type of record"};

    // The ids come from the same catalog that is searched for the logins, so each lookup finds a
    // customer. Ids and names run in parallel: the second name belongs to the second id.
    std::vector<std::uint32_t> const ids = ownersInReach(*type, request.caller);
    std::vector<std::string> names;
    for (std::uint32_t const id : ids)
        names.push_back(request.caller.catalog->customer(id)->login);
    return oz::message().insert(key::allowed::ids, ids).insert(key::allowed::names, names);
}

/// The reply to a close, which waits both for the disk and, when it was asked, for the router.
class CloseReply {
public:
    explicit CloseReply(std::function<void(Answer)> send) : send_(std::move(send)) {}

    void awaitRouter() { awaitsRouter_ = true; }
    void stored(Answer answer) {
        stored_ = std::move(answer);
        finish();
    }
    // May come before or after stored, since router and disk are independent. An early answer is
    // kept in routerAnswer_ until the disk is done.
    void heard(std::uint32_t answer) {
        routerAnswer_ = answer;
        finish();
    }

private:
    // Called after either event, and sends once what is needed has arrived. A failed store goes
    // out without waiting for the router. If the store succeeds first while a router is awaited,
    // this returns, and the call from heard sends.
    void finish() {
        if (!send_ || !stored_ || (stored_->ok() && awaitsRouter_ && !routerAnswer_))
            return;
        if (stored_->ok())
            (*stored_)->insert(key::closing::routerAnswer, routerAnswer_.value_or(routerAnswer::notAsked));
        // Emptying send_ makes a later call return at the top, so a router's answer that follows a
        // failed store sends nothing more.
        std::exchange(send_, {})(std::move(*stored_));
    }

    std::function<void(Answer)> send_;
    std::optional<Answer> stored_;
    bool awaitsRouter_ = false;
    std::optional<std::uint32_t> routerAnswer_;
};

}  // namespace

SpecialCommands::SpecialCommands(Service& service, RouterCounters& counters) : service_(service), counters_(counters) {
    service.on(handler::customers, command::customerByPublicId, [](Request const& r) { r.reply(findByPublicId(r)); });
    service.on(handler::customers, command::allowedCustomers,
               [](Request const& r) { r.reply(listAllowedCustomers(r)); });

    onRecord(handler::users, command::resetCounters, level::full, &SpecialCommands::resetUser);
    onRecord(handler::users, command::activateProfile, level::readWrite, &SpecialCommands::activateProfile);
    onRecord(handler::routers, command::resetCounters, level::readWrite, &SpecialCommands::resetRouter);
    onClose();
    onRecord(handler::userProfiles, command::removeWithPurchase, level::full, &SpecialCommands::removeWithPurchase);
}

void SpecialCommands::onRecord(std::uint32_t handler, std::uint32_t command, std::uint32_t level, Action action) {
    service_.on(handler, command, [=, this](Request const& request) {
        Caller const& caller = request.caller;
        // requireLevel refuses every subscriber, so this lets one through to choose its own
        // profile. The lookup below limits a subscriber to its own user record, so it cannot
        // choose for somebody else.
        bool const isOwnChoice =
            command == command::activateProfile && caller.isSubscriber() && !caller.isForAllCustomers;
        if (Status refusal = caller.requireLevel(level); !refusal.ok() && !isOwnChoice)
            return request.reply(refusal);

        service_.transact(service_.mainStore(), request, [&] {
            Answer const record =
                findToChange(service_.database(), recordType(handler), caller, service_.now(), request.id());
            return record.ok() ? (this->*action)(request, *record) : record;
        });
    });
}

void SpecialCommands::onClose() {
    service_.on(handler::sessions, command::closeSession, [this](Request const& request) {
        if (Status refusal = request.caller.requireLevel(level::readWrite); !refusal.ok())
            return request.reply(refusal);

        auto const reply = std::make_shared<CloseReply>(request.reply);
        Request waiting = request;
        // The transaction's outcome goes to the CloseReply instead of straight to the requester.
        // The router's callback shares ownership of it, so it lives as long as either may still
        // call.
        waiting.reply = [reply](Answer answer) { reply->stored(std::move(answer)); };
        service_.transact(service_.mainStore(), waiting, [&]() -> Answer {
            Answer const session = findInScope(service_.database(), recordType(handler::sessions), request.caller,
                                               service_.now(), request.id());
            if (!session.ok())
                return session;
            Heard const heard = [reply](std::uint32_t answer) { reply->heard(answer); };
            if (service_.accounts().disconnect(session->get(key::userId), request.id(), heard) > 0)
                reply->awaitRouter();
            db::closeSession(service_.database(), request.id());
            return oz::message();
        });
    });
}

Answer SpecialCommands::resetUser(Request const& request, oz::message const&) {
    service_.accounts().resetCounters(request.id());
    return oz::message();
}

Answer SpecialCommands::resetRouter(Request const& request, oz::message const&) {
    counters_.reset(request.id());
    return oz::message();
}

Answer SpecialCommands::activateProfile(Request const& request, oz::message const&) {
    return toAnswer(
        service_.accounts().activate(request.id(), request.body.get(key::activation::userProfileId, kNoId)));
}

Answer SpecialCommands::removeWithPurchase(Request const& request, oz::message const& userProfile) {
    Caller const& caller = request.caller;
    if (Status refusal = Editor(service_, recordType(handler::userProfiles), caller).remove(request.id());
        !refusal.ok())
        return refusal;

    // A purchase that was booked by somebody above the caller is theirs to remove, and so are such payments.
    oz::message reply;
    Database& database = service_.database();
    // The profile was read before Editor removed it, so its purchase can still be followed here.
    std::uint32_t const purchaseId = userProfile.get(key::userProfile::purchaseId);
    // scopeOf refuses no administrator, and level::full lets nobody else get here, so the result
    // is taken without a check.
    Query payments = *scopeOf(recordType(handler::payments), caller, service_.now(), Access::Change);
    payments.where("purchase_id = " + payments.bind(std::int64_t{purchaseId}));
    // The ids must be read before the removal, which leaves nothing for the query to find.
    reply.insert(key::removed::paymentIds, payments.ids(database));
    payments.remove(database);

    Query purchase = *scopeOf(recordType(handler::purchases), caller, service_.now(), Access::Change);
    purchase.whereId(purchaseId);
    // kNoId tells the requester that no purchase was removed, be it out of reach or not there.
    return reply.insert(key::removed::purchaseId, purchase.remove(database) > 0 ? purchaseId : kNoId);
}

}  // namespace varnel::db
