/*
 * Drives the maintenance page through simulated browsers, with real archive files in the package
 * directory and a test service whose answers can be replaced. Saving, loading and rebuilding run
 * as jobs: a click starts one, a busy window stays while the page polls, and the result line then
 * tells the outcome. The fixture's helpers wrap that cycle, and the tests build on them to check
 * loaded data, other people's sessions, failed or late answers, file selection, uploads and lost
 * permissions. The last test covers the form for scheduled tasks.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/maintenance/SchedulerManager.h"
#include "platform/base/Dates.h"
#include "platform/base/Files.h"
#include "platform/message/Error.h"
#include "platform/toolkit/table/Table.h"
#include "tests/support/Eventually.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

using namespace std::chrono_literals;

constexpr char const* kDownloadUrl = "/varnel?serviceId=QEL.Download";
constexpr char const* kBusy = "Please wait";

class MaintenanceTest : public AppTest {
protected:
    MaintenanceTest() {
        // The page holds the service's times against its own.
        db_.setTime(currentTime() + 3600);
        // admin_ is initialized by its member initializer before this body runs, so the browser is
        // already logged in here.
        admin_.click("Maintenance");
    }

    std::string pathOf(std::string const& name) const { return db_.packageDir() + '/' + name; }

    // The files are written behind the page's back, so the page is opened again to make it read
    // the directory.
    void addFiles(Texts const& names) {
        for (std::string const& name : names)
            std::ofstream(pathOf(name)) << "contents of " << name;
        admin_.click("Maintenance");
    }

    // The browser's clock has to move before the poll, or the page's next status query would not
    // be due. True means that the busy window is still shown.
    bool isBusyAfterPoll() {
        admin_.advanceTime(5s);
        admin_.poll();
        return admin_.text().find(kBusy) != std::string::npos;
    }

    // Every attempt moves the browser's clock another five seconds. If the job never ends, the
    // expectation fails but the current result is still returned, so the caller's comparison
    // reports it as well.
    std::string awaitOutcome() {
        EXPECT_TRUE(eventually([&] { return !isBusyAfterPoll(); }));
        return admin_.result();
    }

    /// Saves the main database, and gives the archive that name.
    void save(std::string const& name) {
        // The first click opens the window and the second, after a part is ticked, starts the job.
        admin_.click("Save");
        admin_.tick("Main database");
        admin_.click("Save");
        // A fatal assertion only leaves this helper; the calling test goes on without the archive.
        ASSERT_EQ(awaitOutcome(), "Operation successful");
        admin_.closeWindow();
        // The list is sorted by name, so the new archive comes first only if the others sort after
        // "Varnel_", as the lower-case names used here do.
        std::string const given = admin_.column("File name").front();
        EXPECT_THAT(given, MatchesRegex("Varnel_[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{6}\\.tar"));
        // The given name depends on the clock. A fixed one lets tests pick the row, and the page
        // must then be opened again to show it.
        std::filesystem::rename(pathOf(given), pathOf(name));
        admin_.click("Maintenance");
    }

    void openLoadWizard(std::string const& name) {
        admin_.selectRow(name);
        admin_.click("Load");
    }

    /// Has the service answer that command with an error of this kind.
    void fail(std::uint32_t request, std::uint32_t code, bool carryOut = false) {
        // The parameters are captured by value because the interceptor stays in place after this
        // function returns, until link_.mend() is called.
        link_.intercept([=, this](oz::message const& message) -> std::optional<oz::message> {
            if (!isRequest(message, handler::database, request))
                return std::nullopt;
            // The service does the work, but its answer is thrown away and the sender sees only
            // the error.
            if (carryOut)
                db_.exchange(message);
            return oz::errorMsg(code, "no luck");
        });
    }

    TestBrowser admin_ = loginAdmin();
};

TEST_F(MaintenanceTest, LoadsTheArchiveThatTheWizardWasOpenedFor) {
    db_.addUser("ann");
    // ann is in both archives and bob only in the second, so the users present after a load tell
    // which archive was used.
    save("old.tar");
    db_.addUser("bob");
    save("recent.tar");
    EXPECT_THAT(admin_.rows(),
                ElementsAre(Texts{"old.tar", "Yes", "No", "No"}, Texts{"recent.tar", "Yes", "No", "No"}));
    TestBrowser other = loginAdmin();
    other.click("Users");
    EXPECT_THAT(other.column("Username"), SizeIs(2));

    openLoadWizard("old.tar");
    // The archive was saved with the main database alone, so the other parts cannot be chosen.
    EXPECT_FALSE(admin_.isEnabled("Log database"));
    // Moves the table's selection to row 1, recent.tar, while the wizard for old.tar is open. A
    // wizard that asked the table again on loading would bring bob back.
    admin_.run(
        [table = admin_.find<Table>(byClass("FileTable"))] { table->getSelectionModel().setSelectedIndex(1, true); });
    admin_.tick("Main database");
    admin_.click("Load");
    EXPECT_EQ(awaitOutcome(), "Operation successful");

    other.poll();
    EXPECT_THAT(other.column("Username"), ElementsAre("ann"));
}

TEST_F(MaintenanceTest, AfterALoadSessionsShowTheLoadedSettingsOrEndIfTheyAreSomeoneElses) {
    auto const title =
        db_.add(handler::styles, fields(key::nameValue::name, "window_title", key::nameValue::value, "Old"));
    db_.addUser("ann");
    auto const renamed = db_.addUser("bob");
    save("old.tar");
    db_.set(handler::styles, title, fields(key::nameValue::value, "New"));
    // The load turns this record back into bob, so the session that logged in as cyd would then
    // belong to another user. The deputy is added after the save as well and has no record at all
    // in the archive.
    db_.set(handler::users, renamed, fields(key::user::name, "cyd"));
    db_.addCustomer("deputy", level::full);
    TestBrowser ann = loginSubscriber("ann"), cyd = loginSubscriber("cyd"), deputy = loginAdmin("deputy");
    TestBrowser visitor = visit("/user");
    ann.click("Settings");
    EXPECT_EQ(ann.title(), "New: Settings");

    openLoadWizard("old.tar");
    admin_.tick("Main database");
    admin_.click("Load");
    EXPECT_EQ(awaitOutcome(), "Operation successful");
    EXPECT_EQ(admin_.title(), "Old: Maintenance");
    EXPECT_THAT(admin_.windowTitles(), IsEmpty());

    ann.poll();
    EXPECT_EQ(ann.title(), "Old: Settings");
    // A title without a page name is what the visitor, who never logged in, gets. The sessions of
    // cyd and the deputy must end up the same, while ann keeps her Settings page.
    for (TestBrowser* const browser : {&cyd, &deputy, &visitor}) {
        browser->poll();
        EXPECT_EQ(browser->title(), "Old");
    }
}

TEST_F(MaintenanceTest, ShowsRefusalsAndFailures) {
    admin_.click("Save");
    // Nothing is ticked yet, so this second click sends the wizard off with no part chosen.
    admin_.click("Save");
    EXPECT_THAT(awaitOutcome(), HasSubstr("Operation failed: choose at least one part"));
    admin_.closeWindow();
    admin_.click("Save");
    admin_.tick("Languages");
    admin_.click("Save");
    EXPECT_THAT(awaitOutcome(), HasSubstr("Operation failed: no language is installed"));
    admin_.closeWindow();
    EXPECT_THAT(admin_.rows(), IsEmpty());

    save("damaged.tar");
    // A tar member starts with a header block of 512 bytes. Writing right after it spoils the
    // content but leaves the header readable, so the archive can still be opened in the wizard and
    // fails only on loading.
    constexpr int kWithinFirstMember = 512;
    std::fstream(pathOf("damaged.tar")).seekp(kWithinFirstMember) << "no database";
    db_.addUser("ann");
    openLoadWizard("damaged.tar");
    admin_.tick("Main database");
    admin_.click("Load");
    EXPECT_THAT(awaitOutcome(), HasSubstr("Operation failed: "));
    // ann was added after the save, so her presence shows that the failed load left the current
    // data alone.
    EXPECT_THAT(db_.list(handler::users), SizeIs(1));
    admin_.closeWindow();

    addFiles({"junk.tar"});
    EXPECT_THAT(admin_.rows(), Contains(Texts{"junk.tar", "Unreadable", "Unreadable", "Unreadable"}));
    // The selection survives a new listing, so damaged.tar has to be deselected before junk.tar is
    // the only choice.
    admin_.selectRow("damaged.tar", false);
    openLoadWizard("junk.tar");
    EXPECT_FALSE(admin_.isEnabled("Main database"));
    EXPECT_THAT(admin_.textOf(byClass("ArchiveError")), Not(IsEmpty()));
}

TEST_F(MaintenanceTest, ALateAnswerIsNeitherARefusalNorASuccess) {
    // The same timeout is answered twice, first with the rebuild not done and then with it done.
    // The outcome must differ, so the page cannot take the error itself as the verdict.
    fail(command::rebuild, error::timeout);
    admin_.click("Rebuild");
    EXPECT_THAT(awaitOutcome(), HasSubstr("Operation failed"));
    link_.mend();

    fail(command::rebuild, error::timeout, true);
    admin_.click("Rebuild");
    EXPECT_EQ(awaitOutcome(), "Operation successful");
}

TEST_F(MaintenanceTest, TheBusyWindowLastsOnlyWhileThereIsHope) {
    // The rebuild starts undisturbed; only the later status queries fail. The three codes in the
    // loop may pass, so the window stays, whereas a missing permission ends the wait at once and
    // shows the service's text.
    admin_.click("Rebuild");
    for (std::uint32_t const code : {error::busy, error::timeout, error::noConnection}) {
        fail(command::status, code);
        EXPECT_TRUE(isBusyAfterPoll());
        link_.mend();
    }
    fail(command::status, error::notPermitted);
    EXPECT_FALSE(isBusyAfterPoll());
    EXPECT_EQ(admin_.result(), "Operation failed: no luck");
}

TEST_F(MaintenanceTest, ABusyServiceDoesNotMakeArchivesLookEmpty) {
    fail(command::listMembers, error::timeout);
    // Empties the record of sent requests, so the count below covers only the listing that
    // addFiles causes.
    link_.takeRequests();
    addFiles({"a.tar", "b.tar"});
    EXPECT_THAT(admin_.column("Main database"), ElementsAre("Unknown", "Unknown"));
    auto const isListing = [](auto const& sent) { return isRequest(sent, handler::database, command::listMembers); };
    // Two archives but one request: after the first timeout the second archive is not asked about,
    // which spares the user a wait for each file.
    EXPECT_EQ(std::ranges::count_if(link_.takeRequests(), isListing), 1);
}

TEST_F(MaintenanceTest, TheSelectionStaysWithItsFiles) {
    // Only the ending after the last dot counts, in upper or lower case. notes.tar.txt therefore
    // ends in txt, and guitar has no dot to start an ending.
    addFiles({"b.tar", "c.lng", "d.VNB", "notes.tar.txt", "guitar", "x.:"});
    EXPECT_THAT(admin_.column("File name"), ElementsAre("b.tar", "c.lng", "d.VNB"));
    for (char const* const button : {"Download", "Load", "Delete"}) {
        admin_.click(button);
        EXPECT_EQ(admin_.result(), "Operation failed: no file is selected");
        EXPECT_THAT(admin_.windowTitles(), IsEmpty());
    }

    admin_.selectRow("b.tar");
    admin_.selectRow("c.lng");
    // a.tar sorts to the top and pushes every row down. c.lng was row 1 and is now row 2, so a
    // selection kept by row number would delete b.tar instead.
    addFiles({"a.tar"});
    admin_.click("Delete");
    EXPECT_THAT(admin_.column("File name"), ElementsAre("a.tar", "b.tar", "d.VNB"));
    // b.tar was selected before c.lng and is still selected once c.lng is gone.
    admin_.click("Download");
    EXPECT_EQ(admin_.get(kDownloadUrl).file, "/var/pckg/b.tar");
}

TEST_F(MaintenanceTest, AnUploadNeedsANewNameOfAListedKind) {
    admin_.upload("a.tar", "first");
    admin_.poll();
    EXPECT_EQ(admin_.result(), "Operation successful");

    // One name that is taken, one whose last ending is not a listed kind, and one that leads out
    // of the directory. None may replace the content uploaded first.
    for (char const* const name : {"a.tar", "a.tar.sh", "../b.tar"}) {
        admin_.upload(name, "second");
        EXPECT_TRUE(admin_.resultIsError()) << name;
        EXPECT_THAT(admin_.windowTitles(), IsEmpty());
    }
    EXPECT_THAT(admin_.column("File name"), ElementsAre("a.tar"));
    EXPECT_EQ(readLocalFile(pathOf("a.tar")), "first");
}

TEST_F(MaintenanceTest, FilesAreOutOfReachOnceTheBackupFlagIsGone) {
    addFiles({"a.tar"});
    std::uint32_t const deputyId = db_.addCustomer("deputy", level::full, fields(key::customer::backupAllowed, true));
    TestBrowser deputy = loginAdmin("deputy");
    deputy.click("Maintenance");
    deputy.selectRow("a.tar");
    deputy.click("Download");
    deputy.closeWindow();
    // Shows that the address works while the flag is set, so the later refusal of the same address
    // can only come from the change.
    EXPECT_EQ(deputy.get(kDownloadUrl).status, httpStatus::ok);
    HtmlNode const* field =
        deputy.page().findAll([](HtmlNode const& node) { return node.get("type") == "file"; }).at(0);
    std::string const fieldId = field->get("id");
    // Announces a file of four bytes while uploads are still allowed, which gives the page an
    // upload address. The matching four bytes are posted only after the flag is gone.
    deputy.sendEvents(fieldId + ":4:early.tar");
    std::string const uploadUrl = deputy.page().findId(fieldId)->get("data-upload");
    ASSERT_THAT(uploadUrl, Not(IsEmpty()));

    db_.set(handler::customers, deputyId, fields(key::customer::backupAllowed, false));
    EXPECT_EQ(deputy.get(kDownloadUrl).status, httpStatus::forbidden);
    deputy.post(uploadUrl, "1234");
    deputy.poll();
    EXPECT_EQ(deputy.result(), "Operation failed: No permission");
    deputy.upload("late.tar", "1234");
    EXPECT_EQ(deputy.result(), "Operation failed: No permission");
    deputy.click("Delete");
    EXPECT_EQ(deputy.result(), "No permission");
    // Neither upload arrived and the refused deletion left a.tar in place.
    EXPECT_THAT(getDirList(kPackageDir, "tar"), ElementsAre("a.tar"));
}

TEST_F(MaintenanceTest, TheSchedulerAsksForWhatAFrequencyNeeds) {
    admin_.run([] {
        auto const window = makeRef<WindowPane>();
        window->addNew<SchedulerManager>();
        window->show();
    });
    auto const asksFor = [&](char const* caption) { return admin_.text().find(caption) != std::string::npos; };
    admin_.click("New Task");
    admin_.choose("Frequency", "Week");
    EXPECT_TRUE(asksFor("W.D:") && !asksFor("Day:"));

    admin_.tick("once");
    EXPECT_FALSE(admin_.isEnabled("Frequency"));
    // With the box cleared the form asks for a day, not a weekday, so the earlier choice of Week
    // is not restored.
    admin_.tick("once", false);
    EXPECT_TRUE(!asksFor("W.D:") && asksFor("Day:"));

    admin_.choose(Locator().nth(1), "DataBase BackUp");
    EXPECT_TRUE(asksFor("Base DB"));
    EXPECT_TRUE(admin_.click("Save"));
}

}  // namespace
}  // namespace varnel::test
