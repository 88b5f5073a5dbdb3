/*
 * Ends the life of counted objects, either at once or through an open release pool.
 */
#include "platform/base/QelObject.h"

#include "platform/base/ObjWatch.h"
#include "platform/base/ReleasePool.h"

namespace varnel {

QelObject::~QelObject() {
    if (watched_)
        getPellam().unreg(this);
}

void QelObject::release() const {
    if (references_ > 1) {
        --references_;
        return;
    }
    // The count stays at 1, which the pool gives up later.
    if (ReleasePool::adopt(this))
        return;
    // Weak references must read as null before the destructors run.
    lifetime_.reset();
    delete this;
}

std::weak_ptr<void> QelObject::lifetime() const {
    if (!lifetime_)
        lifetime_ = std::make_shared<char>();
    return lifetime_;
}

}  // namespace varnel
