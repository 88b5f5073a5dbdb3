#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnel {

/// Base of every object that is shared through `Reference<T>`. Not thread-safe: such objects stay on one thread.
///
/// An object is born holding its creator's reference, which `makeRef` takes over. A constructor may therefore hand
/// out `this`, and an object on the stack or inside another is never deleted by a `Reference` to it.
class QelObject {
public:
    QelObject() = default;
    /// A copy is a new object: it shares neither references nor its entry in the object watch.
    QelObject(QelObject const&) {}
    QelObject& operator=(QelObject const&) { return *this; }
    virtual ~QelObject();

    /// The class's own name, for traces and style sheets.
    virtual std::string_view getClass() const { return "QelObject"; }

    /// What the object stands for as an entry of a list or a cell of a table.
    virtual std::uint32_t toInt() const { return 0; }
    virtual std::string toString() const { return std::string(getClass()); }

    void retain() const { ++references_; }
    void release() const;

    /// Expires when the object dies. Use it through `WeakReference<T>`.
    std::weak_ptr<void> lifetime() const;

private:
    friend class ObjWatch;

    mutable std::uint32_t references_ = 1;
    mutable bool watched_ = false;
    mutable std::shared_ptr<void> lifetime_;
};

}  // namespace varnel
