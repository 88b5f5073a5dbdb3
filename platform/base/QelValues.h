/*
 * Wraps plain values as counted objects, so that code which knows only `QelObject` can read them
 * through `toInt` and `toString`. The values are set at construction and have no setters.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/base/Reference.h"

// Plain values as objects, for lists, table cells and events.

namespace varnel {

// `toInt` is not overridden, so it gives the base's 0 even for a text such as "42".
class QelString : public QelObject {
public:
    explicit QelString(std::string text) : text_(std::move(text)) {}

    std::string_view getClass() const override { return "QelString"; }
    std::string toString() const override { return text_; }

private:
    std::string text_;
};

// Both readings come from the one number: 7 gives 7 and "7".
class QelInteger : public QelObject {
public:
    explicit QelInteger(std::uint32_t value) : value_(value) {}

    std::string_view getClass() const override { return "QelInteger"; }
    std::uint32_t toInt() const override { return value_; }
    std::string toString() const override { return std::to_string(value_); }

private:
    std::uint32_t value_;
};

/// A number that is shown as a text.
class QelIntStringPair : public QelObject {
public:
    // The two are stored independently; nothing checks that the text matches the number.
    QelIntStringPair(std::uint32_t value, std::string text) : value_(value), text_(std::move(text)) {}

    std::string_view getClass() const override { return "QelIntStringPair"; }
    std::uint32_t toInt() const override { return value_; }
    std::string toString() const override { return text_; }

private:
    std::uint32_t value_;
    std::string text_;
};

}  // namespace varnel
