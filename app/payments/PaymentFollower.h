#pragma once

#include <cstdint>

#include "app/payments/PaymentChangeChecker.h"
#include "platform/base/Reference.h"

namespace varnel {

class Application;

/// Sees to it that a subscriber's session has a watcher whenever one of that subscriber's payments changes.
///
/// A purchase's own watcher gives up after a minute of polls, but a callback can come much later: the buyer is slow
/// while another tab polls, a pending payment clears, or the purchase was made before this login. Only a callback
/// that names a payment of this subscriber reaches the session; one that names none may come from anybody.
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
    /// Only one at a time: it refreshes the whole page once, however many payments changed before its run.
    Reference<PaymentChangeChecker> lateWatcher_;
};

}  // namespace varnel
