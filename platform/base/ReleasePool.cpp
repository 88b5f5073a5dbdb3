/*
 * Stacks the open pools of a thread, with new objects going to the innermost one.
 */
#include "platform/base/ReleasePool.h"

#include <utility>

#include "platform/base/QelObject.h"

namespace varnel {
namespace {

thread_local ReleasePool* innermost = nullptr;

}  // namespace

ReleasePool::ReleasePool() : outer_(std::exchange(innermost, this)) {}

ReleasePool::~ReleasePool() {
    // Must come before the releases: objects let go here then pass to the outer pool or are
    // deleted, and `objects_` does not grow while it is walked.
    innermost = outer_;
    for (QelObject const* object : objects_)
        object->release();
}

bool ReleasePool::adopt(QelObject const* object) {
    if (!innermost)
        return false;
    innermost->objects_.push_back(object);
    return true;
}

}  // namespace varnel
