#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Reference.h"

namespace varnel {

class DbObj;
class KorField;
class TableFilter;

/// A way to compare a field in a search; `toString()` is its name in the list of operators.
class Matcher : public QelObject {
public:
    Matcher(std::string name, std::uint32_t comparison) : name_(std::move(name)), comparison_(comparison) {}

    std::string_view getClass() const override { return "Matcher"; }
    std::string toString() const override { return name_; }
    /// One of `varnel::op`.
    std::uint32_t getComparison() const { return comparison_; }

    /// Adds the condition that compares the field with the value that it has in `record`. A pattern that was left
    /// empty adds none.
    void applyTo(TableFilter& filter, KorField const& field, DbObj const& record, bool negate) const;

private:
    std::string name_;
    std::uint32_t comparison_;
};

class EqualMatcher : public Matcher {
public:
    EqualMatcher();

    std::string_view getClass() const override { return "EqualMatcher"; }
};

using Matchers = std::vector<Reference<Matcher>>;

/// Equal: for choices and flags.
Matchers equalityMatchers();
/// Equal, greater and less: for numbers, times and byte counts.
Matchers orderMatchers();
/// Contains and equal.
Matchers textMatchers();

}  // namespace varnel
