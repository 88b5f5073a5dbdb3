#include "platform/base/ObjWatch.h"

#include <algorithm>

#include "platform/base/QelObject.h"

namespace varnel {

void ObjWatch::reg(QelObject const* object, std::string_view name) {
    object->watched_ = true;
    objects_[object] = name;
}

std::vector<std::string> ObjWatch::names() const {
    std::vector<std::string> names;
    names.reserve(objects_.size());
    for (auto const& [object, name] : objects_)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

ObjWatch& getPellam() {
    // Never destroyed: watched objects with static lifetime leave it during exit.
    static auto* const watch = new ObjWatch;
    return *watch;
}

}  // namespace varnel
