#include <fmt/core.h>
#include <gtest/gtest.h>

#include <thread>

#include "bench/Benchmarks.h"
#include "bench/LoadGenerator.h"
#include "bench/Population.h"

namespace varnel::bench {
namespace {

using namespace std::chrono_literals;
using test::fields;

constexpr int kRuns = 5;
constexpr LoadGenerator::Pace kFlood{.mostInFlight = 64};
constexpr LoadGenerator::Pace kSteady{.interval = 500us};
constexpr std::size_t kLogonsInFlood = 90'000;
constexpr std::size_t kSessionsInFlood = 15'000;
/// Four seconds' worth.
constexpr std::size_t kSessionsInSteadyRun = 2'000;
constexpr int kBrowserCount = 40;
constexpr auto kLongestBackup = 10min;

/// Accounting is also answered when it is not understood, so only the records tell that it was.
void expectSessionsAdded(Installation& varnel, std::size_t count) {
    EXPECT_EQ(varnel.count(handler::sessions), size().sessions() + count);
    EXPECT_EQ(varnel.count(handler::sessions, fields(key::session::active, true)), size().openSessions());
}

/// Saves an archive of both databases. Each is as large as the databases, 2.5 GB at ten times the usual size, and stays
/// until the installation goes: removing one frees all its blocks at once, which on a disk mounted with discard holds
/// up every sync for some seconds, also after the removal has returned, and the runs time backups alone.
void saveBackup(Installation& varnel, int number) {
    std::string const archive = fmt::format("bench{}.tar", number);
    oz::message const job = fields(key::database::job, static_cast<std::uint64_t>(number) + 1);
    oz::message order =
        fields(key::database::archive, archive, key::database::parts, backup::mainDatabase | backup::logDatabase);
    order.merge(job);
    EXPECT_EQ(oz::getError(varnel.ask(handler::database, command::saveAll, order)), "");
    // At ten times the usual size, a backup takes longer than a test waits for anything.
    auto const deadline = std::chrono::steady_clock::now() + kLongestBackup;
    oz::message status;
    while (oz::isError(status = varnel.ask(handler::database, command::status, job)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(status.has(key::database::outcome));
    EXPECT_EQ(status.get(key::database::outcome), "");
}

/// Sorts all the sessions, for a page in their middle.
void listSlowly(Installation& varnel) {
    oz::message const reply = varnel.ask(handler::sessions, command::list,
                                         fields(key::ordering, std::vector{key::session::download.id}, key::position,
                                                size().sessions() / 2, key::count, 1));
    EXPECT_EQ(reply.get(key::objects).size(), 1U) << oz::getError(reply);
}

/// The 99th percentile of a steady load, with `disturb` called again and again beside it.
Samples latencyDuring(Installation& varnel, Traffic& traffic, std::function<void()> const& disturb) {
    return repeat(kRuns, [&] {
        Traffic::Requests const requests = traffic.mixed(kSessionsInSteadyRun);
        std::jthread const disturber([&](std::stop_token const& end) {
            while (!end.stop_requested() && !testing::Test::HasFailure())
                disturb();
        });
        return quantile(LoadGenerator::run(varnel.radiusPort(), requests, kSteady).latencies, 0.99);
    });
}

Installation::Memory mostMemoryUnderLoad(Installation& varnel, Traffic::Requests const& requests) {
    Installation::Memory most;
    std::jthread watcher([&](std::stop_token const& end) {
        for (; !end.stop_requested(); std::this_thread::sleep_for(20ms)) {
            Installation::Memory const now = varnel.residentMiB();
            most = {std::max(most.own, now.own), std::max(most.mapped, now.mapped)};
        }
    });
    LoadGenerator::run(varnel.radiusPort(), requests, kFlood);
    watcher = {};
    return most;
}

/// Each browser has been to the large tables, and keeps a page of rows of each.
double memoryPerBrowser(Installation& varnel) {
    auto const addBrowser = [&] {
        test::TestBrowser browser = varnel.logInAsAdmin();
        for (char const* const page : {"Users", "Active users", "Active sessions", "Sessions", "Logs", "Payments"})
            EXPECT_TRUE(browser.click(page));
    };
    // What the first one makes the server load is shared by all.
    addBrowser();
    double const before = varnel.residentMiB().own;
    for (int number = 0; number < kBrowserCount; ++number)
        addBrowser();
    return (varnel.residentMiB().own - before) / kBrowserCount;
}

}  // namespace

Figures authorisationRate(Installation& varnel) {
    Traffic traffic;
    Samples const rates = repeat(kRuns, [&] {
        return LoadGenerator::run(varnel.radiusPort(), traffic.logons(kLogonsInFlood), kFlood).perSecond;
    });
    return {{"authorisations, 64 in flight", atLeast(36'000, "/s"), rates}};
}

Figures refusalRate(Installation& varnel) {
    Traffic traffic;
    std::uint32_t const entriesBefore = varnel.count(handler::logs);
    Samples const rates = repeat(kRuns, [&] {
        return LoadGenerator::run(varnel.radiusPort(), traffic.refusedLogons(kLogonsInFlood), kFlood,
                                  LoadGenerator::Expect::Refusal)
            .perSecond;
    });
    // Each answer came after its log entry was stored.
    EXPECT_EQ(varnel.count(handler::logs), entriesBefore + kRuns * kLogonsInFlood);
    return {{"authorisations, all refused and logged, 64 in flight", atLeast(36'000, "/s"), rates}};
}

Figures accountingRate(Installation& varnel) {
    Traffic traffic;
    Samples const rates = repeat(kRuns, [&] {
        return LoadGenerator::run(varnel.radiusPort(), traffic.sessions(kSessionsInFlood), kFlood).perSecond;
    });
    expectSessionsAdded(varnel, kRuns * kSessionsInFlood);
    return {{"accounting, on disk before its answer, 64 in flight", atLeast(20'000, "/s"), rates}};
}

Figures radiusLatency(Installation& varnel) {
    constexpr Target kTarget = atMost(25, "ms");
    Traffic traffic;
    int backups = 0;
    Figures figures{
        {"RADIUS p99 at 2,000/s, during a backup", kTarget,
         latencyDuring(varnel, traffic, [&] { saveBackup(varnel, ++backups); })},
        {"RADIUS p99 at 2,000/s, during a slow list", kTarget,
         latencyDuring(varnel, traffic, [&] { listSlowly(varnel); })},
    };
    expectSessionsAdded(varnel, figures.size() * kRuns * kSessionsInSteadyRun);
    return figures;
}

Figures memory(Installation& varnel) {
    Traffic traffic;
    Samples own;
    Samples mapped;
    for (int run = 0; run < kRuns; ++run) {
        Installation::Memory const most = mostMemoryUnderLoad(varnel, traffic.mixed(kSessionsInFlood));
        own.push_back(most.own);
        mapped.push_back(most.mapped);
    }
    expectSessionsAdded(varnel, kRuns * kSessionsInFlood);
    return {{"resident memory of both processes, under RADIUS load", atMost(64, "MiB"), own},
            {"the database files' pages mapped beside it", noTarget("MiB"), mapped},
            {"resident memory for each logged-in browser", atMost(1, "MiB"), {memoryPerBrowser(varnel)}}};
}

Figures startUp(Installation& varnel) {
    Traffic traffic;
    Samples const times = repeat(kRuns, [&] {
        Traffic::Requests const logon = traffic.logons(1);
        varnel.stop();
        auto const start = Clock::now();
        varnel.start();
        LoadGenerator::run(varnel.radiusPort(), logon, kFlood);
        varnel.visit();
        return millisecondsSince(start);
    });
    return {{"start until the first RADIUS answer and page", atMost(300, "ms"), times}};
}

}  // namespace varnel::bench
