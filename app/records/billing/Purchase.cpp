#include "app/records/billing/Purchase.h"

#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/Payment.h"
#include "app/records/fields/FieldTable.h"
#include "platform/base/Dates.h"

namespace varnel {

Purchase::Purchase(User const* user) : Purchase(idOf(user), user ? user->getUsername() : std::string()) {}

Purchase::Purchase(std::uint32_t userId, std::string userName)
    : userId_(userId), userName_(std::move(userName)), time_(currentTime()) {}

DataHandler* Purchase::getHandler() const {
    return PurchaseHandler::getSingleton();
}

void Purchase::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::purchase;
    fields.ungrouped()
        .add<KorCustNameField>("pu_owner", key::owner, Text::Owner, &Purchase::owner_)
        .add<KorU32Field>("pu_userId", key::userId, Text::User, &Purchase::userId_)
        .add<KorTimeStampField>("pu_timestamp", k::time, Text::Time, &Purchase::time_)
        .add<KorText>("pu_userName", k::userName, Text::Username, &Purchase::userName_);
}

void Purchase::getPayments(std::vector<Reference<DbObj>>& out, VarnelStore* store) const {
    VarnelTableFilter const ofPurchase(key::payment::purchaseId, getId());
    out.clear();
    PaymentHandler::getSingleton()->getAll(out, 0, kNoId, &ofPurchase, nullptr, nullptr, store);
}

Reference<Payment> Purchase::getFirstPayment(VarnelStore* store) const {
    std::vector<Reference<DbObj>> payments;
    getPayments(payments, store);
    return payments.empty() ? nullptr : refCast<Payment>(payments.front());
}

}  // namespace varnel
