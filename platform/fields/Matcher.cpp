#include "platform/fields/Matcher.h"

#include "platform/fields/KorField.h"
#include "platform/message/Protocol.h"

namespace varnel {

void Matcher::applyTo(TableFilter& filter, KorField const& field, DbObj const& record, bool negate) const {
    if (comparison_ == op::pattern && field.getStringValue(record).empty())
        return;
    field.addToFilter(filter, record, negate ? comparison_ | op::negate : comparison_);
}

EqualMatcher::EqualMatcher() : Matcher("equal to", op::equal) {}

Matchers equalityMatchers() {
    return {makeRef<EqualMatcher>()};
}

Matchers orderMatchers() {
    return {makeRef<EqualMatcher>(), makeRef<Matcher>("greater than", op::greater),
            makeRef<Matcher>("less than", op::less)};
}

Matchers textMatchers() {
    return {makeRef<Matcher>("containing", op::pattern), makeRef<EqualMatcher>()};
}

}  // namespace varnel
