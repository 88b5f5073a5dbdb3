#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnel {

class QelObject;

/// The long-lived objects that exist right now, by name. An object leaves when it dies, so whatever is still listed
/// after its session has ended is a leak.
class ObjWatch {
public:
    void reg(QelObject const* object, std::string_view name);

    /// The names of all watched objects, sorted.
    std::vector<std::string> names() const;

private:
    friend class QelObject;

    void unreg(QelObject const* object) { objects_.erase(object); }

    std::unordered_map<QelObject const*, std::string> objects_;
};

/// The process's object watch.
ObjWatch& getPellam();

}  // namespace varnel
