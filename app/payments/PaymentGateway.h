#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/QelObject.h"

namespace varnel {

class Customer;

/// The service that the gateways call back.
inline constexpr std::string_view kPaymentServiceId = "QEL.Payment";

/// What differs between the online payment services on this side: their URLs and the answer to their callback. The
/// database service composes their forms and checks their posts.
///
/// The customer is the one whose gateway settings apply, and may be null.
class PaymentGateway : public QelObject {
public:
    std::string_view getClass() const override { return "PaymentGateway"; }

    /// Null for a method that needs no gateway.
    static PaymentGateway* getGatewayByMethod(std::uint32_t method);

    virtual std::uint32_t getMethod() const = 0;
    /// The field of the gateway's post that holds the amount.
    virtual std::string_view getResponsePriceName() const = 0;
    virtual std::string getCustSpecReturnUrl(Customer const* customer) const = 0;
    virtual bool useSecureResponse(Customer const* customer) const = 0;
    /// Whether it calls again after an error status. With any other gateway, that status only hides the page.
    virtual bool repeatsFailedCallbacks() const = 0;
    /// The HTML that answers a callback whose outcome is `text`. On failure, `page` says why.
    virtual bool genResultPage(std::string_view text, Customer const* customer, std::string& page) const = 0;

    /// The customer's public host or else the request's, and whether the request is secure. Without a host it shows
    /// an error and gives false.
    bool getHost(Customer const* customer, std::string& host, bool& secure) const;
    /// Where the gateway sends the buyer back to, and where it posts the outcome. A null pointer skips that URL.
    bool getUrls(Customer const* customer, std::string* returnUrl, std::string* notifyUrl) const;
};

}  // namespace varnel
