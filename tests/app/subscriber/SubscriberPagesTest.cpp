/*
 * Checks the pages a subscriber sees: status, profiles, records and own settings. The fixture
 * creates the user "ann", and the tests give her profiles or records in the database, log in as
 * her and compare the page text with what is stored. Link refusals show what appears when the
 * service fails, and the request log shows when nothing may be sent at all.
 */
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

constexpr std::uint64_t kGiB = 1 << 30;

class SubscriberPagesTest : public AppTest {
protected:
    // The user below already exists when this body runs, since member initializers come first.
    SubscriberPagesTest() { db_.set(handler::customers, kAdminId, fields(key::customer::currency, "EUR")); }

    TestBrowser openTab(char const* name) {
        // Every call logs in anew, so the page reflects the database as it stands at that moment.
        TestBrowser browser = loginSubscriber("ann");
        browser.click(name);
        return browser;
    }

    std::uint32_t const ann_ = db_.addUser("ann");
};

TEST_F(SubscriberPagesTest, TheSummaryIsReadAtEachVisitAndNeverMadeUp) {
    db_.giveProfile(ann_, db_.addProfile("day", fields(key::profile::validity, 24 * kHour)));
    // Has to be set before the login, because the summary is read as soon as the page opens. A
    // failed read must show as unknown, not as an amount of zero.
    link_.refuse(handler::users, command::get);
    TestBrowser ann = loginSubscriber("ann");
    EXPECT_THAT(ann.text(), HasSubstr("Money paid: \nUnknown"));

    link_.mend();
    ann.click("Status");
    EXPECT_THAT(ann.text(), HasSubstr("Till time: \n01/16/2025 12:00:00\nTime left: \n1d\nMoney paid: \n0.00 EUR\n"));
}

TEST_F(SubscriberPagesTest, TheActualProfileListsItsLimitsByPeriod) {
    using namespace key::limitation;
    // One bit stands for each day: 0x3e sets bits 1 to 5, shown as Weekdays, and 0x41 sets bits 0
    // and 6, shown as Weekend.
    auto const weekdays = [](std::uint32_t days) { return fields(key::profilePart::weekdays, days); };
    auto const gold =
        db_.addProfile("gold", fields(key::profile::nameForUser, "Gold", key::profile::validity, 24 * kHour));
    // The rate names upload before download, so "1M/4M" is shown as 4 Mbit/s down and 1 Mbit/s up.
    // The next limit has the same days and therefore joins it under one heading.
    db_.limit(gold, fields(rateLimit, "1M/4M"), weekdays(0x3e));
    db_.limit(gold, fields(download, kGiB, transfer, 2 * kGiB, uptime, kHour), weekdays(0x3e));
    db_.limit(gold, fields(rateLimit, "1M/2M"), weekdays(0x01));
    // A limit without values counts as unlimited access on its days.
    db_.limit(gold, {}, weekdays(0x41));
    db_.giveProfile(ann_, gold);

    std::string const text = openTab("Profile").text();
    EXPECT_THAT(text, HasSubstr("Actual profile (Gold)\nValid until: 01/16/2025 12:00\n"));
    EXPECT_THAT(text, HasSubstr("Limitations Weekdays\nSpeed limit: 4 Mbit/s Download, 1 Mbit/s Upload\n"
                                "Traffic: 1.0 GiB Download, 2.0 GiB Total\nTime: 01:00:00"));
    EXPECT_THAT(text, HasSubstr("Speed limit: 2 Mbit/s Download, 1 Mbit/s Upload\nLimitations"));
    EXPECT_THAT(text, HasSubstr("Unlimited Access Weekend"));
    // She has a single profile, so there is nothing to switch to.
    EXPECT_THAT(text, Not(testing::AnyOf(HasSubstr("Switch"), HasSubstr("Buy"))));
}

TEST_F(SubscriberPagesTest, TheProfileTabSaysWhenThereAreNoProfiles) {
    EXPECT_THAT(openTab("Profile").text(), HasSubstr("No profiles"));
    db_.giveProfile(ann_, db_.addProfile("first"));
    EXPECT_THAT(openTab("Profile").text(), Not(HasSubstr("No profiles")));
}

TEST_F(SubscriberPagesTest, SwitchingPausesTheActualProfileAndUpdatesTheSummary) {
    db_.giveProfile(ann_, db_.addProfile("first"));
    db_.giveProfile(ann_, db_.addProfile("second"));
    // The price given here belongs to this user's copy of the profile and is what the summary
    // reports as used after the switch: 300 becomes 3.00 EUR.
    db_.giveProfile(ann_, db_.addProfile("third"), fields(key::userProfile::price, 300));
    TestBrowser ann = openTab("Profile");
    EXPECT_THAT(ann.text(), HasSubstr("Actual profile (first)\nUnlimited Access\nSwitch profile\n"));
    // The actual profile is named in the text but is not among the choices.
    EXPECT_FALSE(ann.has("first"));

    ann.tick("third");
    link_.refuse(handler::users, command::activateProfile);
    ann.click("Activate");
    EXPECT_EQ(ann.result(), "Operation failed: refused");

    link_.mend();
    // The choice made before the refusal is still in place, so it need not be ticked again.
    ann.click("Activate");
    EXPECT_EQ(ann.result(), "Operation successful");
    EXPECT_THAT(ann.text(), AllOf(HasSubstr("Actual profile (third)"), HasSubstr("first (Paused)")));
    ann.click("Summary");
    EXPECT_THAT(ann.text(), HasSubstr("Money used: \n3.00 EUR"));
}

TEST_F(SubscriberPagesTest, TheTablesHoldOnlyOwnRecords) {
    // Another user gets the same records, so a missing filter would show up as a second name.
    for (std::uint32_t const user : {ann_, db_.addUser("bob")}) {
        db_.addSession(user);
        db_.add(handler::payments, fields(key::userId, user, key::payment::price, 100));
    }
    for (char const* const tab : {"Sessions", "Payments"})
        EXPECT_THAT(openTab(tab).column("Username"), ElementsAre("ann")) << tab;
}

TEST_F(SubscriberPagesTest, SettingsStoreWhatIsFilledInOrNothing) {
    TestBrowser ann = openTab("Settings");
    // Clears the log, so the later check for emptiness covers both the save without input and the
    // one with differing passwords.
    link_.takeRequests();
    ann.click("Save");
    EXPECT_EQ(ann.result(), "");

    ann.type("Phone", "555-0100");
    ann.type("New password", "new secret");
    ann.click("Save");
    // The mismatch stops the whole save: the phone number is not sent either.
    EXPECT_EQ(ann.result(), "Passwords differ");
    EXPECT_THAT(link_.takeRequests(), IsEmpty());

    ann.type("Retype new password", "new secret");
    link_.refuse(handler::users, command::set);
    ann.click("Save");
    EXPECT_EQ(ann.result(), "Cannot update user: refused");
    link_.mend();
    ann.click("Save");
    EXPECT_EQ(ann.result(), "Operations successful");

    ann = loginSubscriber("ann", "new secret");
    ann.click("Settings");
    EXPECT_EQ(ann.valueOf("Phone"), "555-0100");
    // An emptied field counts as not filled in, so the stored number stays; the same goes for the
    // password fields left blank.
    ann.type("Phone", "");
    ann.type("Location", "Riga");
    ann.pressEnter("Location");
    oz::message const stored = db_.get(handler::users, ann_);
    EXPECT_EQ(stored.get(key::user::location), "Riga");
    EXPECT_EQ(stored.get(key::user::phone), "555-0100");
    EXPECT_EQ(stored.get(key::user::password), "new secret");
}

}  // namespace
}  // namespace varnel::test
