#include "app/records/billing/Payment.h"

#include "app/core/handlers/PaymentHandler.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/Purchase.h"
#include "app/records/fields/FieldTable.h"
#include "app/records/profiles/Profile.h"
#include "platform/base/Dates.h"

namespace varnel {

Payment::Payment(User const* user, Profile const* profile, Purchase const* purchase, std::uint32_t method,
                 std::uint32_t status)
    : userId_(idOf(user)),
      purchaseId_(idOf(purchase)),
      start_(currentTime()),
      end_(start_),
      price_(profile ? profile->getPrice() : 0),
      method_(method),
      status_(status) {
    if (Customer const* const customer = Customer::getActive())
        currency_ = customer->getCurrency();
}

DataHandler* Payment::getHandler() const {
    return PaymentHandler::getSingleton();
}

void Payment::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::payment;
    fields.ungrouped(field::readOnly)
        .add<KorCustNameField>("r_owner", key::owner, Text::Owner, &Payment::owner_)
        .add<KorU32Field>("pa_userId", key::userId, "User ID", &Payment::userId_, field::technical)
        .add<KorText>("pa_userName", k::userName, Text::Username, &Payment::userName_, field::column)
        .add<KorTimeStampField>("pa_transStart", k::start, Text::StartTime, &Payment::start_)
        .add<KorTimeStampField>("pa_transEnd", k::end, Text::EndTime, &Payment::end_, field::column,
                                I18N::getText(Text::Waiting))
        .add<KorPaymentStatusField>("pa_transStatus", k::status, Text::Status, &Payment::status_, field::column)
        .add<KorMoneyField>("pa_price", k::price, Text::Price, &Payment::price_, field::column)
        .add<KorText>("pa_currency", k::currency, Text::Currency, &Payment::currency_, field::column)
        .add<KorU32Field>("pa_purchaseId", k::purchaseId, Text::Purchase, &Payment::purchaseId_, field::technical)
        .add<KorText>("pa_resultMsg", k::result, Text::Result, &Payment::result_, field::column)
        .add<KorPaymentMethodField>("pa_method", k::method, Text::Type, &Payment::method_, field::column)
        .add<KorText>("pa_key", k::transactionKey, "Key", &Payment::transactionKey_, field::technical);
}

void Payment::setStatus(std::uint32_t status, std::string result) {
    status_ = status;
    result_ = std::move(result);
}

}  // namespace varnel
