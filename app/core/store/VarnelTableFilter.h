#pragma once

#include <vector>

#include "platform/fields/TableFilter.h"
#include "platform/message/Protocol.h"

namespace varnel {

/// Conditions as the database service takes them. A plain value: a copy is independent of its original.
class VarnelTableFilter : public TableFilter {
public:
    VarnelTableFilter() = default;
    /// With the one condition that the field equals the value.
    template <typename Id>
    VarnelTableFilter(Id field, typename Id::value_type const& value) {
        add(field, value);
    }

    std::string_view getClass() const override { return "VarnelTableFilter"; }

    void add(oz::u32_id field, std::uint32_t value, std::uint32_t comparison) override;
    void add(oz::be32_id field, std::uint32_t value, std::uint32_t comparison) override;
    void add(oz::bool_id field, bool value, std::uint32_t comparison) override;
    void add(oz::u64_id field, std::uint64_t value, std::uint32_t comparison) override;
    /// A pattern matches anywhere in the text: it gets a '%' at each end that has none.
    void add(oz::string_id field, std::string const& value, std::uint32_t comparison) override;

    template <typename Id>
    void add(Id field, typename Id::value_type const& value) {
        add(field, value, op::equal);
    }

    /// Appends the conditions of another filter. Null is ignored.
    void merge(VarnelTableFilter const* other);
    void clear() override { conditions_.clear(); }

    void applyTo(oz::message& request) const override;
    void dump() const;

private:
    struct Condition {
        oz::message operand;  ///< The one field, with the value to compare it with.
        std::uint32_t comparison;
    };

    std::vector<Condition> conditions_;
};

}  // namespace varnel
