#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "bench/Benchmarks.h"
#include "bench/Population.h"
#include "tests/support/TempDir.h"

namespace varnel::bench {
namespace {

struct Benchmark {
    std::string_view name;
    Figures (*run)(Installation&);
};

constexpr Benchmark kBenchmarks[] = {
    {"authorisation", authorisationRate},
    {"accounting", accountingRate},
    {"latency", radiusLatency},
    {"pages", pageClicks},
    {"search", quickSearch},
    {"sorting", sessionSorting},
    {"remove-all", removeAllLogs},
    {"batch", userBatch},
    {"report", report},
    {"first-load", firstLoad},
    {"memory", memory},
    {"start", startUp},
    {"attacks", underAttack},
};

int printUsage(int exitStatus) {
    std::string names;
    for (Benchmark const& benchmark : kBenchmarks)
        appendJoined(names, " ", benchmark.name);
    fmt::print(
        "Usage: scripts/bench [--keep DIR] [BENCHMARK...]\n\n"
        "  --keep DIR  Keeps the filled databases in DIR, and takes them from there the next time.\n"
        "  BENCHMARK   {}\n\n"
        "A wrong answer ends the run with a failure. A missed target is only marked, since it may be the machine's.\n",
        names);
    return exitStatus;
}

void say(std::string_view line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

int run(std::span<Benchmark const> chosen, std::string const& populatedDir) {
    if (std::error_code unreadable; !std::filesystem::exists(populatedDir + "/main.db", unreadable)) {
        say(fmt::format("Filling a database with {} users, {} sessions ({} open) and {} log entries...", kUserCount,
                        kSessionCount, kOpenSessionCount, kLogEntryCount));
        populate(populatedDir);
    }

    say(figureHeading());
    for (Benchmark const& benchmark : chosen) {
        Installation varnel(populatedDir);
        Figures const figures = testing::Test::HasFailure() ? Figures() : benchmark.run(varnel);
        varnel.stop();
        if (testing::Test::HasFailure()) {
            say(fmt::format("The benchmark \"{}\" failed.", benchmark.name));
            return EXIT_FAILURE;
        }
        for (Figure const& figure : figures)
            say(figure.toString());
    }
    return EXIT_SUCCESS;
}

int run(std::vector<std::string_view> const& arguments) {
    test::TempDir const scratch;
    std::string populatedDir = scratch.path();
    std::vector<Benchmark> chosen;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        auto const* const named = std::ranges::find(kBenchmarks, *argument, &Benchmark::name);
        if (named != std::end(kBenchmarks))
            chosen.push_back(*named);
        else if (*argument == "--keep" && argument + 1 != arguments.end())
            populatedDir = *++argument;
        else
            return printUsage(*argument == "--help" ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    return run(chosen.empty() ? std::span<Benchmark const>(kBenchmarks) : chosen, populatedDir);
}

}  // namespace
}  // namespace varnel::bench

int main(int argc, char** argv) {
    return varnel::bench::run({argv + 1, argv + argc});
}
