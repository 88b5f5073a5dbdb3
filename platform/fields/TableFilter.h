#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Reference.h"
#include "platform/message/Message.h"

namespace varnel {

/// Conditions that a request carries, all of which must hold. Each compares one field with one value; the
/// comparisons are in `varnel::op`.
class TableFilter : public QelObject {
public:
    std::string_view getClass() const override { return "TableFilter"; }

    virtual void clear() = 0;

    virtual void add(oz::u32_id key, std::uint32_t value, std::uint32_t comparison) = 0;
    virtual void add(oz::be32_id key, std::uint32_t value, std::uint32_t comparison) = 0;
    virtual void add(oz::bool_id key, bool value, std::uint32_t comparison) = 0;
    virtual void add(oz::u64_id key, std::uint64_t value, std::uint32_t comparison) = 0;
    virtual void add(oz::string_id key, std::string const& value, std::uint32_t comparison) = 0;

    /// Appends the conditions to those that the request already has.
    virtual void applyTo(oz::message& request) const = 0;
};

}  // namespace varnel
