/*
 * Prints users through templates and checks the document that comes back: page breaks, escaping,
 * file names and voucher values. print stores the selection in the session of admin_ and then
 * fetches the popup address from the same browser, which turns the stored selection into a
 * document. The first test goes the whole way through the users page instead. Templates made by
 * addTemplate put fixed signs around the rows, so a body shows at once where the header, breaks
 * and footer fell.
 */
#include "app/core/session/VarnelApp.h"
#include "app/reports/PopupData.h"
#include "tests/support/app/AppTest.h"

namespace varnel::test {
namespace {

class PrintTest : public AppTest {
protected:
    void addTemplate(std::string name, std::string extension, std::string row) {
        using namespace key::printTemplate;
        // name and row are spelled out in full because the parameters hide the keys of the same
        // name.
        db_.add(handler::templates,
                fields(key::printTemplate::name, std::move(name), fileExtension, std::move(extension), header, "[",
                       key::printTemplate::row, std::move(row), pageBreak, "|", footer, "]"));
    }

    // The data has to be stored before the request, and in the same session. With perPage at 0 no
    // page break is printed.
    Response print(std::string const& templateName, std::set<std::uint32_t> const& ids, std::uint32_t perPage = 0) {
        admin_.run(
            [&] { VarnelApp::getActive()->storePopupData(makeRef<PopupData>(ids, perPage, templateName, true)); });
        return admin_.get("/varnel?serviceId=QEL.DataPopup");
    }

    // Initialized after the AppTest base, so the login finds the test service in place.
    TestBrowser admin_ = loginAdmin();
};

TEST_F(PrintTest, TheUsersPagePrintsItsSelection) {
    addTemplate("list", "", "%u_username%");
    for (char const* const name : {"a", "b", "c", "d"})
        db_.addUser(name);
    TestBrowser admin = loginAdmin();
    admin.click("Users");
    // The rows are picked out of order, yet the document lists the users as a, c, d.
    for (char const* const name : {"d", "a", "c"})
        admin.selectRow(name);
    admin.pickMenu("Generate", "list");
    // The choices end at the number of selected users, here three.
    EXPECT_THAT(admin.optionsOf("Break after"), ElementsAre("None", "1", "2", "3"));
    admin.choose("Break after", "2");
    admin.click("Generate");

    // Generate answers with a command to open a window, and its address is fetched below as a
    // browser would. The count is asserted first because front() needs an element.
    ASSERT_EQ(admin.commands().size(), 1U);
    Response const document = admin.get(std::get<BrowserOpenWindowCommand>(admin.commands().front()).url);
    EXPECT_EQ(document.body, "[ac|d]\n");
    // A template without an extension is shown in the window, so it carries no header that would
    // make it a download.
    EXPECT_EQ(document.headers.get("Content-Disposition"), "");
    EXPECT_TRUE(admin.has(byClass("GenPopupLink")));
}

TEST_F(PrintTest, PageBreaksStandOnlyBetweenUsersThatExist) {
    addTemplate("list", "", "%u_username%");
    // The set sorts by id, so begin() is user a and rbegin() is user g.
    std::set<std::uint32_t> ids;
    for (char const name : std::string_view("abcdefg"))
        ids.insert(db_.addUser({name}));

    EXPECT_EQ(print("list", ids).body, "[abcdefg]\n");
    EXPECT_EQ(print("list", ids, 3).body, "[abc|def|g]\n");
    db_.remove(handler::users, *ids.rbegin());
    // The id of g is still in the selection, but no break may follow f when no user comes after
    // it.
    EXPECT_EQ(print("list", ids, 3).body, "[abc|def]\n");
    db_.remove(handler::users, *ids.begin());
    // Breaks count users that were printed, not ids: without a, the first page fills up with b, c
    // and d.
    EXPECT_EQ(print("list", ids, 3).body, "[bcd|ef]\n");
    EXPECT_THAT(print("no such template", ids).body, IsEmpty());

    // When the users cannot be fetched, the reason takes the place of the document.
    link_.refuse(handler::users, command::get, "disk on fire");
    EXPECT_EQ(print("list", ids).body, "Operation failed: disk on fire\n");
}

TEST_F(PrintTest, ValuesAreEscapedForTheKindOfDocument) {
    // The name holds a formula sign, markup, a separator and a quote. The password looks like a
    // placeholder and must be printed as it is, not filled in a second time.
    std::uint32_t const user = db_.addUser("=<b>;\"", "a,%u_username%");
    struct Case {
        char const* extension;
        char const* row;
        std::string_view contentType;
        char const* expected;
    };
    // HTML turns markup into entities. CSV puts an apostrophe before a leading =, doubles quotes,
    // and adds outer quotes where needed: a value with a comma stays bare in a row split by
    // semicolons but is quoted in one split by commas. Quotes already in the row are not added
    // again. The case of the extension does not matter, and unknown placeholders stay as they are.
    Case const cases[] = {
        {"", "<i>%u_username%</i>", contenttype::html, "<i>=&lt;b&gt;;&quot;</i>"},
        {"HTM", "%u_password% 5% %nothing%", contenttype::html, "a,%u_username% 5% %nothing%"},
        {"csv", "%u_username%;%u_password%", contenttype::csv, R"("'=<b>;""";a,%u_username%)"},
        {"CSV", R"("%u_username%",%u_password%)", contenttype::csv, R"("'=<b>;""","a,%u_username%")"},
        {"txt", "%u_username%", contenttype::plain, "=<b>;\""},
    };
    for (Case const& one : cases) {
        // The row doubles as the template name, which keeps the names in this loop distinct.
        addTemplate(one.row, one.extension, one.row);
        Response const document = print(one.row, {user});
        EXPECT_EQ(document.body, '[' + std::string(one.expected) + "]\n");
        EXPECT_EQ(document.headers.get("Content-Type"), one.contentType) << one.row;
        EXPECT_THAT(document.headers.get("Content-Security-Policy"), StartsWith("sandbox"));
    }
}

TEST_F(PrintTest, DownloadsAreNamedAfterTheTemplate) {
    std::uint32_t const ann = db_.addUser("ann");
    addTemplate("../a\"b", "t/xt", "");
    // Slashes and quotes become underscores in the name and the extension, so the header stays
    // well formed and names a plain file. Vouchers and CSV File exist without being added here.
    for (auto const& [name, file] :
         {std::pair{"Vouchers", "Vouchers.html"}, {"CSV File", "CSV File.csv"}, {"../a\"b", ".._a_b.t_xt"}}) {
        EXPECT_EQ(print(name, {ann}).headers.get("Content-Disposition"),
                  "attachment; filename=\"" + std::string(file) + '"');
    }
    EXPECT_THAT(print("CSV File", {ann}).body, HasSubstr("\n\"ann\",\"secret\","));
}

TEST_F(PrintTest, AVoucherShowsWhatItSells) {
    constexpr std::uint32_t kHour = 3600;
    constexpr std::uint64_t kGiB = 1ULL << 30;
    auto const weekdays = [](std::uint32_t days) { return fields(key::profilePart::weekdays, days); };
    std::uint32_t const hour =
        db_.addProfile("hour", fields(key::profile::nameForUser, "One hour", key::profile::validity, 7 * 24 * kHour,
                                      key::profile::startsAt, profileStart::atFirstLogon));
    db_.limit(hour, fields(key::limitation::uptime, kHour, key::limitation::transfer, kGiB));
    std::uint32_t const split = db_.addProfile("split");
    // 0x3e sets the bits for Monday to Friday and 0x41 those for Sunday and Saturday, so the two
    // parts cover the week between them. The second has no limits and prints as Unlimited.
    db_.limit(split, fields(key::limitation::download, 2 * kGiB), weekdays(0x3e));
    db_.limit(split, {}, weekdays(0x41));
    std::uint32_t const free = db_.addProfile("free");

    std::uint32_t const unused = db_.addUser("unused"), active = db_.addUser("active"), queued = db_.addUser("queued"),
                        none = db_.addUser("none");
    db_.giveProfile(unused, hour);
    // The order matters: free is given first and becomes active, so the card shows it and not the
    // waiting hour.
    db_.giveProfile(active, free);
    db_.giveProfile(active, hour);
    db_.giveProfile(queued, split);
    addTemplate("card", "txt", "%u_username%: %v_profile%, %v_validity%, %v_uptime%, %v_traffic%\n");

    // An absent limit reads as Unlimited, but a user without a profile gets empty values. The row
    // ends in a line break, which puts the footer on a line of its own.
    EXPECT_EQ(print("card", {unused, active, queued, none}).body,
              "[unused: One hour, 7 days, 01:00:00, 1.0 GiB Total\n"
              "active: free, Unlimited, Unlimited, Unlimited\n"
              "queued: split, Unlimited, Unlimited, 2.0 GiB Download (Weekdays); Unlimited (Weekend)\n"
              "none: , , , \n]\n");
    EXPECT_THAT(print("Vouchers", {unused}).body,
                AllOf(HasSubstr("<h2>One hour</h2>"), HasSubstr("<dd>7 days</dd>"), HasSubstr("<dd>01:00:00</dd>"),
                      HasSubstr("<dd>1.0 GiB Total</dd>")));
}

}  // namespace
}  // namespace varnel::test
