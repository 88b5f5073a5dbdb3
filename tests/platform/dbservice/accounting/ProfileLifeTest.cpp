/*
 * Follows the profiles of one user through their states, from waiting to active, paused, used or
 * expired, against a service whose clock the tests move. The fixture gives a user profiles, reads
 * them back one by one or as totals of the account, and activates them as the subscriber would.
 * The expected times are those at which a change was due, not those at which the service came to
 * notice it.
 */
#include "tests/support/service/Holds.h"

namespace varnel::test {
namespace {

using namespace key::userProfile;
using namespace profileState;

constexpr std::uint32_t kHour = 3600;
constexpr std::uint32_t kDay = 24 * kHour;
constexpr std::uint32_t kStart = TestService::kStartTime;

class ProfileLife : public testing::Test {
protected:
    // Makes a new profile for each call, named p1, p2 and so on, and returns the id of the user's
    // holding of it, not that of the profile. Fields in `more` belong to the holding.
    std::uint32_t give(std::uint32_t startsAt, std::uint32_t validity, oz::message const& more = {}) {
        std::string const name = "p" + std::to_string(++profileCount);
        return service.giveProfile(
            user, service.addProfile(name, fields(key::profile::startsAt, startsAt, key::profile::validity, validity)),
            more);
    }

    oz::message held(std::uint32_t id) { return service.get(handler::userProfiles, id); }
    oz::message account() { return service.get(handler::users, user); }

    // Asks as the subscriber, not as an administrator. Returns the error text, which is empty on
    // success.
    std::string activate(std::uint32_t id) {
        return oz::getError(service.send(TestService::subscriber(user), handler::users, command::activateProfile,
                                         fields(key::id, user, key::activation::userProfileId, id)));
    }

    // Must be declared before `user`, whose initializer already calls it.
    TestService service;
    std::uint32_t const user = service.addUser("ann");
    int profileCount = 0;
};

TEST_F(ProfileLife, EachTakesOverWhenTheOneBeforeRunsOutEvenWhileTheServiceIsDown) {
    std::uint32_t const first = give(profileStart::now, kHour);
    std::uint32_t const second = give(profileStart::now, kHour);
    std::uint32_t const third = give(profileStart::now, kDay);
    EXPECT_THAT(held(second), holds(state, waiting, added, kStart, activated, 0, endTime, kUnknown));
    service.advance(600);
    // The first has 3600 - 600 = 3000 seconds left, and all three together 7200 + 86400 - 600 =
    // 93000. The time at which they end does not move as the clock does.
    EXPECT_THAT(account(), holds(key::user::actualProfileId, first, key::user::actualProfileName, "p1",
                                 key::user::actualProfileLeft, kHour - 600, key::user::timeLeft, 2 * kHour + kDay - 600,
                                 key::user::tillTime, kStart + 2 * kHour + kDay));

    service.stop();
    // Both profiles of an hour run out while the service is down. After the start each must have
    // the times it would have had otherwise, so the third is active since the second hour, not
    // since the third, when the service came back.
    service.setTime(kStart + 3 * kHour);
    service.start();
    EXPECT_THAT(held(second), holds(state, used, activated, kStart + kHour, endTime, kStart + 2 * kHour));
    EXPECT_THAT(held(third), holds(state, active, activated, kStart + 2 * kHour));

    // This is three hours and a day after the start, an hour past the end of the last profile.
    service.advance(kDay);
    EXPECT_THAT(account(),
                holds(key::user::actualProfileId, 0, key::user::actualProfileName, "", key::user::timeLeft, 0));
}

TEST_F(ProfileLife, AMonthStartsInTheOwnersTimeZone) {
    // Midnight UTC on 1 February 2025, less two hours, as midnight comes that much earlier in a
    // zone two hours ahead of UTC.
    constexpr std::uint32_t kFebruary = 1738368000 - 2 * kHour;
    service.set(handler::customers, TestService::kAdminId, fields(key::customer::timeZone, 2 * kHour));
    std::uint32_t const monthly = give(profileStart::atMonthStart, kDay);
    // The start is known in advance, so the end is too, although the profile still waits.
    EXPECT_THAT(account(), holds(key::user::tillTime, kFebruary + kDay, key::user::timeLeft, kDay));

    service.setTime(kFebruary - 1);
    EXPECT_THAT(held(monthly), holds(state, waiting));
    // The clock jumps to almost an hour past the start, yet the profile counts from the start
    // itself.
    service.advance(kHour);
    EXPECT_THAT(held(monthly), holds(state, active, activated, kFebruary, endTime, kFebruary + kDay));
}

TEST_F(ProfileLife, OneThatWaitsTooLongExpires) {
    std::uint32_t const voucher = give(profileStart::atFirstLogon, kHour, fields(validUntil, kStart + kDay));
    // The end depends on a logon that has not happened, so it is unknown, while the time left is
    // not.
    EXPECT_THAT(account(), holds(key::user::tillTime, kUnknown, key::user::timeLeft, kHour));
    service.advance(kDay);
    // The last second of validUntil still counts; one second more and the profile has expired.
    EXPECT_THAT(held(voucher), holds(state, waiting));
    service.advance(1);
    EXPECT_THAT(held(voucher), holds(state, expired));
    // Expiry is final: the subscriber cannot activate the profile any more.
    EXPECT_NE(activate(voucher), "");
}

TEST_F(ProfileLife, APausedProfileKeepsItsTimeAndResumes) {
    std::uint32_t const week = give(profileStart::now, 7 * kDay);
    std::uint32_t const day = give(profileStart::atFirstLogon, kDay);
    service.advance(2 * kDay);
    EXPECT_EQ(activate(day), "");
    EXPECT_THAT(held(week), holds(state, paused));
    // The paused week has 7 - 2 = 5 days left, which with the day just begun makes 6.
    EXPECT_THAT(account(), holds(key::user::actualProfileId, day, key::user::timeLeft, 6 * kDay));

    service.advance(2 * kDay);
    // The day ran out on day 3, and the week went on with its 5 days, so it ends on day 8. Its
    // time of activation remains the first one.
    EXPECT_THAT(held(week), holds(state, active, activated, kStart, endTime, kStart + 8 * kDay));

    // Taking the active one away lets the next begin at that moment.
    std::uint32_t const endless = give(profileStart::now, 0);
    // Moves the clock on, so that the moment of removal differs from the moment at which the
    // endless profile was given.
    service.advance(kHour);
    service.remove(handler::userProfiles, week);
    EXPECT_THAT(held(endless), holds(activated, service.now(), endTime, kUnlimited));
    EXPECT_THAT(account(), holds(key::user::timeLeft, kUnlimited, key::user::tillTime, kUnlimited));
}

TEST_F(ProfileLife, ThoseThatWaitFollowChangesToTheirProfile) {
    std::uint32_t const voucher = give(profileStart::atFirstLogon, kHour);
    service.advance(kDay);
    service.set(handler::profiles, held(voucher).get(profileId),
                fields(key::profile::startsAt, profileStart::now, key::profile::validity, kDay));
    // The new terms reach a profile that has not begun. It starts at the change, a day after
    // kStart, and lasts the new day instead of the old hour.
    EXPECT_THAT(held(voucher), holds(state, active, endTime, kStart + 2 * kDay));
}

TEST_F(ProfileLife, MoneyIsUsedWhenAProfileStarts) {
    // Two payments of 500 are entered, but the declined one does not count, so 500 is paid.
    for (std::uint32_t const status : {paymentStatus::approved, paymentStatus::declined})
        service.add(handler::payments,
                    fields(key::userId, user, key::payment::price, 500, key::payment::status, status));
    give(profileStart::now, kHour, fields(price, 300));
    give(profileStart::now, kHour, fields(price, 400));
    // The second profile waits, so its 400 is not used yet.
    EXPECT_THAT(account(), holds(key::user::moneyPaid, 500, key::user::moneyUsed, 300, key::user::moneyLeft, 200));
    service.advance(kHour);
    // By now 300 + 400 = 700 is used against 500 paid; what is left is given as 0, not as a
    // negative number.
    EXPECT_THAT(account(), holds(key::user::moneyUsed, 700, key::user::moneyLeft, 0));
}

}  // namespace
}  // namespace varnel::test
