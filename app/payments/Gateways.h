#pragma once

#include "app/payments/PaymentGateway.h"
#include "platform/message/RecordValues.h"

namespace varnel {

class PayPal : public PaymentGateway {
public:
    static PayPal* getSingleton();

    std::string_view getClass() const override { return "PayPal"; }
    std::uint32_t getMethod() const override { return paymentMethod::payPal; }
    std::string_view getResponsePriceName() const override { return "mc_gross"; }
    std::string getCustSpecReturnUrl(Customer const* customer) const override;
    bool useSecureResponse(Customer const* customer) const override;
    bool repeatsFailedCallbacks() const override { return true; }
    /// PayPal shows the answer to nobody, so it stays empty.
    bool genResultPage(std::string_view, Customer const*, std::string&) const override { return true; }
};

class AuthorizeNet : public PaymentGateway {
public:
    static AuthorizeNet* getSingleton();

    std::string_view getClass() const override { return "AuthorizeNet"; }
    std::uint32_t getMethod() const override { return paymentMethod::authorizeNet; }
    std::string_view getResponsePriceName() const override { return "x_amount"; }
    std::string getCustSpecReturnUrl(Customer const* customer) const override;
    bool useSecureResponse(Customer const* customer) const override { return customer != nullptr; }
    bool repeatsFailedCallbacks() const override { return false; }
    /// The gateway relays the page to the buyer, so it has a button that leads back.
    bool genResultPage(std::string_view text, Customer const* customer, std::string& page) const override;
};

}  // namespace varnel
