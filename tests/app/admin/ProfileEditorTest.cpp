/*
 * Checks the page that edits profiles and the form that edits their parts, each part tying a
 * limitation to a profile for a period. The tests act through TestBrowser and often read the
 * outcome back with storedParts(), which goes to db_ and not to the screen. Refusals set on link_
 * make single commands fail, to show what a form keeps, repeats or leaves alone afterwards.
 * Several tests open two sessions, or two part forms in one session, because these work on the
 * same records and must not take over each other's changes.
 */
#include "app/admin/profiles/ProfilePartForm.h"
#include "tests/app/admin/AdminPagesTest.h"

namespace varnel::test {

namespace {

// Text by which the tests find the row of parts without a restricted period, as db_.limit() stores
// them when no from() is passed.
constexpr char const* kAllWeek = "Always ";

class ProfileEditorTest : public AdminPagesTest {
protected:
    std::uint32_t addLimitation(std::string name) {
        return db_.add(handler::limitations, fields(key::limitation::name, std::move(name)));
    }

    /// Each stored part as its limitation's name and the hour at which it begins: "fast 8".
    Texts storedParts() {
        Texts parts;
        // A part holds the id of its limitation, so the name takes a second lookup. The time is
        // divided by kHour, which turns the 8 * kHour of from(8) back into 8.
        for (oz::message const& part : db_.list(handler::profileParts)) {
            oz::message const limitation = db_.get(handler::limitations, part.get(key::profilePart::limitationId));
            parts.push_back(fmt::format("{} {}", limitation.get(key::limitation::name),
                                        part.get(key::profilePart::fromTime) / kHour));
        }
        return parts;
    }

    static void createProfile(TestBrowser& browser, std::string const& name) {
        browser.click("Create new profile");
        browser.type("Name", name);
        browser.click("Create");
    }

    // Needs an open part form. The Add clicked here belongs to the window for the new limitation,
    // so the caller has to click Add once more to store the part itself.
    static void createLimitation(TestBrowser& partForm, std::string const& name) {
        partForm.click("New limit");
        partForm.type("Name", name);
        partForm.click("Add");
    }

    static oz::message from(std::uint32_t hour) { return fields(key::profilePart::fromTime, hour * kHour); }
};

TEST_F(ProfileEditorTest, CreatesChangesAndRemovesProfiles) {
    TestBrowser admin = openAdminPage("Profiles");
    EXPECT_FALSE(admin.has("Save profile"));
    createProfile(admin, "day");
    createProfile(admin, "week");
    EXPECT_EQ(admin.valueOf("Profile"), "week");
    EXPECT_THAT(admin.text(), HasSubstr("Unlimited profile"));

    createProfile(admin, "day");
    EXPECT_TRUE(admin.resultIsError());
    admin.closeWindow();

    // The name is taken, so this save fails, but the typed price stays and goes out with the next
    // one under the name month. Its decimal comma is accepted: 2,5 is stored as 250 and shown as
    // 2.50.
    admin.type("Name", "day");
    admin.type("Price", "2,5");
    admin.click("Save profile");
    EXPECT_TRUE(admin.resultIsError());
    admin.type("Name", "month");
    admin.pressEnter("Name");
    EXPECT_EQ(admin.valueOf("Profile"), "month");
    EXPECT_EQ(admin.valueOf("Price"), "2.50");
    EXPECT_THAT(db_.list(handler::profiles, fields(key::profile::price, 250U)), SizeIs(1));

    admin.click("Remove profile");
    EXPECT_EQ(admin.valueOf("Name"), "day");
    link_.refuse(handler::profiles, command::removeList, "in use");
    admin.click("Remove profile");
    EXPECT_EQ(admin.result(), "Operation failed: in use");
}

TEST_F(ProfileEditorTest, GroupsPartsByPeriodAndRemovesWholeRows) {
    std::uint32_t const profile = db_.addProfile("day");
    db_.limit(profile, fields(key::limitation::download, 2048U, key::limitation::uptime, kHour));
    db_.limit(profile, fields(key::limitation::name, "pool", key::limitation::ipPool, "guests"), from(8));
    db_.limit(profile, fields(key::limitation::download, 1024U));
    TestBrowser admin = openAdminPage("Profiles");
    // The first and third limitation share a period and so share a row, where 2048 and 1024 become
    // a single download limit of 1.0 KiB. Removing that row therefore has to delete two parts.
    EXPECT_THAT(admin.column("Constraints"),
                ElementsAre("Download limit: 1.0 KiB Uptime limit: 1h", "IP pool: guests"));

    admin.selectRow(kAllWeek);
    admin.click("Remove selected limitations");
    EXPECT_THAT(storedParts(), ElementsAre("pool 8"));
    EXPECT_THAT(admin.rows(), SizeIs(1));
}

TEST_F(ProfileEditorTest, SendsNothingForATimeThatNoDayHas) {
    db_.addProfile("day");
    addLimitation("fast");
    TestBrowser admin = openAdminPage("Profiles");
    admin.click("Add new limitation");
    admin.tick("fast");
    for (char const* time : {"25", "8:60", "24:00:01", "noon"}) {
        admin.type("From time", time);
        admin.click("Add");
        EXPECT_TRUE(admin.isInvalid("From time")) << time;
    }
    EXPECT_THAT(storedParts(), IsEmpty());

    // A till time of 0 stands for the end of the day, shown as 23:59:59, and does not make the
    // period empty. The limitation ticked before the refused attempts is still ticked.
    admin.type("From time", "8");
    admin.type("Till time", "0");
    admin.tick("Sunday", false);
    admin.tick("Saturday", false);
    admin.click("Add");
    EXPECT_THAT(admin.column("Active"), ElementsAre("Weekdays 08:00:00-23:59:59"));
}

TEST_F(ProfileEditorTest, ASecondSaveDoesOnlyWhatTheFirstLeftUndone) {
    db_.limit(db_.addProfile("day"), fields(key::limitation::name, "old"));
    addLimitation("new");
    TestBrowser admin = openAdminPage("Profiles");
    admin.clickRow(kAllWeek);
    admin.tick("new");
    admin.type("From time", "8");
    // Adding the part for new succeeds while changing old from 0 to 8 is refused, which leaves the
    // two parts at different hours.
    link_.refuse(handler::profileParts, command::set, "disk full");
    admin.click("Save");
    EXPECT_EQ(admin.result(), "Operation failed: disk full");
    EXPECT_THAT(storedParts(), ElementsAre("old 0", "new 8"));

    link_.mend();
    // Back at 0, old needs no change any more, but new has to move from 8 to 0. Had the form
    // forgotten that new is stored already, a second part for it would appear.
    admin.type("From time", "0");
    admin.click("Save");
    EXPECT_THAT(storedParts(), ElementsAre("old 0", "new 0"));
    EXPECT_THAT(admin.windowTitles(), IsEmpty());
}

TEST_F(ProfileEditorTest, ARefusedRemovalKeepsThePartFormOpen) {
    db_.limit(db_.addProfile("day"), fields(key::limitation::name, "fast"));
    TestBrowser admin = openAdminPage("Profiles");
    admin.clickRow(kAllWeek);
    admin.tick("fast", false);
    link_.refuse(handler::profileParts, command::removeList);
    admin.click("Save");
    EXPECT_EQ(admin.result(), "Operation failed: refused");
    EXPECT_THAT(admin.windowTitles(), SizeIs(1));
}

TEST_F(ProfileEditorTest, APartFormTakesOnlyThePartsOfItsOwnSave) {
    std::uint32_t const profile = db_.addProfile("day");
    addLimitation("fast");
    addLimitation("slow");
    TestBrowser admin = openAdminPage("Profiles");
    admin.click("Add new limitation");
    // Opens a second form above the first. Once it has stored fast 8, the first must not count
    // that part as its own, or its save at 12 could move or remove it.
    admin.run([&] { makeRef<ProfilePartForm>(profile, ProfileParts())->show(); });
    admin.tick("fast");
    admin.type("From time", "8");
    admin.click("Add");

    EXPECT_THAT(admin.windowTitles(), SizeIs(1));
    admin.tick("slow");
    admin.type("From time", "12");
    admin.click("Add");
    EXPECT_THAT(storedParts(), ElementsAre("fast 8", "slow 12"));
}

TEST_F(ProfileEditorTest, LimitationsThatCouldNotBeListedStayInThePeriod) {
    db_.limit(db_.addProfile("day"), fields(key::limitation::name, "fast"));
    TestBrowser admin = openAdminPage("Profiles");
    // Without the list the form cannot offer fast as ticked, and saving must not mistake the
    // missing tick for a request to remove the part.
    link_.refuse(handler::limitations, command::list);
    admin.clickRow(kAllWeek);
    EXPECT_TRUE(admin.resultIsError());
    admin.click("Save");
    EXPECT_THAT(storedParts(), ElementsAre("fast 0"));
}

TEST_F(ProfileEditorTest, OnlyTheSessionsOwnNewLimitationArrivesTicked) {
    db_.addProfile("day");
    TestBrowser admin = openAdminPage("Profiles");
    TestBrowser other = openAdminPage("Profiles");
    admin.click("Add new limitation");
    other.click("Add new limitation");
    createLimitation(admin, "mine");
    createLimitation(other, "theirs");
    admin.refresh();
    EXPECT_EQ(admin.valueOf("theirs"), "0");
    admin.click("Add");
    EXPECT_THAT(storedParts(), ElementsAre("mine 0"));
}

TEST_F(ProfileEditorTest, ANewLimitationArrivesTickedOnlyInTheFormThatAskedForIt) {
    std::uint32_t const profile = db_.addProfile("day");
    TestBrowser admin = openAdminPage("Profiles");
    admin.click("Add new limitation");
    admin.run([&] { makeRef<ProfilePartForm>(profile, ProfileParts())->show(); });
    createLimitation(admin, "mine");
    EXPECT_EQ(admin.valueOf("mine"), "1");
    admin.click("Cancel");
    EXPECT_THAT(admin.windowTitles(), SizeIs(1));
    EXPECT_EQ(admin.valueOf("mine"), "0");
}

TEST_F(ProfileEditorTest, AnotherSessionsChangesLeaveTypingAndSelectionAlone) {
    db_.addProfile("day");
    db_.limit(db_.addProfile("week"), {});
    TestBrowser admin = openAdminPage("Profiles");
    admin.choose("Profile", "week");
    admin.type("Price", "7");
    admin.selectRow(kAllWeek);
    admin.sendEvents();

    TestBrowser other = openAdminPage("Profiles");
    // The new session begins with day selected, so this removes day and moves on to week, the
    // profile that the first session is editing.
    other.click("Remove profile");
    other.type("Name for users", "A week");
    other.click("Save profile");
    other.click("Add new limitation");
    other.type("From time", "8");
    createLimitation(other, "late");
    other.click("Add");
    createProfile(other, "year");

    admin.refresh();
    EXPECT_THAT(admin.rows(), SizeIs(2));
    admin.click("Save profile");
    EXPECT_EQ(admin.valueOf("Profile"), "week");
    EXPECT_EQ(admin.valueOf("Price"), "7.00");
    EXPECT_EQ(admin.valueOf("Name for users"), "A week");
    // The selection still covers just the row chosen before the refresh, so the part from 8 that
    // came in later survives.
    admin.click("Remove selected limitations");
    EXPECT_THAT(storedParts(), ElementsAre("late 8"));
}

TEST_F(ProfileEditorTest, AProfileThatIsSelectedAgainShowsItsPresentParts) {
    std::uint32_t const day = db_.addProfile("day");
    db_.addProfile("week");
    db_.limit(day, {});
    TestBrowser admin = openAdminPage("Profiles");
    admin.choose("Profile", "week");
    db_.limit(day, {}, from(8));
    admin.choose("Profile", "day");
    EXPECT_THAT(admin.rows(), SizeIs(2));

    // A failed listing must show its error and not pass for a profile without parts, which the
    // page would call unlimited.
    link_.refuse(handler::profileParts, command::list, "busy");
    admin.choose("Profile", "week");
    EXPECT_THAT(admin.text(), HasSubstr("busy"));
    EXPECT_THAT(admin.text(), Not(HasSubstr("Unlimited profile")));
}

TEST_F(ProfileEditorTest, ALimitationOutOfReachIsListedOnlyWhereItIsUsedAndStaysThere) {
    std::uint32_t const reseller =
        db_.addCustomer("reseller", level::full, fields(key::customer::objectAccess, kAllOwnRights));
    // The reseller owns the profile but not the limitation in it. The form shows imposed, locked,
    // because the profile uses it, and moving the period to 8 must keep it; private is not in use
    // there and stays out of the list.
    db_.limit(db_.addProfile("day", fields(key::owner, reseller)), fields(key::limitation::name, "imposed"));
    addLimitation("private");
    TestBrowser browser = openAdminPage("Profiles", "reseller");
    browser.clickRow(kAllWeek);
    EXPECT_FALSE(browser.has("private"));
    EXPECT_FALSE(browser.isEnabled("imposed"));
    browser.type("From time", "8");
    browser.click("Save");
    EXPECT_EQ(browser.result(), "Operation successful");
    EXPECT_THAT(storedParts(), ElementsAre("imposed 8"));
}

TEST_F(ProfileEditorTest, AReadOnlyAdministratorIsOfferedNothingThatChangesRecords) {
    db_.limit(db_.addProfile("day"), {});
    db_.addCustomer("viewer", level::readOnly);
    TestBrowser viewer = openAdminPage("Profiles", "viewer");
    EXPECT_THAT(viewer.rows(), SizeIs(1));
    for (char const* button :
         {"Create new profile", "Save profile", "Remove profile", "Add new limitation", "Remove selected limitations"})
        EXPECT_FALSE(viewer.has(button)) << button;
    EXPECT_THAT(viewer.page().findTags("input"), IsEmpty());
}

}  // namespace

}  // namespace varnel::test
