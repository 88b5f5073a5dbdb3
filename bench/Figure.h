#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::bench {

using Clock = std::chrono::steady_clock;
using Samples = std::vector<double>;

struct Target {
    /// `None` for a figure that is told without being held to anything.
    enum class Bound { AtMost, AtLeast, None };

    Bound bound;
    double value;
    std::string_view unit;
};

constexpr Target atMost(double value, std::string_view unit) {
    return {Target::Bound::AtMost, value, unit};
}

constexpr Target atLeast(double value, std::string_view unit) {
    return {Target::Bound::AtLeast, value, unit};
}

constexpr Target noTarget(std::string_view unit) {
    return {Target::Bound::None, 0, unit};
}

/// One line of the results. Its value is the median of the samples.
struct Figure {
    std::string name;
    Target target;
    Samples samples;

    double value() const;
    /// The median with its unit, rounded.
    std::string valueText() const;
    bool isOnTarget() const;
    /// A line to stand below `figureHeading`. It ends with the machine's load average, which tells how far to trust it.
    std::string toString() const;
};

using Figures = std::vector<Figure>;

std::string figureHeading();
/// Of the last minute, from /proc/loadavg.
double loadAverage();
/// The three of the last minute, five minutes and a quarter of an hour.
std::string loadAverages();
/// With about three digits that count.
std::string rounded(double value);

Samples repeat(int times, std::function<double()> const& measure);
/// The value that this share of the samples does not exceed; 0 when there are none.
double quantile(Samples samples, double share);
double millisecondsSince(Clock::time_point start);

}  // namespace varnel::bench
