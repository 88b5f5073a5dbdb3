/*
 * Moves a record to and from messages: each field copies its own value, the id is handled here.
 */
#include "platform/fields/DbObj.h"

#include "platform/fields/KorFieldConfig.h"

namespace varnel {

void DbObj::init(oz::message const& message) {
    id_ = message.get(key::id, id_);
    for (auto const& field : getFields()->getFields())
        field->getValueFromMsg(*this, message);
}

void DbObj::updateMsg(oz::message& message) const {
    for (auto const& field : getFields()->getFields())
        field->updateMsg(*this, message);
    // A new record leaves the message's id untouched.
    if (!isNew())
        message.insert(key::id, id_);
}

void DbObj::clearFields() const {
    getFields()->clear();
}

}  // namespace varnel
