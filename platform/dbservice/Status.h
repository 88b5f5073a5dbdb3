#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace varnel::db {

/// Success, or a code from `varnel::error` with a text that tells a person what to change.
struct [[nodiscard]] Status {
    std::uint32_t code = 0;
    std::string text;

    bool ok() const { return code == 0; }
};

/// A value, or the failure that stands in its place.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : status_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    Status const& status() const { return status_; }

    T& operator*() { return *value_; }
    T const& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    T const* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace varnel::db
