#include "app/payments/PaymentService.h"

#include <fmt/core.h>

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/PaymentHandler.h"
#include "app/records/accounts/Customer.h"
#include "app/records/billing/Payment.h"
#include "platform/base/Trace.h"
#include "platform/base/ValueTexts.h"
#include "platform/message/RecordKeys.h"

namespace varnel {
namespace {

std::string internalError(std::string_view reason) {
    return fmt::format("FAILED: Internal error ({})", reason);
}

/// Builds the page for the service's reply. Gives the payment that the reply names, or null if the page is a failure.
Reference<Payment> readReply(oz::message const& reply, PaymentGateway const& gateway, VarnelStore const& store,
                             std::string& page) {
    auto const customer =
        CustomerHandler::getSingleton()->getRecord(reply.get(key::callback::customerId, kNoId), true, &store);
    if (!customer) {
        page = internalError("invalid customer");
        return nullptr;
    }

    std::string const text = oz::isError(reply) ? oz::getError(reply) : reply.get(key::callback::resultText);
    if (!gateway.genResultPage(text, customer, page))
        return nullptr;

    auto payment = PaymentHandler::getSingleton()->getRecord(reply.get(key::callback::paymentId, kNoId), true, &store);
    if (!payment)
        page = internalError("invalid payment");
    return payment;
}

}  // namespace

PaymentService* PaymentService::find() {
    return static_cast<PaymentService*>(ServiceRegistry::getInstance().getService(kPaymentServiceId));
}

void PaymentService::service(Connection& connection) {
    auto const [page, status] = parseGatewayResponse(connection.getRequest());
    Response& response = connection.getResponse();
    response.status = status;
    if (page.empty())
        return;
    response.setContentType(contenttype::html);
    response.body = page + '\n';
}

PaymentService::Answer PaymentService::parseGatewayResponse(Request const& request) {
    tdout("Response received from payment gateway {}", request.remoteHost);
    return sendParseCmd(str2u(request.getParameter("method")).value_or(0), request.body);
}

PaymentService::Answer PaymentService::sendParseCmd(std::uint32_t method, std::string const& post) {
    PaymentGateway const* const gateway = PaymentGateway::getGatewayByMethod(method);
    if (!gateway)
        return {internalError(fmt::format("invalid payment method[{}]", method)), httpStatus::badRequest};

    int const failureStatus = gateway->repeatsFailedCallbacks() ? httpStatus::serverError : httpStatus::ok;
    std::string host;
    bool secure = false;
    if (!gateway->getHost(nullptr, host, secure))
        return {internalError("cannot determine host"), failureStatus};

    Reference<VarnelStore> const store = VarnelStore::createFake();
    oz::message const reply = store->sendCmd(handler::payments, kNoId, command::gatewayCallback,
                                             oz::message()
                                                 .insert(key::payment::method, method)
                                                 .insert(key::callback::post, post)
                                                 .insert(key::callback::host, std::move(host))
                                                 .insert(key::callback::secure, secure));
    Answer answer;
    Reference<Payment> const payment = readReply(reply, *gateway, *store, answer.page);
    if (oz::isError(reply) || !payment)
        answer.status = failureStatus;
    fireStateChanged(payment);
    return answer;
}

}  // namespace varnel
