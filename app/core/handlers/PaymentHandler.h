#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class Payment;
class Profile;
class User;

class PaymentHandler : public RecordHandler<PaymentHandler, Payment, handler::payments> {
public:
    std::string_view getClass() const override { return "PaymentHandler"; }

    /// Opens an online payment and sends the browser to the gateway. Gives the payment's id, or `kNoId` and the reason.
    std::uint32_t startPayment(User const& user, Profile const& profile, std::uint32_t method,
                               std::string& error) const;

    /// Removes a purchase's payments from the customer's deposit, unannounced. Gives their number; `kNoId` on failure.
    std::uint32_t removeCustomerDeposits(std::uint32_t purchaseId) const;

private:
    oz::message sendStartCmd(User const& user, Profile const& profile, std::uint32_t method) const;
    static bool constructPaymentForm(oz::message const& reply);
};

}  // namespace varnel
