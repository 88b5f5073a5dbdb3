/*
 * Answers the record commands that clients send, for each record type in recordTypes(). Reads turn
 * the caller's scope into a Query, narrow it by the request and pass it to read(), which commits
 * pending work, tries a narrow query at once and gives other work to a reader thread. Changes come
 * from a table of functions and run within a transaction on the type's store, through an Editor
 * made for the caller. In both ways the answer goes out through the request's own reply.
 */
#include "platform/dbservice/records/RecordCommands.h"

#include <chrono>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/RouterCounters.h"
#include "platform/dbservice/records/Editor.h"
#include "platform/dbservice/rights/Logins.h"
#include "platform/dbservice/rights/Scope.h"

namespace varnel::db {
namespace {

/// How long a read may keep the service's thread before it starts again on a reader's.
constexpr std::chrono::milliseconds kQuickReadTime{2};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Only `set` and `remove` take the record from r.id(); the others find what they need
// in the body.
constexpr std::pair<std::uint32_t, Answer (*)(Editor&, Request const&)> kEdits[] = {
    {command::add, [](Editor& editor, Request const& r) { return editor.add(r.body); }},
    {command::set, [](Editor& editor, Request const& r) { return toAnswer(editor.set(r.id(), r.body)); }},
    {command::remove, [](Editor& editor, Request const& r) { return toAnswer(editor.remove(r.id())); }},
    {command::removeList,
     [](Editor& editor, Request const& r) { return editor.removeEach(r.body.get(key::removeIds)); }},
    {command::removeMatching, [](Editor& editor, Request const& r) { return editor.removeMatching(r.body); }},
};

// The argument is worked out before this body runs, so hasFailed() already covers the statements
// behind the answer. A failure replaces the answer whole, so a page that broke off halfway is not
// sent as if it were complete.
Answer orFailure(Answer answer, Database& database) {
    return database.hasFailed() ? Answer(database.takeFailure()) : std::move(answer);
}

}  // namespace

// The handlers keep `this` and the address of a type. The types are in a static array, so their
// addresses stay valid; this object has to outlive the handlers.
RecordCommands::RecordCommands(Service& service, Logins& logins, RouterCounters& counters)
    : service_(service), logins_(logins), counters_(counters) {
    for (RecordType const& type : recordTypes()) {
        service.on(type.handler, command::get, [this, &type](Request const& request) { get(type, request); });
        service.on(type.handler, command::list, [this, &type](Request const& request) { list(type, request); });
        for (auto const& [number, answer] : kEdits) {
            // The init-capture copies the function pointer, so the handler does not depend on the
            // loop's variable.
            service.on(type.handler, number,
                       [this, &type, answer = answer](Request const& request) { edit(type, request, answer); });
        }
    }
}

// The id is added to the caller's scope, so a record outside that scope gets the same unknownId
// answer as one that does not exist.
void RecordCommands::get(RecordType const& type, Request const& request) {
    Result<Query> query = scopeOf(type, request.caller, service_.now());
    if (!query.ok())
        return request.reply(query.status());
    query->whereId(request.id());
    read(request, std::move(*query), [](Query const& one, Database& database) {
        auto record = one.first(database);
        return record ? Answer(std::move(*record)) : Answer(one.type().unknownId());
    });
}

void RecordCommands::list(RecordType const& type, Request const& request) {
    Result<Query> query = scopeOf(type, request.caller, service_.now());
    // Each step runs only if the one before it succeeded, because there is no query to use without
    // a scope. The first error is the one replied.
    Status status = query.ok() ? query->filterBy(request.body) : query.status();
    if (status.ok())
        status = query->orderBy(request.body.get(key::ordering));
    if (!status.ok())
        return request.reply(status);

    // The ordering has been checked by now, so a bad one fails a count too, although counting has
    // no use for it.
    if (request.body.get(key::countOnly)) {
        return read(request, std::move(*query), [](Query const& all, Database& database) -> Answer {
            return oz::message().insert(key::count, all.count(database));
        });
    }
    // Copied out here because the lambda may run later on another thread. With position kNoId and
    // count 0, for example, it asks for page(database, 0, kNoId).
    std::uint32_t const position = request.body.get(key::position);
    std::uint32_t const wanted = request.body.get(key::count);
    read(request, std::move(*query), [=](Query const& all, Database& database) -> Answer {
        return all.page(database, position == kNoId ? 0 : position, wanted == 0 ? kNoId : wanted);
    });
}

// `answer` may run twice, first here and then on a reader, so it must change nothing that a second
// run relies on.
void RecordCommands::read(Request const& request, Query query, Read answer) {
    // This comes before the commit, so that what it stores is covered by it.
    if (query.type().handler == handler::routers)
        counters_.store();
    // A reply shows what has happened so far, and nothing that could still be lost.
    service_.commit();

    // Handing a read to another thread and back takes longer than most narrow ones do.
    Store& store = service_.storeOf(query.type());
    if (query.isNarrow()) {
        Database& database = store.database();
        auto const deadline = std::chrono::steady_clock::now() + kQuickReadTime;
        database.interruptWhen([deadline] { return std::chrono::steady_clock::now() > deadline; });
        Answer quick = orFailure(answer(query, database), database);
        // Must be cleared before anything else uses this database: the deadline stays in the past
        // and would interrupt later statements as well.
        database.interruptWhen({});
        if (quick.status().code != error::timeout)
            return request.reply(std::move(quick));
    }

    // Only a timeout or a query that is not narrow gets here; another failure has been replied
    // already. The flag is copied because it is looked at later, and a request without one never
    // counts as abandoned.
    service_.readers().run(
        store.path(), [flag = request.isAbandoned] { return flag && *flag; },
        [this, reply = request.reply, query = std::move(query), answer = std::move(answer)](Database& database) {
            // The init-capture runs the query while the lambda is being made, on the reader's
            // thread with the reader's database. Only the finished result goes to the service,
            // where the reply is sent.
            service_.post(
                [reply, result = orFailure(answer(query, database), database)]() mutable { reply(std::move(result)); });
        });
}

// `perform` takes its request as a parameter and keeps no reference to the original, so the
// request that is stored can differ from the one that came in.
void RecordCommands::edit(RecordType const& type, Request const& request, Edit answer) {
    auto const perform = [this, &type, answer](Request const& ready) {
        service_.transact(service_.storeOf(type), ready, [&] {
            Editor editor(service_, type, ready.caller);
            return answer(editor, ready);
        });
    };
    // A customer's password is stored as a hash, so `perform` is passed on to run with the request
    // that the hashing step supplies.
    if (type.handler == handler::customers)
        logins_.withPasswordHashed(request, perform);
    else
        perform(request);
}

}  // namespace varnel::db
