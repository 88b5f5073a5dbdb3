#include "app/payments/PaymentGateway.h"

#include <fmt/core.h>

#include "app/core/session/Results.h"
#include "app/payments/Gateways.h"
#include "app/payments/PaymentService.h"
#include "app/records/accounts/Customer.h"
#include "platform/base/Encoding.h"
#include "platform/servlet/Servlet.h"

namespace varnel {

PaymentGateway* PaymentGateway::getGatewayByMethod(std::uint32_t method) {
    if (method == paymentMethod::payPal)
        return PayPal::getSingleton();
    if (method == paymentMethod::authorizeNet)
        return AuthorizeNet::getSingleton();
    return nullptr;
}

bool PaymentGateway::getHost(Customer const* customer, std::string& host, bool& secure) const {
    Connection const* const connection = Connection::getActive();
    host = customer ? customer->getPublicHost() : std::string();
    if (host.empty() && connection)
        host = connection->getRequest().getDstHost();
    if (host.empty()) {
        showFailure(Text::InternalError);
        return false;
    }
    secure = connection && connection->getRequest().secure;
    return true;
}

bool PaymentGateway::getUrls(Customer const* customer, std::string* returnUrl, std::string* notifyUrl) const {
    std::string host;
    if (bool requestIsSecure = false; !getHost(customer, host, requestIsSecure))
        return false;
    std::string const scheme = useSecureResponse(customer) ? "https://" : "http://";

    if (notifyUrl)
        *notifyUrl = fmt::format("{}{}{}&method={}", scheme, host, PaymentService::getUrl(), getMethod());
    if (!returnUrl)
        return true;

    if (std::string const own = getCustSpecReturnUrl(customer); !own.empty()) {
        *returnUrl = own.starts_with("http") ? own : scheme + own;
    } else {
        *returnUrl = fmt::format("{}{}/{}", scheme, host, kSubscriberBasePath);
        if (customer)
            appendJoined(*returnUrl, "/", urlEncode(customer->getPublicId()));
    }
    return true;
}

}  // namespace varnel
