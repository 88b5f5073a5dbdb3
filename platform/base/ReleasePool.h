#pragma once

#include <vector>

namespace varnel {

class QelObject;

/// While a pool is open on this thread, an object whose last reference goes stays alive until the pool closes.
/// That is what lets a click destroy the very button, page or controller that is handling it.
class ReleasePool {
public:
    ReleasePool();
    ~ReleasePool();
    ReleasePool(ReleasePool const&) = delete;
    ReleasePool& operator=(ReleasePool const&) = delete;

private:
    friend class QelObject;

    /// Takes over the object's last reference; false when no pool is open.
    static bool adopt(QelObject const* object);

    ReleasePool* outer_;
    std::vector<QelObject const*> objects_;
};

}  // namespace varnel
