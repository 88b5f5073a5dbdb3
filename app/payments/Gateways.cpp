#include "app/payments/Gateways.h"

#include <fmt/core.h>

#include "app/records/accounts/Customer.h"
#include "app/texts/I18N.h"
#include "platform/base/Encoding.h"
#include "platform/toolkit/core/XMLNode.h"

namespace varnel {

PayPal* PayPal::getSingleton() {
    static PayPal gateway;
    return &gateway;
}

std::string PayPal::getCustSpecReturnUrl(Customer const* customer) const {
    return customer ? customer->getPayPal().returnUrl : std::string();
}

bool PayPal::useSecureResponse(Customer const* customer) const {
    return customer && customer->getPayPal().secureResponse;
}

AuthorizeNet* AuthorizeNet::getSingleton() {
    static AuthorizeNet gateway;
    return &gateway;
}

std::string AuthorizeNet::getCustSpecReturnUrl(Customer const* customer) const {
    return customer ? customer->getAuthorizeNet().returnUrl : std::string();
}

bool AuthorizeNet::genResultPage(std::string_view text, Customer const* customer, std::string& page) const {
    std::string returnUrl;
    if (!customer || !getUrls(customer, &returnUrl, nullptr)) {
        page = fmt::format("{}: {} ({})", I18N::getText(Text::Failed), I18N::getText(Text::InternalError),
                           customer ? "invalid host info" : "no customer found");
        return false;
    }

    XMLNode button("input");
    button.setAttribute("type", "submit")
        .setAttribute("value", I18N::getText(Text::ReturnTo) + ' ' + I18N::getText(Text::Varnel));
    XMLNode form("form");
    form.setAttribute("method", "post").setAttribute("action", returnUrl).add(std::move(button));
    page = escapeHtml(text) + form.render();
    return true;
}

}  // namespace varnel
