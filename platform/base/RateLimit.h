#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

/// The speeds a subscriber is allowed. Rates are bits a second; 0 means "not set" throughout.
///
/// The text form holds the parts that are set: "1M/4M burst=2M/8M threshold=512k/2M time=8s/8s min=256k/1M priority=3".
class RateLimit {
public:
    struct Pair {
        std::uint64_t rx = 0;  ///< The subscriber's upload.
        std::uint64_t tx = 0;  ///< The subscriber's download.

        bool operator==(Pair const&) const = default;
    };

    RateLimit() = default;
    explicit RateLimit(std::string_view text) { initFromString(text); }

    /// Replaces the value; parts that cannot be read are left unset.
    void initFromString(std::string_view text);
    /// Whether `initFromString` takes this word of a text for a part or the priority. It passes over any other.
    static bool reads(std::string_view word);

    /// The text form; with `spelledOut`, one for people to read, which is not read back.
    std::string toString(bool spelledOut = false) const;

    /// The two rates with their labels behind them, such as "4 Mbit/s download, 1 Mbit/s upload".
    std::string getUserFriendly(std::string_view download, std::string_view upload, std::string_view separator) const;

    /// Keeps the stricter of each value: the lower rate or time, the lower priority (the higher number).
    void merge(RateLimit const& other);
    void merge(std::string_view text) { merge(RateLimit(text)); }

    Pair getRateLimit() const { return rate_; }
    Pair getBurstRate() const { return burstRate_; }
    Pair getBurstThres() const { return burstThreshold_; }
    Pair getBurstTime() const { return burstTime_; }
    Pair getMinRate() const { return minRate_; }
    /// 1 is the highest, 8 the lowest.
    int getPriority() const { return priority_; }

    void setRateLimit(std::uint64_t rx, std::uint64_t tx) { rate_ = {rx, tx}; }
    void setBurstRate(std::uint64_t rx, std::uint64_t tx) { burstRate_ = {rx, tx}; }
    void setBurstThres(std::uint64_t rx, std::uint64_t tx) { burstThreshold_ = {rx, tx}; }
    void setBurstTime(std::uint64_t rx, std::uint64_t tx) { burstTime_ = {rx, tx}; }
    void setMinRate(std::uint64_t rx, std::uint64_t tx) { minRate_ = {rx, tx}; }
    void setPriority(int priority) { priority_ = priority; }

    bool operator==(RateLimit const&) const = default;

private:
    struct Part;
    struct Word;
    static Part const kParts[5];

    Pair rate_, burstRate_, burstThreshold_, burstTime_, minRate_;
    int priority_ = 0;
};

/// The stricter of two limits, where 0 means no limit.
template <typename Number>
constexpr Number stricterLimit(Number a, Number b) {
    return a == 0 || (b != 0 && b < a) ? b : a;
}

}  // namespace varnel
