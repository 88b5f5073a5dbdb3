/*
 * Drives the report page through a test browser and checks the HTML and CSV that come back. A
 * typical test fills the fixture's database with users, profiles and sessions, opens the page,
 * sets its options, clicks Generate and then fetches the report from a separate URL. Both steps
 * must go through the same browser, since the ordered report belongs to that browser's session.
 * Rows are compared as text, so expected times follow from the test clock.
 */
#include <fstream>

#include "app/core/session/VarnelApp.h"
#include "app/reports/ReportConfig.h"
#include "platform/base/Files.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

constexpr char const* kUrl = "/varnel?serviceId=VNT.Report";
// Reports print the start of the test clock as 01/15/2025 12:00:00, and the expected times below
// count from there.
constexpr std::uint32_t kNoon = TestService::kStartTime;

class ReportTest : public AppTest {
protected:
    TestBrowser openPage(std::string const& type) {
        TestBrowser admin = openAdminPage("Reports");
        admin.tick(type);
        return admin;
    }

    // The click only orders the report; the request after it fetches the text. When the page
    // rejects its input, the click orders nothing and the body comes back empty.
    static Response generate(TestBrowser& admin) {
        admin.click("Generate");
        return admin.get(kUrl);
    }

    /// The lines of a CSV report below its title and the `heads` that follow it.
    static Texts linesOf(Response const& report, std::size_t heads = 1) {
        // The piece after the final newline is dropped by `end() - 1`. Call this only on a body
        // that has the title, the given heads and that last piece. With `heads` 0 the row of
        // column names stays in the result; a report with a period needs 2, because the period
        // takes a line too.
        auto const lines = split(report.body, '\n');
        return {lines.begin() + 1 + static_cast<int>(heads), lines.end() - 1};
    }

    /// It downloads a KiB.
    void addSession(std::uint32_t user, std::uint32_t from, std::uint32_t seconds) {
        // The till time is the last second online, not the first one offline: 60 seconds from
        // 12:00:00 end at 12:00:59.
        db_.addSession(user, fields(key::session::fromTime, from, key::session::tillTime, from + seconds - 1,
                                    key::session::uptime, seconds, key::session::download, 1024));
    }

    /// A user with one session at that time.
    std::uint32_t addVisitor(std::string name, std::uint32_t time = kNoon, oz::message const& more = {}) {
        std::uint32_t const user = db_.addUser(std::move(name), "secret", more);
        addSession(user, time, 60);
        return user;
    }
};

TEST_F(ReportTest, HtmlGroupsSessionsUnderTheirProfile) {
    std::uint32_t const day = db_.addProfile("day", fields(key::profile::price, 150, key::profile::validity, kDay));
    // This session lies an hour before the profile starts, so it must land in a line with empty
    // profile cells, while the two later ones share profile cells that span two rows.
    std::uint32_t const ann = addVisitor("ann", kNoon - kHour);
    db_.giveProfile(ann, day);
    addSession(ann, kNoon, 60);
    addSession(ann, kNoon + kHour, 60);
    // A profile without sessions still gets a line, with dashes for the session. One line brings
    // no total, whereas ann's three sessions add up to 3m between 11:00:00 and 13:00:59.
    db_.giveProfile(db_.addUser("bob"), day);

    TestBrowser admin = openPage("HTML");
    admin.type("Title", "R&D");
    admin.tick("Traffic", false);
    admin.tick("User total");
    Response const report = generate(admin);

    EXPECT_EQ(report.headers.get("Content-Type"), contenttype::html);
    EXPECT_EQ(report.headers.get("Content-Disposition"), "");
    EXPECT_THAT(report.body, StartsWith("<!DOCTYPE html PUBLIC"));
    EXPECT_THAT(report.body, HasSubstr(R"(<html xmlns="http://www.w3.org/1999/xhtml" lang="en" xml:lang="en"><head>)"
                                       "<title>R&amp;D</title>"));
    EXPECT_THAT(report.body, EndsWith(R"(<body>
<h1 class="report">R&amp;D</h1>
<table class="report">
<tr class="bordered"><th>User</th><th>Profile</th><th>Price</th><th>From</th><th>Until</th><th>Session From</th><th>Session Until</th><th>Uptime</th></tr>
<tr class="bordered"><td  rowspan="2" >ann</td><td  rowspan="2" >day</td><td  rowspan="2" >1.50</td><td  rowspan="2" >01/15/2025 12:00:00</td><td  rowspan="2" >01/16/2025 12:00:00</td><td>01/15/2025 12:00:00</td><td>01/15/2025 12:00:59</td><td>1m</td></tr>
<tr class="bordered"><td>01/15/2025 13:00:00</td><td>01/15/2025 13:00:59</td><td>1m</td></tr>
<tr class="bordered"><td >ann</td><td ></td><td ></td><td ></td><td ></td><td>01/15/2025 11:00:00</td><td>01/15/2025 11:00:59</td><td>1m</td></tr>
<tr class="reporttotal"><td></td><td>Total:</td><td class="bordered">1.50</td><td class="bordered">01/15/2025 12:00:00</td><td class="bordered">01/16/2025 12:00:00</td><td class="bordered">01/15/2025 11:00:00</td><td class="bordered">01/15/2025 13:00:59</td><td class="bordered">3m</td></tr>
<tr class="bordered"><td >bob</td><td >day</td><td >1.50</td><td >01/15/2025 12:00:00</td><td >01/16/2025 12:00:00</td><td>-</td><td>-</td><td>-</td></tr>
</table>
</body></html>
)"));
}

// No title is typed here, so the translated name of the page takes its place.
TEST_F(ReportTest, AnHtmlReportIsTitledAndInTheSessionsLanguage) {
    installLanguage("de");
    TestBrowser admin = loginAdmin();
    admin.choose("Language", "de");
    admin.click("de:Reports");
    admin.tick("HTML");
    admin.click("de:Generate");
    EXPECT_THAT(admin.get(kUrl).body, HasSubstr(R"( lang="de" xml:lang="de"><head><title>de:Reports</title>)"));
}

TEST_F(ReportTest, MergedLinesAndTotalsCountEachSecondOnlineOnce) {
    std::uint32_t const ann = db_.addUser("ann");
    db_.giveProfile(ann, db_.addProfile("flat"));
    // Stored out of order, with gaps, and two that overlap by half a minute.
    for (std::uint32_t const start : {kNoon + 2 * kHour, kNoon, kNoon + kHour, kNoon + 30, kNoon - kHour})
        addSession(ann, start, 60);

    TestBrowser admin = openPage("CSV");
    // Without this option the sessions under one profile merge into a single line, from the
    // earliest start to the latest end.
    admin.tick("Sessions", false);
    admin.tick("Price", false);
    admin.tick("User total");
    admin.tick("Download as file");
    Response const report = generate(admin);

    EXPECT_EQ(report.headers.get("Content-Type"), contenttype::csv);
    EXPECT_EQ(report.headers.get("Content-Disposition"), R"(attachment; filename="report.csv")");
    // The sessions at 12:00:00 and 12:00:30 cover 12:00:00 to 12:01:29, which is 90 seconds; those
    // at 13:00 and 14:00 make it 3m30s, not 4m. Traffic is summed per session, so the same four
    // still give 4.0 KiB. The 11:00 session precedes the profile and counts only in its own line
    // and the total.
    EXPECT_THAT(
        linesOf(report, 0),
        ElementsAre("User;Profile;From;Until;Session From;Session Until;Session time;Download;Upload;",
                    "ann;flat;01/15/2025 12:00:00;Unlimited;01/15/2025 12:00:00;01/15/2025 14:00:59;3m30s;4.0 KiB;;",
                    "ann;;;;01/15/2025 11:00:00;01/15/2025 11:00:59;1m;1.0 KiB;;",
                    ";;01/15/2025 12:00:00;Unlimited;01/15/2025 11:00:00;01/15/2025 14:00:59;4m30s;5.0 KiB;;"));
}

TEST_F(ReportTest, CoversEveryUserOfTheOwnerInFewRequests) {
    std::uint32_t const reseller = db_.addCustomer("reseller");
    std::uint32_t const flat = db_.addProfile("flat");
    for (int number = 0; number < 130; ++number) {
        // The very last user is among these, so a filter that covers only the first part of the
        // list would lose u129.
        bool const isResellers = number == 1 || number == 3 || number == 129;
        db_.giveProfile(
            addVisitor("u" + std::to_string(number), kNoon, fields(key::owner, isResellers ? reseller : kAdminId)),
            flat);
    }
    TestBrowser admin = openPage("CSV");
    // Empties the request log, so that the count below covers the report alone.
    link_.takeRequests();

    Texts const lines = linesOf(generate(admin));
    ASSERT_THAT(lines, SizeIs(130));
    EXPECT_THAT(lines.back(), StartsWith("u129;flat;"));
    // One request per user would mean at least 130, so the bound holds only if records are fetched
    // many at a time.
    EXPECT_LT(link_.takeRequests().size(), 30U);

    admin.choose("Owner", "reseller");
    EXPECT_THAT(linesOf(generate(admin)), ElementsAre(StartsWith("u1;"), StartsWith("u3;"), StartsWith("u129;")));
}

TEST_F(ReportTest, ThePeriodIsInTheCustomersDaysAndKeepsOpenEndedProfiles) {
    db_.set(handler::customers, kAdminId, fields(key::customer::timeZone, 2 * kHour));
    // Noon on the 15th plus a day and ten hours is 22:00 on the 16th, which the customer's zone
    // shows as 00:00 on the 17th.
    constexpr std::uint32_t kMidnight = kNoon + kDay + 10 * kHour;  // Of 17 January, two hours east.
    std::uint32_t const ann = db_.addUser("ann");
    db_.giveProfile(ann, db_.addProfile("flat"));
    // One-second sessions stand on either side of both midnights; only the two inside the day may
    // appear, at 00:00:00 and 23:59:59.
    for (std::uint32_t const start : {kMidnight - 1, kMidnight, kMidnight + kDay - 1, kMidnight + kDay})
        addSession(ann, start, 1);
    // This profile runs out at 13:00 on the 15th, before the period begins.
    db_.giveProfile(db_.addUser("over"), db_.addProfile("hour", fields(key::profile::validity, kHour)));
    // A profile starts at the current time, so the clock has to move before the next one is given.
    // That one then begins on the 20th, after the period.
    db_.advance(5 * kDay);
    db_.giveProfile(db_.addUser("later"), db_.addProfile("other"));

    TestBrowser admin = openPage("HTML");
    admin.type(byClass("PeriodInput"), "01/17/2025");
    // A month without its leading zero is accepted, and the report prints it with one.
    admin.type(byClass("PeriodInput").nth(1), "1/17/2025");
    std::string const html = generate(admin).body;
    EXPECT_THAT(html, HasSubstr(R"(<h2 class="report">From 01/17/2025 until 01/17/2025</h2>)"));
    EXPECT_THAT(html, Not(HasSubstr(">over<")));
    EXPECT_THAT(html, Not(HasSubstr(">later<")));

    admin.tick("CSV");
    EXPECT_THAT(linesOf(generate(admin), 2),
                ElementsAre(HasSubstr("Unlimited;01/17/2025 00:00:00;"), HasSubstr("Unlimited;01/17/2025 23:59:59;")));
}

TEST_F(ReportTest, APeriodThatIsNoDateOrdersNoReport) {
    TestBrowser admin = openPage("HTML");
    Locator const until = byClass("PeriodInput").nth(1);
    // A word, a day that February lacks and a date in another notation: the form and the calendar
    // both count.
    for (char const* const text : {"yesterday", "02/30/2025", "2025-01-17"}) {
        admin.type(until, text);
        EXPECT_THAT(generate(admin).body, IsEmpty()) << text;
        EXPECT_TRUE(admin.resultIsError());
        EXPECT_TRUE(admin.isInvalid(until));
        EXPECT_THAT(admin.commands(), IsEmpty());
    }
}

TEST_F(ReportTest, NamesCannotBreakOutOfTheirCell) {
    for (char const* const name : {"<script>", "=1+1;x", "say \"hi\"", "a,b"})
        addVisitor(name);
    TestBrowser admin = openPage("HTML");
    EXPECT_THAT(generate(admin).body, testing::AllOf(HasSubstr("<td >&lt;script&gt;</td>"), Not(HasSubstr("<script"))));

    admin.tick("CSV");
    // A leading equals sign gets an apostrophe, so that a spreadsheet reads text and not a
    // formula. Quotes go around a name that holds the separator or a quote, and inner quotes are
    // doubled. The comma needs none, because fields are separated by semicolons.
    EXPECT_THAT(linesOf(generate(admin)), ElementsAre(StartsWith("<script>;"), StartsWith(R"("'=1+1;x";)"),
                                                      StartsWith(R"("say ""hi""";)"), StartsWith("a,b;")));
}

TEST_F(ReportTest, AFailedRequestShowsInTheReport) {
    // The profile has to be given, or the report would have no reason to request it and the last
    // case below could not fail.
    db_.giveProfile(addVisitor("ann"), db_.addProfile("flat"));
    TestBrowser admin = openPage("HTML");
    for (auto const& [failing, request] : {std::pair{handler::users, command::list},
                                           {handler::userProfiles, command::list},
                                           {handler::sessions, command::list},
                                           {handler::profiles, command::get}}) {
        link_.refuse(failing, request, "disk on fire");
        // The previous pass left CSV selected, so the format is set again each time.
        admin.tick("HTML");
        EXPECT_THAT(generate(admin).body, HasSubstr(">Operation failed: disk on fire</p>")) << failing;
        admin.tick("CSV");
        EXPECT_THAT(linesOf(generate(admin)), ElementsAre("Operation failed: disk on fire;")) << failing;
        link_.mend();
    }
}

TEST_F(ReportTest, OnlyAnAdministratorIsServed) {
    addVisitor("ann");
    TestBrowser subscriber = loginSubscriber("ann");
    // Puts a report order into the subscriber's session directly, so that the refusal below cannot
    // come from a lack of anything to serve.
    subscriber.run([] { VarnelApp::getActive()->storeReportConfig(makeRef<ReportConfig>()); });
    EXPECT_EQ(subscriber.get("/user?serviceId=VNT.Report").status, httpStatus::forbidden);
    EXPECT_EQ(subscriber.get("/user?serviceId=QEL.DataPopup").status, httpStatus::forbidden);
    EXPECT_EQ(visit("/varnel").get(kUrl).status, httpStatus::forbidden);
}

TEST_F(ReportTest, InstallsTheStyleSheetAndKeepsAnEditedOne) {
    std::string const copy = db_.packageDir() + "/vnfiles/report.css";
    TestBrowser admin = openPage("HTML");
    generate(admin);
    EXPECT_THAT(readLocalFile(copy).value_or(""), HasSubstr("table.report"));

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next report is made.
    std::ofstream(copy) << "mine";
    generate(admin);
    EXPECT_EQ(readLocalFile(copy), "mine");
}

}  // namespace
}  // namespace varnel::test
