#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/base/Random.h"

namespace varnel {
namespace {

TEST(Random, NamesOwnNothingToTheSeededGenerator) {
    // Vouchers that two batches print in the same second must not repeat, whatever seeds the C library's generator.
    std::srand(1);
    std::string const first = getRndString(32);
    std::srand(1);
    std::string const second = getRndString(32);
    EXPECT_NE(first, second);
    EXPECT_THAT(first, testing::MatchesRegex("[a-z2-9]{32}"));
    EXPECT_THAT(first, testing::Not(testing::ContainsRegex("[ilo01]")));
}

}  // namespace
}  // namespace varnel
