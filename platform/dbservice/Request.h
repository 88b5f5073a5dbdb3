#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/rights/Caller.h"
#include "platform/message/Error.h"
#include "platform/message/Message.h"

namespace varnel::db {

/// A reply, or the refusal that is sent in its place.
using Answer = Result<oz::message>;

/// Turns true, for any thread to see, once nobody waits for a reply any more.
using AbandonedFlag = std::shared_ptr<std::atomic<bool>>;

/// One request from the web process. A command that answers later keeps a copy.
struct Request {
    oz::message body;
    Caller caller;
    /// Call it once, on the service's thread.
    std::function<void(Answer)> reply;
    AbandonedFlag isAbandoned;

    std::uint32_t id() const { return body.get(key::id, kNoId); }
};

/// The empty reply, or the refusal.
inline Answer toAnswer(Status status) {
    return status.ok() ? Answer(oz::message()) : Answer(std::move(status));
}

}  // namespace varnel::db
