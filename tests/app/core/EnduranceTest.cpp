#include <algorithm>

#include "tests/support/Heap.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

using EnduranceTest = AppTest;

TEST_F(EnduranceTest, ThousandsOfSessionsLeaveMemoryLevel) {
    constexpr std::size_t kRounds = 20, kVisitors = 97;
    db_.addUser("ann");
    db_.addCustomer("clerk");

    // A login costs far more than a visit, so each round has only one of either kind.
    std::vector<std::ptrdiff_t> growths;
    for (std::size_t round = 0; round < kRounds; ++round) {
        std::size_t const before = heapInUse();
        for (std::size_t i = 0; i < kVisitors; ++i)
            visit("/user");
        loginSubscriber("ann").click("Log out");
        loginAdmin("clerk").click("Users");
        visit("/varnel").advanceTime(SessionLimits().idleTime * 2);
        link_.takeRequests();
        growths.push_back(static_cast<std::ptrdiff_t>(heapInUse() - before));
    }

    // The median, since each of the service's threads fills its caches in whichever round first calls on it.
    std::ranges::sort(growths);
    EXPECT_LT(growths[kRounds / 2], static_cast<std::ptrdiff_t>(kVisitors * kSmallestAllocation));
}

}  // namespace
}  // namespace varnel::test
