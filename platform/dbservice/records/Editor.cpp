/*
 * Adds, sets and removes records of one type on behalf of one caller. A single change is first
 * reduced to the values that really differ; then write checks rights and values, lets prepare
 * complete it, stores it and runs followUp. Set and remove begin by finding the record among those
 * the caller may change, and end there without it. Bulk removals go through remove id by id,
 * except that removeMatching deletes logs and sessions in one query.
 */
#include "platform/dbservice/records/Editor.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/records/Consequences.h"
#include "platform/dbservice/rights/Rights.h"
#include "platform/dbservice/rights/Scope.h"
#include "platform/message/RecordKeys.h"

namespace varnel::db {

Editor::Editor(Service& service, RecordType const& type, Caller const& caller)
    : service_(service), type_(type), caller_(caller), database_(service.storeOf(type).database()) {}

Answer Editor::add(oz::message const& fields) {
    if (Status refusal = caller_.requireLevel(level::readOnly); !refusal.ok())
        return refusal;

    Change change{Change::Kind::Add, type_, caller_, kNoId, {}, newValues(fields, {})};
    // newValues drops an owner of kNoId, so a request that gives it gets the caller's customer,
    // like one that names no owner.
    if (type_.field(key::owner.key()) && !change.values.has(key::owner))
        change.values.insert(key::owner, caller_.customerId);
    if (Status refusal = write(change); !refusal.ok())
        return refusal;
    return oz::message().insert(key::id, change.id);
}

Status Editor::set(std::uint32_t id, oz::message const& fields) {
    Result<oz::message> const before = findToChange(database_, type_, caller_, service_.now(), id);
    if (!before.ok())
        return before.status();
    Change change{Change::Kind::Set, type_, caller_, id, *before, newValues(fields, *before)};
    return write(change);
}

Status Editor::remove(std::uint32_t id) {
    Result<oz::message> const before = findToChange(database_, type_, caller_, service_.now(), id);
    if (!before.ok())
        return before.status();
    Change change{Change::Kind::Remove, type_, caller_, id, *before, {}};
    return write(change);
}

Answer Editor::removeEach(std::vector<std::uint32_t> const& ids) {
    if (Status refusal = caller_.requireLevel(type_.levelToRemove); !refusal.ok())
        return refusal;

    oz::message reply;
    // One refusal does not stop the rest: of 3, 4 and 5 with 4 refused, 3 and 5 go and the reply
    // lists 4. A failed or busy status ends the loop and replaces the reply.
    for (std::uint32_t const id : ids) {
        Status const status = remove(id);
        if (!status.ok())
            reply[key::removeFailures].push_back(oz::errorMsg(status.code, status.text).insert(key::id, id));
        if (status.code == error::failed || status.code == error::busy)
            return status;
    }
    return reply;
}

Answer Editor::removeMatching(oz::message const& request) {
    if (Status refusal = caller_.requireLevel(type_.levelToRemove); !refusal.ok())
        return refusal;
    Query query = *scopeOf(type_, caller_, service_.now(), Access::Change);
    if (Status refusal = query.filterBy(request); !refusal.ok())
        return refusal;

    // These two run into millions, and their removal has no consequences.
    if (type_.handler == handler::logs || type_.handler == handler::sessions)
        return oz::message().insert(key::count, query.remove(database_));

    // The newest go first, as a sub-customer must before its parent.
    std::vector<std::uint32_t> ids = query.ids(database_);
    std::ranges::sort(ids, std::greater());
    // Unlike removeEach, this stops at the first refusal and returns it, so a count is given only
    // when every id was removed.
    for (std::uint32_t const id : ids) {
        if (Status refusal = remove(id); !refusal.ok())
            return refusal;
    }
    return oz::message().insert(key::count, static_cast<std::uint32_t>(ids.size()));
}

oz::message Editor::newValues(oz::message const& fields, oz::message const& before) const {
    oz::message values;
    // Walking the type's fields leaves out keys that the type does not have. Values equal to the
    // old ones go too, so a client may send a whole record back and only real changes are checked
    // and have consequences.
    for (Field const& field : type_.fields) {
        auto const* const value = fields.find(field.key);
        auto const* const old = before.find(field.key);
        if (!value || field.use == Field::Use::Computed || (old && *old == *value))
            continue;
        // A secret sent as the mask counts as unchanged and must not overwrite the stored one.
        bool const isMask = field.use == Field::Use::Secret && fields.get(oz::string_id(field.key)) == kSecretMask;
        bool const isNoOwner = field.key == key::owner.key() && fields.get(key::owner) == kNoId;
        if (!isMask && !isNoOwner)
            values.set({field.key, *value});
    }
    return values;
}

Status Editor::write(Change& change) {
    if (Status refusal = checkRights(change); !refusal.ok())
        return refusal;
    if (Status refusal = checkValues(change); !refusal.ok())
        return refusal;
    // After the checks, because prepare can disconnect a user, which a refused removal must not
    // do. The values it fills in do not pass through checkValues.
    if (Status refusal = prepare(service_, change); !refusal.ok())
        return refusal;

    switch (change.kind) {
    case Change::Kind::Add: change.id = type_.insert(database_, change.values); break;
    case Change::Kind::Set: type_.update(database_, change.id, change.values); break;
    case Change::Kind::Remove: type_.remove(database_, change.id); break;
    }
    if (database_.hasFailed())
        return explainConflict();

    // Before followUp, whose work should not rest on the catalog as it was before the change.
    if (type_.isInCatalog)
        service_.invalidateCatalog();
    followUp(service_, change);
    return {};
}

Status Editor::checkValues(Change const& change) const {
    bool const isNew = change.kind == Change::Kind::Add;
    for (Field const& field : type_.fields) {
        // An add checks every field, so a missing one reaches validate as well; a set checks those
        // that change, and a remove none.
        if (!isNew && !change.values.find(field.key))
            continue;
        if (!isNew && field.use == Field::Use::Fixed)
            return {error::invalidRequest, fmt::format("a {} stays with the user and profile it has", type_.name)};
        Status status = field.validate(change.values);
        if (status.ok() && field.target != 0)
            status = checkReference(field, change.values.get(oz::u32_id(field.key), kNoId));
        if (!status.ok())
            return status;
    }
    return {};
}

Status Editor::checkReference(Field const& field, std::uint32_t id) const {
    if (field.key == key::owner.key()) {
        // An owner in reach for changes is accepted; the steps after this only choose the refusal.
        // One that the caller cannot even see is answered as an unknown id.
        if (std::ranges::count(ownersInReach(type_, caller_, Access::Change), id) > 0)
            return {};
        if (id == caller_.customerId)
            return {error::notPermitted,
                    fmt::format("this account may not own a {}; choose another owner", type_.name)};
        if (std::ranges::count(ownersInReach(type_, caller_), id) > 0)
            return {error::notPermitted,
                    fmt::format("a {} can be given only to you or a customer below you", type_.name)};
        return recordType(handler::customers).unknownId();
    }
    if (id == kNoId)
        return {};
    RecordType const& target = recordType(field.target);
    // Adding a part alters the record it belongs to, so the caller must be able to change that
    // one; for other references, seeing the target is enough.
    if (field.isPartOf)
        return findToChange(database_, target, caller_, service_.now(), id).status();
    return findInScope(database_, target, caller_, service_.now(), id).status();
}

Status Editor::explainConflict() {
    // Other codes, and inUse for a type without a text of its own, keep the database's words.
    Status failure = database_.takeFailure();
    if (failure.code == error::alreadyExists)
        failure.text = fmt::format("a {} with this {} already exists", type_.name, type_.uniqueBy);
    else if (failure.code == error::inUse && !type_.inUseText.empty())
        failure.text = type_.inUseText;
    return failure;
}

}  // namespace varnel::db
