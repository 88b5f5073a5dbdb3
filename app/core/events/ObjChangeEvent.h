#pragma once

#include <cstdint>
#include <set>

#include "platform/message/Message.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

class Application;

/// What an event that has only ids points at.
extern oz::message const nullMsg;

/// Records were added, changed or removed. The source is the handler where that happened.
struct ObjChangeEvent : ChangeEvent {
    ObjChangeEvent(QelObject* handler, std::set<std::uint32_t> recordIds);
    /// For the one record whose id the message holds. The message must outlive the event.
    ObjChangeEvent(QelObject* handler, oz::message const& record);

    bool hasMessage() const { return message != &nullMsg; }
    /// Whether the session of the listener that asks is the one that made the change.
    bool isOwn() const;

    /// After a change the record as it is now, after an addition the service's reply. It was read with the rights of
    /// the session that made the change, so the listeners of other sessions get `nullMsg`.
    oz::message const* message = &nullMsg;
    /// They may name records that the listener's session cannot reach. Empty when all records were removed.
    std::set<std::uint32_t> ids;
    /// The session that made the change, if one did.
    Application const* origin;
};

}  // namespace varnel
