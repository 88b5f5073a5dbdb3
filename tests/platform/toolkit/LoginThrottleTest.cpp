/*
 * Tests how failed logins lead to waiting times, first for the plain counter per key and then for
 * the throttle over addresses and accounts. Times are passed in as offsets from one fixed start,
 * so no test has to sleep.
 */
#include <gmock/gmock.h>

#include "platform/toolkit/container/LoginThrottle.h"

namespace varnel {
namespace {

using namespace std::chrono_literals;

SessionTime const start = SessionTime() + 1h;

TEST(FailureBackoff, EachFailurePastTheFreeOnesDoublesTheWaitUpToTheLongest) {
    FailureBackoff backoff({.freeFailures = 2, .firstWait = 1s, .longestWait = 8s, .forgetAfter = 60s, .capacity = 9});
    // The wait begins with the second failure and doubles from there: 1, 2, 4, 8 seconds. The 40th
    // shows that it stays at the longest.
    std::pair<int, std::chrono::seconds> const waits[] = {{1, 0s}, {2, 1s}, {3, 2s}, {4, 4s}, {5, 8s}, {40, 8s}};
    int failures = 0;
    for (auto const& [after, wait] : waits) {
        while (failures < after) {
            backoff.fail("a", start);
            ++failures;
        }
        EXPECT_EQ(backoff.waitFor("a", start), wait) << after;
    }
    // Half a second is left, which is rounded up so that nobody is told to come back too early.
    EXPECT_EQ(backoff.waitFor("a", start + 7500ms), 1s);
    EXPECT_EQ(backoff.waitFor("a", start + 8s), 0s);
    EXPECT_EQ(backoff.waitFor("b", start), 0s);
}

TEST(FailureBackoff, AQuietKeyIsForgottenAndAFullOneForgetsTheQuietest) {
    FailureBackoff backoff(
        {.freeFailures = 1, .firstWait = 10s, .longestWait = 40s, .forgetAfter = 60s, .capacity = 2});
    backoff.fail("key", start);
    backoff.fail("key", start + 1s);
    EXPECT_EQ(backoff.waitFor("key", start + 1s), 20s);
    EXPECT_EQ(backoff.waitFor("key", start + 61s), 0s);

    // After a quiet minute the count starts afresh.
    backoff.fail("key", start + 70s);
    EXPECT_EQ(backoff.waitFor("key", start + 70s), 10s);

    backoff.fail("other", start + 71s);
    // There is room for two keys, so the third pushes out the one whose last failure is oldest.
    // That is `key`, although 8 seconds of its wait remained.
    backoff.fail("third", start + 72s);
    EXPECT_EQ(backoff.waitFor("key", start + 72s), 0s);
    EXPECT_EQ(backoff.waitFor("other", start + 72s), 9s);
}

TEST(LoginThrottle, AnAccountIsThrottledOnlyFromTheAddressThatFailedAndALoginForgetsOnlyTheAccount) {
    LoginThrottle throttle;
    for (int i = 0; i < 6; ++i)
        throttle.noteFailure("127.0.0.9", "boss", start);
    EXPECT_GT(throttle.waitBefore("127.0.0.9", "boss", start), 0s);
    EXPECT_EQ(throttle.waitBefore("127.0.0.9", "ann", start), 0s);
    EXPECT_EQ(throttle.waitBefore("127.0.0.2", "boss", start), 0s);

    // Six failures did not yet hold back other accounts at this address; with twelve the address
    // itself has to wait, whatever the account.
    for (int i = 0; i < 6; ++i)
        throttle.noteFailure("127.0.0.9", "account " + std::to_string(i), start);
    EXPECT_GT(throttle.waitBefore("127.0.0.9", "ann", start), 0s);
    // The success clears the account, but the address keeps its failures, so even this account
    // goes on waiting there.
    throttle.noteSuccess("127.0.0.9", "boss");
    EXPECT_GT(throttle.waitBefore("127.0.0.9", "boss", start), 0s);
    EXPECT_EQ(throttle.waitBefore("127.0.0.2", "ann", start), 0s);
}

}  // namespace
}  // namespace varnel
