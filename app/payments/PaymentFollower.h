#pragma once

#include <cstdint>

#include "app/payments/PaymentChangeChecker.h"
#include "platform/base/Reference.h"
#include "platform/message/Protocol.h"

namespace varnel {

class Application;

/// Sees to it that a subscriber's session has a watcher whenever there is news of that subscriber's payments.
///
/// A purchase's own watcher gives up after a minute of polls, but a callback can come much later: the buyer is slow
/// while another tab polls, a pending payment clears, or the purchase was made before this login.
class PaymentFollower : public ChangeListener {
public:
    /// The application must outlive it.
    PaymentFollower(Application& application, std::uint32_t userId);

    /// Queues the watcher of a purchase that has just begun.
    void watch(std::uint32_t paymentId);

    void stateChanged(ChangeEvent const& event) override;

private:
    Application& application_;
    std::uint32_t userId_;
    std::uint32_t awaitedId_ = kNoId;  ///< The latest purchase, until it is reported as approved.
    /// Only one at a time, since anybody can send callbacks without end.
    Reference<PaymentChangeChecker> lateWatcher_;
};

}  // namespace varnel
