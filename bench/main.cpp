#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>

#include "bench/Benchmarks.h"
#include "bench/Population.h"
#include "bench/Ports.h"
#include "tests/support/TempDir.h"

namespace varnel::bench {
namespace {

struct Benchmark {
    std::string_view name;
    Figures (*run)(Installation&);
};

constexpr Benchmark kBenchmarks[] = {
    {"authorisation", authorisationRate},
    {"refusals", refusalRate},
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

constexpr std::string_view kSummaryLine = "{:<54}{}";
constexpr std::string_view kSummaryCell = "{:>26}";

struct Choices {
    std::vector<Benchmark> benchmarks;
    std::vector<std::uint32_t> sizes;
    /// Where the filled databases of each size are kept, in a directory named by its count of users.
    std::optional<std::string> keptDir;
    PortRange ports;
};

/// What one benchmark measured at one size, with the load of the machine right after.
struct Measured {
    std::string name;
    std::string value;
    double load;
};

int printUsage(int exitStatus) {
    std::string names;
    for (Benchmark const& benchmark : kBenchmarks)
        appendJoined(names, " ", benchmark.name);
    fmt::print(
        "Usage: scripts/bench [--users N | --sizes N,N...] [--ports FROM-TO] [--keep DIR] [BENCHMARK...]\n\n"
        "  --users N       Fills the database with N users, {} sessions and as many log entries for each, and a\n"
        "                  tenth of them online; {} by default.\n"
        "  --sizes N,N...  Measures at each of these counts of users in turn, and ends with a table of them all.\n"
        "  --ports FROM-TO Listens, and sends RADIUS, only from ports of this range; {}-{} by default.\n"
        "  --keep DIR      Keeps the filled databases of each size in DIR/N, and takes them from there the next time.\n"
        "  BENCHMARK       {}\n\n"
        "A wrong answer ends the run with a failure. A missed target is only marked, since it may be the machine's.\n"
        "Each figure has the machine's load average beside it.\n",
        Size::kSessionsPerUser, Size::kUsualUsers, PortRange{}.first, PortRange{}.last, names);
    return exitStatus;
}

void say(std::string_view line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

std::optional<std::uint32_t> countIn(std::string_view text) {
    std::uint32_t count = 0;
    auto const [end, failure] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (failure != std::errc() || end != text.data() + text.size() || count < Size::kFewestUsers ||
        count > Size::kMostUsers)
        return std::nullopt;
    return count;
}

std::optional<std::vector<std::uint32_t>> countsIn(std::string_view text) {
    std::vector<std::uint32_t> counts;
    for (std::size_t comma = 0; comma != text.npos; text.remove_prefix(comma + 1)) {
        comma = text.find(',');
        auto const count = countIn(text.substr(0, comma));
        if (!count)
            return std::nullopt;
        counts.push_back(*count);
        if (comma == text.npos)
            break;
    }
    return counts;
}

std::optional<std::vector<Measured>> measure(std::span<Benchmark const> chosen, std::string const& populatedDir) {
    Size const& filled = size();
    if (std::error_code unreadable; !std::filesystem::exists(populatedDir + "/main.db", unreadable)) {
        say(fmt::format("Filling a database with {} users, {} sessions ({} open) and {} log entries...", filled.users,
                        filled.sessions(), filled.openSessions(), filled.logEntries()));
        populate(populatedDir);
    }
    carryOver(populatedDir);

    say(fmt::format("\nWith {} users, {} sessions and {} log entries; load averages {}", filled.users,
                    filled.sessions(), filled.logEntries(), loadAverages()));
    say(figureHeading());
    std::vector<Measured> measured;
    for (Benchmark const& benchmark : chosen) {
        Installation varnel(populatedDir);
        Figures const figures = testing::Test::HasFailure() ? Figures() : benchmark.run(varnel);
        varnel.stop();
        if (testing::Test::HasFailure()) {
            say(fmt::format("The benchmark \"{}\" failed.", benchmark.name));
            return std::nullopt;
        }
        for (Figure const& figure : figures) {
            say(figure.toString());
            measured.push_back({figure.name, figure.valueText(), loadAverage()});
        }
    }
    return measured;
}

/// One row for each figure, one column for each size.
void summarise(std::vector<std::uint32_t> const& sizes, std::vector<std::vector<Measured>> const& columns) {
    std::string heading;
    for (std::uint32_t const users : sizes)
        heading += fmt::format(kSummaryCell, fmt::format("{} users (load)", users));
    say(fmt::format("\nMedians at each size, with the load average when each was measured\n"));
    say(fmt::format(kSummaryLine, "", heading));
    for (std::size_t row = 0; row < columns.front().size(); ++row) {
        std::string cells;
        for (std::vector<Measured> const& column : columns)
            cells += fmt::format(kSummaryCell, fmt::format("{} ({})", column[row].value, rounded(column[row].load)));
        say(fmt::format(kSummaryLine, columns.front()[row].name, cells));
    }
}

int run(Choices const& choices) {
    usePorts(choices.ports);
    std::vector<std::vector<Measured>> columns;
    for (std::uint32_t const users : choices.sizes) {
        setSize({users});
        std::optional<test::TempDir> scratch;
        std::string populatedDir;
        if (choices.keptDir)
            populatedDir = fmt::format("{}/{}", *choices.keptDir, users);
        else
            populatedDir = scratch.emplace().path();
        auto measured = measure(choices.benchmarks, populatedDir);
        if (!measured)
            return EXIT_FAILURE;
        columns.push_back(std::move(*measured));
    }
    if (columns.size() > 1)
        summarise(choices.sizes, columns);
    return EXIT_SUCCESS;
}

int run(std::vector<std::string_view> const& arguments) {
    Choices choices{.sizes = {Size::kUsualUsers}};
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        auto const* const named = std::ranges::find(kBenchmarks, *argument, &Benchmark::name);
        bool const hasValue = argument + 1 != arguments.end();
        if (named != std::end(kBenchmarks)) {
            choices.benchmarks.push_back(*named);
        } else if (*argument == "--keep" && hasValue) {
            choices.keptDir = std::string(*++argument);
        } else if (auto const counts = *argument == "--sizes" && hasValue ? countsIn(*++argument) : std::nullopt) {
            choices.sizes = *counts;
        } else if (auto const count = *argument == "--users" && hasValue ? countIn(*++argument) : std::nullopt) {
            choices.sizes = {*count};
        } else if (auto const ports =
                       *argument == "--ports" && hasValue ? PortRange::parse(*++argument) : std::nullopt) {
            choices.ports = *ports;
        } else {
            return printUsage(*argument == "--help" ? EXIT_SUCCESS : EXIT_FAILURE);
        }
    }
    if (choices.benchmarks.empty())
        choices.benchmarks.assign(std::begin(kBenchmarks), std::end(kBenchmarks));
    return run(choices);
}

}  // namespace
}  // namespace varnel::bench

int main(int argc, char** argv) {
    return varnel::bench::run({argv + 1, argv + argc});
}
