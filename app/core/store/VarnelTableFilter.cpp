#include "app/core/store/VarnelTableFilter.h"

#include "platform/base/Trace.h"

namespace varnel {

void VarnelTableFilter::add(oz::u32_id field, std::uint32_t value, std::uint32_t comparison) {
    conditions_.push_back({oz::message().insert(field, value), comparison});
}

void VarnelTableFilter::add(oz::be32_id field, std::uint32_t value, std::uint32_t comparison) {
    conditions_.push_back({oz::message().insert(field, value), comparison});
}

void VarnelTableFilter::add(oz::bool_id field, bool value, std::uint32_t comparison) {
    conditions_.push_back({oz::message().insert(field, value), comparison});
}

void VarnelTableFilter::add(oz::u64_id field, std::uint64_t value, std::uint32_t comparison) {
    conditions_.push_back({oz::message().insert(field, value), comparison});
}

void VarnelTableFilter::add(oz::string_id field, std::string const& value, std::uint32_t comparison) {
    std::string text = value;
    if ((comparison & op::pattern) && !text.empty()) {
        if (!text.starts_with('%'))
            text.insert(0, 1, '%');
        if (!text.ends_with('%'))
            text += '%';
    }
    conditions_.push_back({oz::message().insert(field, std::move(text)), comparison});
}

void VarnelTableFilter::merge(VarnelTableFilter const* other) {
    if (other && other != this)
        conditions_.insert(conditions_.end(), other->conditions_.begin(), other->conditions_.end());
}

void VarnelTableFilter::applyTo(oz::message& request) const {
    for (Condition const& condition : conditions_) {
        request[key::conditions].push_back(condition.operand);
        request[key::operators].push_back(condition.comparison);
    }
}

void VarnelTableFilter::dump() const {
    tdout("---  filter   dump  ---");
    oz::message request;
    applyTo(request);
    request.dump("");
    tdout("--- EOF filter dump ---");
}

}  // namespace varnel
