#include "app/payments/PaymentFollower.h"

#include "app/payments/PaymentService.h"
#include "app/records/billing/Payment.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {

PaymentFollower::PaymentFollower(Application& application, std::uint32_t userId)
    : application_(application), userId_(userId) {
    if (PaymentService* const service = PaymentService::find())
        service->addChangeListener(this);
}

void PaymentFollower::watch(std::uint32_t paymentId) {
    application_.enqueueTask(makeRef<PaymentChangeChecker>(paymentId));
}

void PaymentFollower::stateChanged(ChangeEvent const& event) {
    auto const* const payment = static_cast<Payment const*>(event.source);
    if (!payment || payment->getUserId() != userId_)
        return;
    if (lateWatcher_ && !lateWatcher_->isFinished())
        return;
    lateWatcher_ = makeRef<PaymentChangeChecker>(payment->getId());
    lateWatcher_->stateChanged(event);
    application_.enqueueTask(lateWatcher_);
}

}  // namespace varnel
