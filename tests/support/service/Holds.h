#pragma once

#include <gmock/gmock.h>

#include "tests/support/Printers.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {

MATCHER_P(HoldsAllOf, expected, "holds " + expected.describe()) {
    oz::message merged = arg;
    merged.merge(expected);
    return merged == arg;
}

/// Matches a record that has at least these keys and values.
template <typename... KeysAndValues>
auto holds(KeysAndValues&&... keysAndValues) {
    return HoldsAllOf(fields(std::forward<KeysAndValues>(keysAndValues)...));
}

}  // namespace varnel::test
