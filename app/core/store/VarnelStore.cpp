#include "app/core/store/VarnelStore.h"

#include "app/core/session/VarnelApp.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/texts/I18N.h"
#include "platform/base/Trace.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/session/WebContainerServlet.h"

namespace varnel {
namespace {

oz::message send(oz::message const& request) {
    return VarnelStore::exchangeMessage(request, kRequestTimeoutMs);
}

oz::message firstOf(oz::message const& listReply) {
    auto const& records = listReply.get(key::objects);
    return records.empty() ? oz::message() : records.front();
}

}  // namespace

VarnelStore* VarnelStore::getActive() {
    VarnelApp* const app = VarnelApp::getActive();
    return app ? app->getStore() : nullptr;
}

oz::message VarnelStore::exchangeMessage(oz::message const& request, std::uint32_t timeoutMs) {
    Context* const context = WebContainerServlet::getContext();
    if (!context)
        return oz::errorMsg(error::noConnection, I18N::getText(Text::InternalError));
    return context->exchange(request, timeoutMs);
}

bool isOutcomeUnknown(oz::message const& reply) {
    return reply.get(key::errorCode) == error::timeout;
}

oz::message VarnelStore::sendWrite(oz::message const& request, std::uint32_t timeoutMs) {
    oz::message reply = exchangeMessage(request, timeoutMs);
    if (isOutcomeUnknown(reply))
        reply.insert(key::errorText, std::string(kOutcomeUnknown));
    return reply;
}

void VarnelStore::exchangeLater(oz::message const& request, std::uint32_t timeoutMs, Context::ReplyHandler onReply) {
    Context* const context = WebContainerServlet::getContext();
    if (!context)
        return onReply(oz::errorMsg(error::noConnection, I18N::getText(Text::InternalError)));
    context->exchangeLater(request, timeoutMs, std::move(onReply));
}

oz::message VarnelStore::newRequest(std::uint32_t handler, std::uint32_t command, bool allCustomers) const {
    oz::message request = base_;
    request.insert(key::destination, {kDatabaseService, handler}).insert(key::command, command);
    if (allCustomers)
        request.remove(key::customerId);
    return request;
}

oz::message VarnelStore::getObj(std::uint32_t handler, std::uint32_t id, bool allCustomers) const {
    oz::message reply = send(newRequest(handler, command::get, allCustomers).insert(key::id, id));
    if (!allCustomers && reply.get(key::errorCode) == error::unknownId)
        tdout("WARNING: getObj[{}, {}] returned UNKNOWN_ID. Should we use allCustomers = true?", handler, id);
    return reply;
}

oz::message VarnelStore::getAll(std::uint32_t handler, std::uint32_t cursor, std::uint32_t count,
                                TableFilter const* filter, std::vector<std::uint32_t> const* ordering,
                                bool allCustomers) const {
    oz::message request = newRequest(handler, command::list, allCustomers);
    if (cursor != kNoId)
        request.insert(key::position, cursor);
    if (count != 0 && count != kNoId)
        request.insert(key::count, count);
    if (filter)
        filter->applyTo(request);
    if (ordering)
        request.insert(key::ordering, *ordering);
    return send(request);
}

std::uint32_t VarnelStore::getObjCount(std::uint32_t handler, TableFilter const* first, TableFilter const* second,
                                       bool allCustomers) const {
    oz::message request = newRequest(handler, command::list, allCustomers);
    request.insert(key::countOnly, true).insert(key::count, 0);
    for (TableFilter const* const filter : {first, second}) {
        if (filter)
            filter->applyTo(request);
    }
    return send(request).get(key::count);
}

oz::message VarnelStore::getFirstObj(std::uint32_t handler, bool allCustomers) const {
    return firstOf(getAll(handler, kNoId, 1, nullptr, nullptr, allCustomers));
}

oz::message VarnelStore::getObjHaving(std::uint32_t handler, TableFilter const* filter) const {
    return firstOf(getAll(handler, kNoId, 1, filter));
}

oz::message VarnelStore::getObjHaving(std::uint32_t handler, oz::string_id field, std::string const& value) const {
    return getObjHaving(handler, makeRef<VarnelTableFilter>(field, value));
}

oz::message VarnelStore::getObjHaving(std::uint32_t handler, oz::u32_id field, std::uint32_t value) const {
    return getObjHaving(handler, makeRef<VarnelTableFilter>(field, value));
}

oz::message VarnelStore::getObjHaving(std::uint32_t handler, oz::be32_id field, std::uint32_t value) const {
    return getObjHaving(handler, makeRef<VarnelTableFilter>(field, value));
}

oz::message VarnelStore::setOrAddObj(std::uint32_t handler, std::uint32_t id, oz::message const& fields) const {
    oz::message request = base_;
    request.merge(fields);
    request.insert(key::destination, {kDatabaseService, handler});
    if (id == kNoId)
        request.insert(key::command, command::add).remove(key::id);
    else
        request.insert(key::command, fields.get(key::command, command::set)).insert(key::id, id);

    if (request.get(key::owner) == kNoId) {
        std::uint32_t const owner = base_.get(key::owner, kNoId);
        request.insert(key::owner, owner != kNoId ? owner : getCustID());
    }
    return sendWrite(request);
}

std::string VarnelStore::removeObj(std::uint32_t handler, std::uint32_t id) const {
    return oz::getError(sendWrite(newRequest(handler, command::remove).insert(key::id, id)));
}

std::string VarnelStore::removeObjs(std::uint32_t handler, std::set<std::uint32_t> const& ids,
                                    std::set<std::uint32_t>& removed) const {
    if (ids.empty())
        return {};
    removed.clear();

    oz::message const reply =
        sendWrite(newRequest(handler, command::removeList).insert(key::removeIds, std::vector(ids.begin(), ids.end())));
    if (oz::isError(reply))
        return oz::getError(reply);

    removed = ids;
    auto const& failures = reply.get(key::removeFailures);
    for (oz::message const& failure : failures)
        removed.erase(failure.get(key::id));
    if (failures.empty())
        return {};
    return oz::isError(failures.front()) ? oz::getError(failures.front()) : I18N::getText(Text::FailedToRemove);
}

std::uint32_t VarnelStore::removeObjsHaving(std::uint32_t handler, TableFilter const* filter,
                                            std::string* error) const {
    if (!filter)
        return 0;

    oz::message request = newRequest(handler, command::removeMatching);
    filter->applyTo(request);
    oz::message const reply = sendWrite(request);
    if (!oz::isError(reply))
        return reply.get(key::count);
    if (error)
        *error = oz::getError(reply);
    return kNoId;
}

std::string VarnelStore::removeAll(std::uint32_t handler) const {
    return oz::getError(sendWrite(newRequest(handler, command::removeMatching)));
}

oz::message VarnelStore::sendCmd(std::uint32_t handler, std::uint32_t id, std::uint32_t command,
                                 oz::message const& parameters, std::uint32_t timeoutMs) const {
    oz::message request = newRequest(handler, command);
    if (id != kNoId)
        request.insert(key::id, id);
    request.merge(parameters);
    bool const isRead = command == command::list || command == command::status;
    return isRead ? exchangeMessage(request, timeoutMs) : sendWrite(request, timeoutMs);
}

oz::message VarnelStore::cmdGet(std::uint32_t handler, std::uint32_t timeoutMs) const {
    return sendCmd(handler, kNoId, command::status, {}, timeoutMs);
}

}  // namespace varnel
