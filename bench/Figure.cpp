#include "bench/Figure.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace varnel::bench {
namespace {

constexpr std::string_view kLine = "{:<54}{:>10}{:>16}{:>13}  {:<6}{:>6}";

constexpr int kLoadAverages = 3;

}  // namespace

std::string rounded(double value) {
    return fmt::format("{:.{}f}", value, value >= 100 ? 0 : value >= 10 ? 1 : 2);
}

double loadAverage() {
    double load = 0;
    getloadavg(&load, 1);
    return load;
}

std::string loadAverages() {
    double loads[kLoadAverages] = {};
    getloadavg(loads, kLoadAverages);
    return fmt::format("{:.2f} {:.2f} {:.2f}", loads[0], loads[1], loads[2]);
}

double Figure::value() const {
    return quantile(samples, 0.5);
}

std::string Figure::valueText() const {
    return fmt::format("{} {}", rounded(value()), target.unit);
}

bool Figure::isOnTarget() const {
    switch (target.bound) {
    case Target::Bound::AtMost: return value() <= target.value;
    case Target::Bound::AtLeast: return value() >= target.value;
    case Target::Bound::None: return true;
    }
    return true;
}

std::string Figure::toString() const {
    bool const hasTarget = target.bound != Target::Bound::None;
    char const* const sign = target.bound == Target::Bound::AtMost ? "<=" : ">=";
    return fmt::format(kLine, name, valueText(),
                       fmt::format("{}..{}", rounded(quantile(samples, 0)), rounded(quantile(samples, 1))),
                       hasTarget ? fmt::format("{} {} {}", sign, target.value, target.unit) : "",
                       !hasTarget     ? ""
                       : isOnTarget() ? "ok"
                                      : "MISSED",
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
