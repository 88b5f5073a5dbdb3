/*
 * Carries out reads and writes for one type of record and tells the listeners what changed. Each
 * call finds its store, sends the request, has the reply checked for an unknown outcome, and then
 * announces the change at once or leaves its id in the open transaction. Writes whose outcome is
 * unknown put their handler in a set shared by the whole process; settleLateOutcomes() empties it
 * and has the listeners read again. dependOn() links handlers, so that a change in one reaches the
 * listeners of another.
 */
#include "app/core/handlers/VarnelHandler.h"

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Trace.h"

namespace varnel {
namespace {

// The result is still null when no session is active, so callers test it before use.
VarnelStore const* orActive(VarnelStore const* store) {
    return store ? store : VarnelStore::getActive();
}

oz::message storageNotFound() {
    return oz::errorMsg(error::failed, "internal error: data storage not found");
}

/// The handlers are singletons, which live as long as the process.
std::set<VarnelHandler*>& unsettled() {
    // A set, so a handler with several unanswered writes is settled once.
    static std::set<VarnelHandler*> handlers;
    return handlers;
}

}  // namespace

// Gathers ids instead of records. A record that is written twice before the commit is announced
// once, and its listeners get the id but not the new fields.
struct VarnelHandler::Transaction : QelObject {
    std::string_view getClass() const override { return "Transaction"; }

    std::set<std::uint32_t> added;
    std::set<std::uint32_t> changed;
    std::set<std::uint32_t> removed;
};

VarnelHandler::VarnelHandler() : ObjChangeListenerSupport(this) {}
VarnelHandler::~VarnelHandler() = default;

oz::message VarnelHandler::noStore() {
    return oz::errorMsg(error::failed, I18N::getText(Text::InternalError));
}

// Null stands for a missing store as well as for an error reply; a caller cannot tell the two
// apart.
Reference<DbObj> VarnelHandler::getObj(std::uint32_t id, bool allCustomers, VarnelStore const* store) const {
    store = orActive(store);
    if (!store) {
        tdout("getObj - no store");
        return nullptr;
    }
    oz::message const reply = store->getObj(getID(), id, allCustomers);
    return oz::isError(reply) ? nullptr : createObj(reply);
}

Reference<DbObj> VarnelHandler::getFirstObj(bool allCustomers) const {
    VarnelStore const* const store = VarnelStore::getActive();
    return store ? createObj(store->getFirstObj(getID(), allCustomers)) : nullptr;
}

// Created on first use and kept by the session under this handler's id. VarnelApp::forgetLogin()
// drops it, so the pointer must not be kept across a logout.
DbObj* VarnelHandler::getDummy() const {
    VarnelApp* const app = VarnelApp::getActive();
    if (!app)
        return nullptr;
    if (!app->getDummyObj(getID()))
        app->setDummyObj(getID(), createObj());
    return app->getDummyObj(getID());
}

std::uint32_t VarnelHandler::getObjCount(TableFilter const* first, TableFilter const* second, bool allCustomers) const {
    VarnelStore const* const store = VarnelStore::getActive();
    return store ? store->getObjCount(getID(), first, second, allCustomers) : 0;
}

// Fetches page after page until a reply names no further position or the wanted number is reached.
// With a count of 100, a first reply of 60 records and a position leads to a second request for 40
// from that position.
template <typename Fetch>
void VarnelHandler::readPages(DbObjList& out, std::uint32_t from, std::uint32_t count, std::string* error,
                              Fetch fetch) const {
    // Both 0 and kNoId ask for everything. The count is then passed on unchanged with each
    // request.
    bool const limited = count != 0 && count != kNoId;
    for (;;) {
        oz::message const reply = fetch(from, count);
        // Without an error string the failure passes silently. On success the string is left as it
        // was, so the caller has to start with an empty one.
        if (error && oz::isError(reply))
            *error = oz::getError(reply);

        auto const& records = reply.get(key::objects);
        for (oz::message const& record : records)
            out.push_back(createObj(record));
        // Leaving as soon as the count is covered also keeps the unsigned subtraction below from
        // wrapping when a reply brings more records than asked for.
        if (!reply.has(key::position) || (limited && records.size() >= count))
            return;

        from = reply.get(key::position);
        if (limited)
            count -= static_cast<std::uint32_t>(records.size());
    }
}

void VarnelHandler::getAll(DbObjList& out, std::uint32_t from, std::uint32_t count, TableFilter const* filter,
                           std::vector<std::uint32_t> const* ordering, std::string* error) const {
    getAll(out, from, count, filter, ordering, error, nullptr);
}

void VarnelHandler::getAll(DbObjList& out, std::uint32_t from, std::uint32_t count, TableFilter const* filter,
                           std::vector<std::uint32_t> const* ordering, std::string* error,
                           VarnelStore const* store) const {
    // Chosen once, before the first page, so that all pages come from the same store.
    store = orActive(store);
    readPages(out, from, count, error, [&](std::uint32_t position, std::uint32_t wanted) {
        return store ? store->getAll(getID(), position, wanted, filter, ordering) : storageNotFound();
    });
}

void VarnelHandler::getAllForAllCustomers(DbObjList& out, std::string* error) const {
    tdout("VarnelHandler::getAllForAllCustomers()");
    VarnelStore const* const store = VarnelStore::getActive();
    readPages(out, kNoId, kNoId, error, [&](std::uint32_t position, std::uint32_t wanted) {
        return store ? store->getAll(getID(), position, wanted, nullptr, nullptr, true) : storageNotFound();
    });
}

void VarnelHandler::addObj(oz::message const& fields, oz::message& reply) {
    tdout("VarnelHandler::addObj()");
    VarnelStore const* const store = VarnelStore::getActive();
    reply = store ? store->addObj(getID(), fields) : noStore();
    // Comes before the return, so that a write of unknown outcome is noted even if the reply is an
    // error or nobody listens.
    checkOutcome(reply);
    if (oz::isError(reply) || !hasObjChangeListeners())
        return;

    if (transaction_)
        transaction_->added.insert(reply.get(key::id, kNoId));
    else
        fireObjAdded(reply);
}

void VarnelHandler::setObj(std::uint32_t id, oz::message const& fields, oz::message& reply) {
    setObj(id, fields, reply, nullptr);
}

// Outside a transaction the record is read back, so that listeners get its stored state and not
// just the fields written here. If that read fails, they still hear the id. A null store cannot
// reach the read, because noStore() is an error reply and returns first.
void VarnelHandler::setObj(std::uint32_t id, oz::message const& fields, oz::message& reply, VarnelStore const* store) {
    tdout("VarnelHandler::setObj()");
    store = orActive(store);
    reply = store ? store->setObj(getID(), id, fields) : noStore();
    checkOutcome(reply);
    if (oz::isError(reply) || !hasObjChangeListeners())
        return;

    if (transaction_)
        transaction_->changed.insert(id);
    else if (oz::message const record = store->getObj(getID(), id, true); !oz::isError(record))
        fireObjChanged(record);
    else
        fireObjsChanged({id});
}

std::string VarnelHandler::setObj(DbObj const* obj, VarnelStore const* store) {
    oz::message fields;
    obj->updateMsg(fields);
    oz::message reply;
    setObj(obj->getId(), fields, reply, store);
    return oz::getError(reply);
}

// Goes on after a failure and reports the first error. If 4 fails among the ids 3, 4 and 5, `done`
// holds 3 and 5. The transaction turns the single writes into one announcement.
std::string VarnelHandler::setObjs(std::set<std::uint32_t> const& ids, oz::message const& fields,
                                   std::set<std::uint32_t>& done) {
    done.clear();
    std::string firstError;
    startTransaction();
    for (std::uint32_t const id : ids) {
        std::string error = setObj(id, fields);
        if (error.empty())
            done.insert(id);
        else if (firstError.empty())
            firstError = std::move(error);
    }
    commitTransaction();
    return firstError;
}

std::string VarnelHandler::removeObjs(std::set<std::uint32_t> const& ids, std::set<std::uint32_t>& removed) {
    if (ids.empty())
        return {};
    tdout("{}::cmdRemoveObjs()", getClass());
    removed.clear();
    VarnelStore const* const store = VarnelStore::getActive();
    if (!store)
        return oz::getError(noStore());

    // An error does not mean that nothing was removed: the ids in `removed` are announced whether
    // or not the store also reports an error.
    std::string error = store->removeObjs(getID(), ids, removed);
    checkOutcome(error);
    // An empty set must not be announced, since listeners take a removal without ids to mean that
    // all records are affected.
    if (transaction_)
        transaction_->removed.insert(removed.begin(), removed.end());
    else if (!removed.empty())
        fireObjsRemoved(removed);
    return error;
}

// Announced at once even while a transaction is open, because a transaction holds ids and has no
// way to express all of them.
std::string VarnelHandler::removeAllObjs() {
    VarnelStore const* const store = VarnelStore::getActive();
    std::string error = store ? store->removeAll(getID()) : oz::getError(noStore());
    checkOutcome(error);
    if (error.empty())
        fireObjsRemoved({});
    return error;
}

// Announces nothing, since it cannot know what a command changes. The caller does that from the
// reply, as UserProfileHandler::removeUpAndFriends() does.
oz::message VarnelHandler::sendCmd(std::uint32_t id, std::uint32_t command, oz::message const& parameters,
                                   std::uint32_t timeoutMs) const {
    VarnelStore const* const store = VarnelStore::getActive();
    if (!store)
        return noStore();
    oz::message reply = store->sendCmd(getID(), id, command, parameters, timeoutMs);
    checkOutcome(reply);
    return reply;
}

// A second start keeps the open transaction, and the first commit closes it for both. A caller
// with a transaction open therefore finds it closed after setObjs().
void VarnelHandler::startTransaction() {
    if (transaction_)
        return;
    transaction_ = makeRef<Transaction>();
    getPellam().reg(transaction_, fmt::format("{} Transaction", getClass()));
}

void VarnelHandler::commitTransaction() {
    // Closed first, so that what a listener writes in turn is announced too.
    Reference<Transaction> const done = std::exchange(transaction_, nullptr);
    // A commit without a start is harmless.
    if (!done)
        return;
    // Empty sets are skipped, above all for removals, where no ids would mean all records.
    if (!done->added.empty())
        fireObjsAdded(done->added);
    if (!done->changed.empty())
        fireObjsChanged(done->changed);
    if (!done->removed.empty())
        fireObjsRemoved(done->removed);
}

void VarnelHandler::checkOutcome(std::string_view reason) const {
    // Its listeners are told later, which changes nothing that a command reads.
    if (isOutcomeUnknown(reason))
        unsettled().insert(const_cast<VarnelHandler*>(this));
}

// Passes on to the overload for strings, so that one place alone adds to the set.
void VarnelHandler::checkOutcome(oz::message const& reply) const {
    checkOutcome(isOutcomeUnknown(reply) ? kOutcomeUnknown : std::string_view());
}

bool VarnelHandler::hasLateOutcomes() {
    return !unsettled().empty();
}

void VarnelHandler::settleLateOutcomes() {
    tdout("VarnelHandler::settleLateOutcomes()");
    // The set is emptied before the first listener runs. A listener may read or write and so note
    // a handler again; that entry waits for the next round and does not disturb this loop.
    for (VarnelHandler* const handler : std::exchange(unsettled(), {}))
        handler->fireObjsRemoved({});
}

void VarnelHandler::dependOn(VarnelHandler& other) {
    // The forwarder serves every session, so it must not belong to the one that happens to be active.
    Application::Scope const noSession(nullptr);
    // Removing the forwarder first lets initDependencies() run again without registering it twice,
    // which would announce each change twice.
    other.removeObjChangeListener(&forwarder_);
    other.addObjChangeListener(&forwarder_);
}

// A change to a customer may alter what its dependent records show, so their listeners hear of it
// too.
void CustDepHandler::initDependencies() {
    dependOn(*CustomerHandler::getSingleton());
}

}  // namespace varnel
