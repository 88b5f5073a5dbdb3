#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/base/QelObject.h"

namespace varnel {

/// A counting handle on a `QelObject`; dropping the last one deletes the object. It converts to and from `T*`, so a
/// function that only uses an object takes a pointer, and one that keeps it stores that pointer in a `Reference`.
template <typename T>
class Reference {
public:
    Reference() = default;
    Reference(std::nullptr_t) {}
    Reference(T* object) : object_(object) {
        if (object_)
            object_->retain();
    }
    Reference(Reference const& other) : Reference(other.object_) {}
    Reference(Reference&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    requires std::convertible_to<U*, T*> Reference(Reference<U> const& other) : Reference(other.get()) {}
    ~Reference() {
        if (object_)
            object_->release();
    }

    Reference& operator=(Reference other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

private:
    template <typename U, typename... Args>
    friend Reference<U> makeRef(Args&&... args);

    T* object_ = nullptr;
};

/// The one way to create a shared object.
template <typename T, typename... Args>
Reference<T> makeRef(Args&&... args) {
    Reference<T> reference;
    reference.object_ = new T(std::forward<Args>(args)...);
    return reference;
}

/// Narrows a reference whose real type the caller knows.
template <typename T, typename U>
Reference<T> refCast(Reference<U> const& reference) {
    return static_cast<T*>(reference.get());
}

/// Points at a `QelObject` without keeping it alive, and reads as null once it is gone.
template <typename T>
class WeakReference {
public:
    WeakReference() = default;
    WeakReference(T* object) : object_(object), lifetime_(object ? object->lifetime() : std::weak_ptr<void>()) {}

    T* get() const { return lifetime_.expired() ? nullptr : object_; }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> lifetime_;
};

}  // namespace varnel
