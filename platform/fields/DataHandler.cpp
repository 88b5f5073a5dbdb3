/*
 * Reduces the convenience overloads to the virtual operations on messages: records are written out
 * as fields, and the error text comes from the reply or is passed on.
 */
#include "platform/fields/DataHandler.h"

#include "platform/message/Error.h"

namespace varnel {

Reference<DbObj> DataHandler::createObj(oz::message const& fields) const {
    Reference<DbObj> obj = createObj();
    obj->init(fields);
    return obj;
}

std::string DataHandler::addObj(oz::message const& fields) {
    oz::message reply;
    addObj(fields, reply);
    return oz::getError(reply);
}

void DataHandler::addObj(DbObj const* obj, oz::message& reply) {
    oz::message fields;
    obj->updateMsg(fields);
    // A stored record writes its id too, which must not travel as a field of the new one.
    fields.remove(key::id);
    addObj(fields, reply);
}

std::string DataHandler::addObj(DbObj* obj) {
    oz::message reply;
    addObj(obj, reply);
    // After an error the record keeps its id, so a new one stays new.
    if (!oz::isError(reply))
        obj->setId(reply.get(key::id, kNoId));
    return oz::getError(reply);
}

std::string DataHandler::setObj(std::uint32_t id, oz::message const& fields) {
    oz::message reply;
    setObj(id, fields, reply);
    return oz::getError(reply);
}

std::string DataHandler::setObjs(std::set<std::uint32_t> const& ids, DbObj const& obj, std::set<std::uint32_t>& done) {
    oz::message fields;
    obj.updateMsg(fields);
    fields.remove(key::id);
    return setObjs(ids, fields, done);
}

// Judges by `removed` alone; the error text is dropped.
bool DataHandler::removeObj(std::uint32_t id) {
    std::set<std::uint32_t> removed;
    removeObjs({id}, removed);
    return removed.contains(id);
}

}  // namespace varnel
