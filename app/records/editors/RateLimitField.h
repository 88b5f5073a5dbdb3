#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fields/inputs/CompositeFields.h"

namespace varnel {

class SelectField;

/// Edits the text form of a `RateLimit`: five pairs of an rx and a tx value, and a priority. An empty input stands for
/// 0.
///
/// What it cannot show, it gives back as it was given: a priority above the lowest, while no other is chosen, and the
/// words of the text that are no part of a rate limit.
class RateLimitField : public Column, public InputForwarder {
public:
    enum Part : std::size_t { Rate, BurstRate, BurstThreshold, BurstTime, MinRate, PartCount };

    explicit RateLimitField(std::string_view text = {});

    std::string_view getClass() const override { return "RateLimitField"; }
    /// The rate limit that the inputs show, in which an invalid input counts as 0.
    std::string toString() const override;
    /// The same, but nothing while an input is invalid.
    std::optional<std::string> getValue() const;

    // None of these is a change event.
    void initFromString(std::string_view text);
    void setValue(std::string_view text) { initFromString(text); }
    void setRateLimit(std::string rx, std::string tx) { setPart(Rate, std::move(rx), std::move(tx)); }
    void setBurstRate(std::string rx, std::string tx) { setPart(BurstRate, std::move(rx), std::move(tx)); }
    void setBurstThres(std::string rx, std::string tx) { setPart(BurstThreshold, std::move(rx), std::move(tx)); }
    /// Shows a time that it can read in its usual form: "90" as "1m30s".
    void setBurstTime(std::string rx, std::string tx);
    void setMinRate(std::string rx, std::string tx) { setPart(MinRate, std::move(rx), std::move(tx)); }
    /// 0 for none, then 1 for the highest down to 8 for the lowest; any other number selects nothing, and is kept.
    void setPriority(int priority);

    void stateChanged(ChangeEvent const& event) override;

private:
    struct Inputs {
        RegExpField* rx;
        RegExpField* tx;
    };

    void setPart(Part part, std::string rx, std::string tx);
    Row& addRow(std::string const& title);
    RegExpField* addInput(Row& row, std::size_t part, std::string const& caption);

    std::array<Inputs, PartCount> inputs_{};
    SelectField* priority_ = nullptr;
    bool settingPriority_ = false;
    int givenPriority_ = 0;
    std::string unshownWords_;
};

}  // namespace varnel
