#include "bench/Figure.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace varnel::bench {
namespace {

constexpr std::string_view kLine = "{:<54}{:>10}{:>16}{:>13}  {:<6}{:>6}";

/// With about three digits that count.
std::string rounded(double value) {
    return fmt::format("{:.{}f}", value, value >= 100 ? 0 : value >= 10 ? 1 : 2);
}

double loadAverage() {
    double load = 0;
    getloadavg(&load, 1);
    return load;
}

}  // namespace

double Figure::value() const {
    return quantile(samples, 0.5);
}

bool Figure::isOnTarget() const {
    return target.bound == Target::Bound::AtMost ? value() <= target.value : value() >= target.value;
}

std::string Figure::toString() const {
    char const* const sign = target.bound == Target::Bound::AtMost ? "<=" : ">=";
    return fmt::format(kLine, name, fmt::format("{} {}", rounded(value()), target.unit),
                       fmt::format("{}..{}", rounded(quantile(samples, 0)), rounded(quantile(samples, 1))),
                       fmt::format("{} {} {}", sign, target.value, target.unit), isOnTarget() ? "ok" : "MISSED",
                       rounded(loadAverage()));
}

std::string figureHeading() {
    return fmt::format(kLine, "", "median", "range", "target", "", "load");
}

Samples repeat(int times, std::function<double()> const& measure) {
    Samples samples(times);
    std::ranges::generate(samples, measure);
    return samples;
}

double quantile(Samples samples, double share) {
    if (samples.empty())
        return 0;
    std::ranges::sort(samples);
    return samples[static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size() - 1)))];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace varnel::bench
