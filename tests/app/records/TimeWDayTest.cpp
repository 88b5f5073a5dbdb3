/*
 * Checks how a weekly period is put into words, what a subscriber is told of it, and how periods
 * are ordered. The days are a bit mask with Sunday as bit 0, and the times are seconds of the day.
 */
#include <gtest/gtest.h>

#include "app/records/profiles/TimeWDay.h"
#include "tests/support/Assets.h"

namespace varnel {
namespace {

TEST(TimeWDay, WordsItsDaysAsRuns) {
    test::useAssets();
    // Three or more days in a row become a range: 14 is 2 + 4 + 8, "Mon-Wed ". Two stay separate,
    // as in 96, and a run does not wrap from Saturday to Sunday, as 67 shows. The full names need
    // an exact mask, so 255 with its extra bit is not "Always".
    std::pair<std::uint32_t, std::string> const cases[] = {
        {127, "Always"},   {62, "Weekdays"}, {65, "Weekend"},      {0, ""},
        {3, "Sun Mon "},   {14, "Mon-Wed "}, {42, "Mon Wed Fri "}, {96, "Fri Sat "},
        {126, "Mon-Sat "}, {64, "Sat "},     {67, "Sun Mon Sat "}, {255, "Sun-Sat "},
    };
    for (auto const& [weekdays, text] : cases)
        EXPECT_EQ(TimeWDay(weekdays, 0, kEndOfDay).getDayString(), text) << weekdays;
}

TEST(TimeWDay, TellsASubscriberOnlyWhatRestricts) {
    test::useAssets();
    EXPECT_EQ(TimeWDay().getUserFriendly(), "");
    EXPECT_EQ(TimeWDay(kEveryDay, 0, kEndOfDay - 1).getUserFriendly(), "00:00:00-23:59:58");
    // An end of 24 hours becomes the last second of the day, and days that restrict are named
    // before the times.
    EXPECT_EQ(TimeWDay({true, false, false, false, false, false, true}, "8:30", "24").getUserFriendly(),
              "Weekend 08:30:00-23:59:59");
}

TEST(TimeWDay, OrdersByDaysThenStartThenEnd) {
    EXPECT_TRUE(TimeWDay(1, 9, 9) < TimeWDay(2, 0, 0));
    EXPECT_TRUE(TimeWDay(1, 1, 9) < TimeWDay(1, 2, 3));
    EXPECT_TRUE(TimeWDay(1, 1, 2) < TimeWDay(1, 1, 3));
    EXPECT_FALSE(TimeWDay(1, 1, 2) == TimeWDay(1, 1, 3));
}

}  // namespace
}  // namespace varnel
