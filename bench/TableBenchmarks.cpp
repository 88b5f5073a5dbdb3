/*
 * Measures how long the server takes to answer clicks, searches and sorts in its tables, and
 * checks the answers on the way. What a table must show is worked out as a Listing from the
 * population's own functions, without asking the server. timeOf then compares the browser's page
 * with it and returns the time of the latest request, so it has to follow directly on the action
 * being measured. Working out a Listing does not count towards that time.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

#include "bench/Benchmarks.h"
#include "bench/Population.h"

namespace varnel::bench {
namespace {

using test::fields;
using test::TestBrowser;
using test::Texts;

constexpr int kClicks = 21;
constexpr int kSortRuns = 3;
constexpr std::size_t kRowsPerPage = 100;

using Numbers = std::vector<std::uint32_t>;
using SessionOrder = bool (*)(SessionFacts const&, SessionFacts const&);

// Makes a plain function from a field, a method or a free function, so that all columns fit the
// one SessionOrder type. NAS port IDs compare as text, which puts vlan10 before vlan9, unlike the
// NAS ports themselves.
template <auto kFact>
bool by(SessionFacts const& a, SessionFacts const& b) {
    return std::invoke(kFact, a) < std::invoke(kFact, b);
}

std::string userNameOf(SessionFacts const& session) {
    return userName(session.user);
}

struct SessionColumn {
    char const* header;
    std::uint32_t fieldId;
    SessionOrder isBefore;
};

constexpr SessionColumn kSessionColumns[] = {
    {"Username", key::session::userName.id, by<userNameOf>},
    {"NAS port", key::session::nasPort.id, by<&SessionFacts::nasPort>},
    {"NAS port ID", key::session::nasPortId.id, by<&SessionFacts::nasPortId>},
    {"Status", key::session::status.id, by<&SessionFacts::status>},
    {"User IP", key::session::userAddress.id, by<&SessionFacts::userAddress>},
    {"Router IP", key::session::routerAddress.id, by<&SessionFacts::router>},
    {"From time", key::session::fromTime.id, by<&SessionFacts::from>},
    {"Till time", key::session::tillTime.id, by<&SessionFacts::till>},
    {"Uptime", key::session::uptime.id, by<&SessionFacts::uptime>},
    {"Download", key::session::download.id, by<&SessionFacts::download>},
    {"Upload", key::session::upload.id, by<&SessionFacts::upload>},
};

/// A page's target: its time may double at ten times the usual history, no more.
Target pageTarget() {
    return atMost(size().users > Size::kUsualUsers ? 50 : 25, "ms");
}

/// What a table must show: how many records there are, and the user names on the page. Without names, only that the
/// page is full.
struct Listing {
    std::size_t total;
    Texts names;
};

enum class Direction { Up, Down };
enum class Page { First, Last };

// The end is exclusive and must not be below `first`: 3 and 6 give 3, 4, 5.
Numbers numbers(std::uint32_t first, std::uint32_t end) {
    Numbers all(end - first);
    std::iota(all.begin(), all.end(), first);
    return all;
}

// Expects users in the order in which they were added, not by name. The total is taken before the
// list is cut to one page. No users give no names, and timeOf then expects an empty table.
Listing listUsers(Numbers users) {
    std::ranges::sort(users);
    Listing listing{users.size()};
    users.resize(std::min(users.size(), kRowsPerPage));
    std::ranges::transform(users, std::back_inserter(listing.names), userName);
    return listing;
}

/// The sessions fill whole pages. Ties stand in the order in which they were added.
Listing listSessions(Numbers sessions, SessionOrder isBefore, Direction direction, Page page = Page::First) {
    auto const& facts = sessionFacts();
    auto const precedes = [&](std::uint32_t a, std::uint32_t b) {
        if (isBefore(facts[a], facts[b]))
            return direction == Direction::Up;
        return isBefore(facts[b], facts[a]) ? direction == Direction::Down : a < b;
    };
    Numbers shown(kRowsPerPage);
    // Picks one page without sorting all sessions. For the last page the order is reversed, so the
    // final hundred come out back to front, and the sort below turns them round. Breaking ties by
    // number leaves one possible result. At least kRowsPerPage sessions are needed, or the rest of
    // `shown` would stand for session 0.
    std::ranges::partial_sort_copy(sessions, shown, [&](std::uint32_t a, std::uint32_t b) {
        return page == Page::First ? precedes(a, b) : precedes(b, a);
    });
    std::ranges::sort(shown, precedes);

    Listing listing{sessions.size()};
    for (std::uint32_t const number : shown)
        listing.names.push_back(userNameOf(facts[number]));
    return listing;
}

/// Checks the table that the latest request brought, and returns what that request took.
double timeOf(Installation& varnel, TestBrowser& browser, Listing const& expected) {
    if (expected.names.empty())
        EXPECT_EQ(browser.column("Username").size(), std::min(expected.total, kRowsPerPage));
    else
        EXPECT_EQ(browser.column("Username"), expected.names);
    // The space ends the number, so that an expected total of 50 does not match 500. It is added
    // to the text as well, in case nothing follows the total there.
    EXPECT_THAT(browser.textOf(test::byClass("pager")) + ' ',
                testing::StartsWith(fmt::format("Total: {} ", expected.total)));
    return varnel.lastMilliseconds();
}

void showEverySessionColumn(Installation& varnel) {
    Numbers ids;
    std::ranges::transform(kSessionColumns, std::back_inserter(ids), &SessionColumn::fieldId);
    // Lists the field ids in the order of kSessionColumns after the handler's number, in the form
    // "5:1,2;".
    oz::message const setting = fields(key::nameValue::name, std::string(setting::tableColumns), key::nameValue::value,
                                       fmt::format("{}:{};", +handler::sessions, fmt::join(ids, ",")));
    EXPECT_EQ(oz::getError(varnel.ask(handler::settings, command::add, setting)), "");
}

/// The samples of the slowest of the four: up or down, first or last page.
Samples slowestSort(Installation& varnel, TestBrowser& admin, SessionColumn const& column) {
    struct View {
        char const* button;
        Direction direction;
        Page page;
        Listing listing;
        Samples times;
    };
    // The order matters, as each view is reached from the one before: a first click on the header
    // sorts up, and the next one on the same header sorts down. The click that begins another run
    // turns it up again.
    View views[] = {
        {column.header, Direction::Up, Page::First},
        {"Last page", Direction::Up, Page::Last},
        {column.header, Direction::Down, Page::First},
        {"Last page", Direction::Down, Page::Last},
    };
    for (View& view : views)
        view.listing = listSessions(numbers(0, size().sessions()), column.isBefore, view.direction, view.page);

    for (int run = 0; run < kSortRuns; ++run) {
        for (View& view : views) {
            admin.click(view.button);
            view.times.push_back(timeOf(varnel, admin, view.listing));
        }
    }
    // Compares the views by their median time, so one slow request does not decide which is the
    // slowest.
    return std::ranges::max_element(views, {}, [](View const& view) { return quantile(view.times, 0.5); })->times;
}

}  // namespace

Figures pageClicks(Installation& varnel) {
    Numbers const open = numbers(size().sessions() - size().openSessions(), size().sessions());
    Numbers online;
    for (std::uint32_t const session : open)
        online.push_back(sessionFacts()[session].user);
    std::pair<char const*, Listing> const pages[] = {
        {"Users", listUsers(numbers(0, size().users))},
        {"Active users", listUsers(online)},
        {"Active sessions", listSessions(open, by<&SessionFacts::till>, Direction::Down)},
        {"Sessions", listSessions(numbers(0, size().sessions()), by<&SessionFacts::till>, Direction::Down)},
        {"Logs", {size().logEntries()}},
    };

    TestBrowser admin = varnel.logInAsAdmin();
    Figures figures;
    for (auto const& page : pages) {
        Samples const times = repeat(kClicks, [&] {
            // Leaves the page first, so that each measured click opens it anew. This click is not
            // timed.
            admin.click("Routers");
            // The pages of what is active have their count before their name, once they have been shown.
            admin.click(admin.has(page.first) ? page.first : fmt::format("{} {}", page.second.total, page.first));
            return timeOf(varnel, admin, page.second);
        });
        figures.push_back({fmt::format("a click on \"{}\"", page.first), pageTarget(), times});
    }
    return figures;
}

Figures quickSearch(Installation& varnel) {
    TestBrowser admin = varnel.logInAsAdmin();
    admin.click("Users");
    // One digit fewer than the names have matches too few names to fill a page, so every user has to be looked at.
    int digits = std::stoi(std::string("1234567890").substr(0, userNameDigits() - 1));
    Samples const times = repeat(kClicks, [&] {
        // Each search has a text of its own. With five-digit names the first is 1235, which is in
        // 12350 to 12359 and in 01235, 11235, 21235, 31235 and 41235: 15 names, well below a page
        // of 100.
        std::string const text = std::to_string(++digits);
        Numbers matches = numbers(0, size().users);
        std::erase_if(matches, [&](std::uint32_t user) { return userName(user).find(text) == std::string::npos; });
        admin.type("Search", text);
        admin.pressEnter("Search");
        return timeOf(varnel, admin, listUsers(matches));
    });
    return {{"quick search in users", pageTarget(), times}};
}

Figures sessionSorting(Installation& varnel) {
    showEverySessionColumn(varnel);
    TestBrowser admin = varnel.logInAsAdmin();
    admin.click("Sessions");
    Figures figures;
    for (SessionColumn const& column : kSessionColumns) {
        figures.push_back({fmt::format("sessions by \"{}\", slowest end page", column.header), pageTarget(),
                           slowestSort(varnel, admin, column)});
    }
    return figures;
}

}  // namespace varnel::bench
