#include "app/core/events/ObjChangeEvent.h"

#include "platform/message/Protocol.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {

oz::message const nullMsg;

ObjChangeEvent::ObjChangeEvent(QelObject* handler, std::set<std::uint32_t> recordIds)
    : ids(std::move(recordIds)), origin(Application::getActive()) {
    source = handler;
}

ObjChangeEvent::ObjChangeEvent(QelObject* handler, oz::message const& record)
    : ObjChangeEvent(handler, std::set{record.get(key::id, kNoId)}) {
    message = &record;
}

bool ObjChangeEvent::isOwn() const {
    return origin && origin == Application::getActive();
}

}  // namespace varnel
