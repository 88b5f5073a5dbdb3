#pragma once

#include <cstdint>

#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/session/Runnable.h"

namespace varnel {

/// Waits a limited number of runs for the callback of one payment, and then refreshes its session's status page.
///
/// It hears of a callback outside its session, so it only takes note then. A callback that names no payment, or
/// another one, changes nothing.
class PaymentChangeChecker : public Runnable, public ChangeListener {
public:
    static constexpr std::uint32_t kRuns = 12;
    static constexpr std::uint32_t kIntervalMs = 5000;

    explicit PaymentChangeChecker(std::uint32_t paymentId);

    std::string_view getClass() const override { return "PaymentChangeChecker"; }
    std::uint32_t getCallbackInterval() const override { return kIntervalMs; }

    void run() override;
    void stateChanged(ChangeEvent const& event) override;

private:
    std::uint32_t runsLeft_ = kRuns;
    bool changed_ = false;
    std::uint32_t paymentId_;
};

}  // namespace varnel
