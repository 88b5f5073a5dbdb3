#include "app/core/handlers/NameValueObjHandler.h"

#include "app/core/store/VarnelTableFilter.h"
#include "platform/base/Trace.h"
#include "platform/base/ValueTexts.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

oz::message NameValueObjHandler::lookUp(std::string_view name) const {
    VarnelStore const* const store = VarnelStore::getActive();
    if (!store)
        return noStore();

    VarnelTableFilter const filter(key::nameValue::name, std::string(name));
    oz::message reply = store->getAll(getID(), kNoId, 1, &filter);
    if (oz::isError(reply))
        return reply;
    auto const& records = reply.get(key::objects);
    return records.empty() ? oz::message() : records.front();
}

bool NameValueObjHandler::getValue(std::string_view name, std::string& value) const {
    oz::message const record = lookUp(name);
    if (!record.has(key::nameValue::value))
        return false;
    value = record.get(key::nameValue::value);
    return true;
}

bool NameValueObjHandler::getValue(std::string_view name, std::uint32_t& value) const {
    std::string text;
    if (!getValue(name, text))
        return false;
    value = str2u(text).value_or(0);
    return true;
}

std::string NameValueObjHandler::getValue(std::string_view name) const {
    return lookUp(name).get(key::nameValue::value);
}

std::string NameValueObjHandler::saveValue(std::string_view name, std::string const& value) {
    oz::message const record = lookUp(name);
    if (oz::isError(record))
        return oz::getError(record);

    oz::message fields;
    fields.insert(key::nameValue::value, value);
    if (record.has(key::id)) {
        tdout("UPDATE name-value-obj[{}]", name);
        return setObj(record.get(key::id), fields);
    }
    tdout("no name-value-obj[{}] found, ADDING", name);
    return addObj(fields.insert(key::nameValue::name, std::string(name)));
}

std::string NameValueObjHandler::saveValue(std::string_view name, std::uint32_t value) {
    return saveValue(name, u2str(value));
}

}  // namespace varnel
