/*
 * Tests the arithmetic of periods and holdings without a service or a database. A Period tells
 * whether a local time falls within its weekdays and hours; Holdings take a user's profiles in
 * order, advance them to a time, charge usage to them and foretell when access ends. The times are
 * offsets from one Monday at midnight, which lies within the night period.
 */
#include <gtest/gtest.h>

#include "platform/dbservice/accounting/Holdings.h"

namespace varnel::db {
namespace {

constexpr std::uint32_t kHour = 3600;
/// 6 January 2025, 00:00.
constexpr Time kMonday = 1736121600;
// Bit 0 stands for Sunday, so Friday is bit 5 and Monday, used further below, is 0x2.
constexpr std::uint32_t kFridays = 1 << 5;
// The last second is part of a period, so this one and kNight meet without a gap or an overlap.
constexpr Period kDaytime{kEveryDay, 8 * kHour, 20 * kHour - 1};
constexpr Period kNight{kEveryDay, 20 * kHour, 8 * kHour - 1};

// Holdings keep pointers, so the profiles must outlive them. The advance at the end lets the first
// profile begin at kMonday.
Holdings holding(std::initializer_list<Profile const*> profiles) {
    Holdings holdings{.settledUntil = kMonday};
    for (Profile const* const profile : profiles)
        holdings.profiles.push_back({.profile = profile, .added = kMonday});
    holdings.advance(kMonday);
    return holdings;
}

Profile profileOf(Time validity, std::vector<Profile::Part> parts) {
    return {.validity = validity, .startsAt = profileStart::now, .parts = std::move(parts)};
}

TEST(Period, OneAcrossMidnightBelongsToTheDayOnWhichItBegins) {
    Period const fridayNight{kFridays, 22 * kHour, 6 * kHour};
    Time const friday = kMonday + 4 * kDay;
    std::pair<Time, bool> const cases[] = {
        {3 * kHour, false}, {22 * kHour - 1, false}, {22 * kHour, true},
        {30 * kHour, true}, {30 * kHour + 1, false}, {47 * kHour, false},
    };
    // 30 hours after Friday's midnight is 06:00 on Saturday, the last second of Friday's night. 47
    // hours is 23:00 on Saturday, whose own night is not among the weekdays.
    for (auto const& [offset, holds] : cases)
        EXPECT_EQ(fridayNight.holdsAt(friday + offset), holds) << offset;
}

// A router west of Greenwich gets there by reporting a long enough delay.
TEST(Period, HoldsBefore1970AsOnAnyOtherDay) {
    Period const mondayNoon{.weekdays = 0x2, .from = 43200, .till = 46799};
    // Three weeks later is the same weekday and hour but after 1970, so times with a positive
    // remainder serve as the expected values for the negative ones.
    for (Time local = -2 * kWeek; local < 0; local += 1800) {
        ASSERT_EQ(mondayNoon.holdsAt(local), mondayNoon.holdsAt(local + 3 * kWeek)) << local;
        ASSERT_EQ(mondayNoon.untilChange(local), mondayNoon.untilChange(local + 3 * kWeek)) << local;
    }
}

TEST(Holdings, AccessEndsAtTheFirstGap) {
    Profile const always = profileOf(kNever, {{kDaytime, 1}, {kNight, 2}});
    Profile const year = profileOf(365 * kDay, always.parts);
    Profile const nights = profileOf(kNever, {{kNight, 1}});
    // The 30 hours of daytime use up 12 on Monday, 12 on Tuesday and 6 on Wednesday from 08:00.
    // Access therefore ends on Wednesday at 14:00, as the night period does not begin until 20:00.
    Profile const metered = profileOf(kNever, {{kDaytime, 1, {.uptime = 30 * kHour}}, {kNight, 2}});
    Profile const hour = profileOf(kHour, {});
    // Without startsAt = now it does not begin by itself, so after two profiles of an hour the
    // access ends at two hours, not three.
    Profile const voucher{.validity = kHour};

    std::pair<Holdings, Time> const cases[] = {
        {holding({&always}), kNever},
        {holding({&year}), kMonday + 365 * kDay},
        {holding({&nights}), kMonday + 8 * kHour},
        {holding({&metered}), kMonday + 2 * kDay + 14 * kHour},
        {holding({&hour, &hour, &voucher}), kMonday + 2 * kHour},
        {holding({&hour, &nights}), kMonday + 8 * kHour},
    };
    for (auto const& [holdings, end] : cases)
        EXPECT_EQ(holdings.accessEnd(kMonday, 0), end);
}

TEST(Holdings, UsageIsSharedAmongThePeriodsItSpansUntilAllAreBarred) {
    // The numbers 1 and 2 after the periods are the indexes under which their usage is counted.
    Profile const profile = profileOf(kNever, {{kDaytime, 1, {.download = 300}}, {kNight, 2, {.download = 500}}});
    Holdings holdings = holding({&profile});
    auto const charge = [&](std::uint64_t bytes, Time from, Time till) {
        holdings.charge({.download = bytes}, kMonday + from, kMonday + till, 0);
        holdings.advance(kMonday + till);
    };

    // One of the four hours lies in the night: 401 / 4 gives 100 in whole bytes, and the daytime
    // gets the remaining 301. That exceeds its 300, so noon is barred while the night stays open.
    charge(401, 7 * kHour, 11 * kHour);
    EXPECT_EQ(holdings.profiles[0].usage[1].download, 301);
    EXPECT_EQ(holdings.profiles[0].usage[2].download, 100);
    EXPECT_FALSE(holdings.accessAt(kMonday + 12 * kHour, 0));
    EXPECT_TRUE(holdings.accessAt(kMonday + 21 * kHour, 0));

    // The night reaches exactly 500, which counts as used up. With both periods barred the profile
    // ends, though its validity has no end.
    charge(400, 21 * kHour, 22 * kHour);
    EXPECT_EQ(holdings.profiles[0].state, profileState::used);
    EXPECT_EQ(holdings.profiles[0].end, kMonday + 22 * kHour);
}

}  // namespace
}  // namespace varnel::db
