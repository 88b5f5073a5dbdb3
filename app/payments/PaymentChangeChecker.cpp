#include "app/payments/PaymentChangeChecker.h"

#include "app/payments/PaymentService.h"
#include "app/subscriber/UserStatusPageModel.h"
#include "platform/base/Trace.h"

namespace varnel {

PaymentChangeChecker::PaymentChangeChecker(std::uint32_t paymentId) : paymentId_(paymentId) {
    tdout("watch for payment {}", paymentId);
    if (PaymentService* const service = PaymentService::find())
        service->addChangeListener(this);
}

void PaymentChangeChecker::stateChanged(ChangeEvent const& event) {
    // A callback that names no payment may come from anybody, and must not rebuild a subscriber's page.
    if (!event.source || event.source->toInt() != paymentId_)
        return;
    tdout("paymentChanged {}", paymentId_);
    changed_ = true;
    runsLeft_ = 1;
}

void PaymentChangeChecker::run() {
    if (UserStatusPageModel* const page = UserStatusPageModel::getActive(); page && changed_) {
        page->refreshPayments();
        page->refreshProfiles();
    }

    --runsLeft_;
    tdout("{} runs left", runsLeft_);
    if (runsLeft_ > 0)
        return;
    finish();
    if (PaymentService* const service = PaymentService::find())
        service->removeChangeListener(this);
}

}  // namespace varnel
