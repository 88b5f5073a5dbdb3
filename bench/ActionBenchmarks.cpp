#include <fmt/core.h>
#include <gmock/gmock.h>

#include "bench/Benchmarks.h"
#include "bench/Population.h"

namespace varnel::bench {
namespace {

using test::TestBrowser;

constexpr int kRuns = 3;
constexpr std::uint32_t kBatchSize = 999;
constexpr double kBytesPerKB = 1000;

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

/// The addresses on this server that a page or a style sheet names after `opening`.
std::vector<std::string> addressesIn(std::string_view text, std::string_view opening) {
    std::vector<std::string> addresses;
    for (std::size_t at; (at = text.find(opening)) != text.npos;) {
        text.remove_prefix(at + opening.size());
        if (text.starts_with('/'))
            addresses.emplace_back(text.substr(0, text.find('"')));
    }
    return addresses;
}

}  // namespace

Figures removeAllLogs(Installation& varnel) {
    Samples const times = repeat(kRuns, [&] {
        varnel.reset();
        EXPECT_EQ(varnel.count(handler::logs), size().logEntries());
        TestBrowser admin = varnel.logInAsAdmin();
        admin.click("Logs");
        admin.pickMenu("Edit", "Remove all");
        admin.click("Confirm");
        EXPECT_EQ(admin.result(), "Operation successful");
        EXPECT_EQ(varnel.count(handler::logs), 0U);
        return varnel.lastMilliseconds();
    });
    return {{"\"Remove all\" on the logs", atMost(1000, "ms"), times}};
}

Figures userBatch(Installation& varnel) {
    TestBrowser admin = varnel.logInAsAdmin();
    admin.click("Users");
    admin.pickMenu("Add", "Batch");
    admin.type("Number of users", std::to_string(kBatchSize));
    // Long enough that no name is drawn twice. The only profile is chosen already.
    admin.choose("Username length", "12");

    std::uint32_t users = size().users;
    Samples const times = repeat(kRuns, [&] {
        admin.click("Add");
        EXPECT_EQ(admin.result(), "Operations successful");
        users += kBatchSize;
        for (std::uint32_t const kind : {handler::users, handler::userProfiles, handler::purchases, handler::payments})
            EXPECT_EQ(varnel.count(kind), users);
        return varnel.lastMilliseconds();
    });
    return {{"a batch of 999 users with a priced profile", atMost(4000, "ms"), times}};
}

Figures report(Installation& varnel) {
    TestBrowser admin = varnel.logInAsAdmin();
    admin.click("Reports");
    admin.choose("Owner", kReseller);
    admin.click("Generate");
    if (admin.commands().empty()) {
        ADD_FAILURE() << "no report opens: " << admin.result();
        return {};
    }
    std::string const url = std::get<BrowserOpenWindowCommand>(admin.commands().front()).url;

    Samples const times = repeat(kRuns, [&] {
        std::string const document = admin.get(url).body;
        EXPECT_EQ(occurrences(document, ">user"), size().users / kResellerShare);
        EXPECT_EQ(occurrences(document, "<tr"), 1 + size().sessions() / kResellerShare);
        return varnel.lastMilliseconds();
    });
    return {{"a report over a fifth of the users and their sessions", atMost(4000, "ms"), times}};
}

Figures firstLoad(Installation& varnel) {
    TestBrowser visitor = varnel.visit();
    std::string const page = visitor.lastAnswer();
    std::size_t bytes = page.size();
    for (std::string_view const attribute : {" href=\"", " src=\""}) {
        auto const parts = addressesIn(page, attribute);
        EXPECT_FALSE(parts.empty()) << "the page lacks its styles or its script";
        for (std::string const& part : parts) {
            std::string const content = visitor.get(part).body;
            bytes += content.size();
            for (std::string const& picture : addressesIn(content, "url(\""))
                bytes += visitor.get(picture).body.size();
        }
    }
    return {{"first page with script, styles and logo, uncompressed",
             atMost(100, "kB"),
             {static_cast<double>(bytes) / kBytesPerKB}}};
}

}  // namespace varnel::bench
