#include "app/core/handlers/PaymentHandler.h"

#include <algorithm>

#include "app/core/store/VarnelTableFilter.h"
#include "app/payments/PaymentGateway.h"
#include "app/records/accounts/Customer.h"
#include "app/records/accounts/User.h"
#include "app/records/profiles/Profile.h"
#include "app/texts/I18N.h"
#include "platform/base/Trace.h"
#include "platform/message/RecordKeys.h"
#include "platform/message/RecordValues.h"
#include "platform/toolkit/session/Application.h"

namespace varnel {

std::uint32_t PaymentHandler::startPayment(User const& user, Profile const& profile, std::uint32_t method,
                                           std::string& error) const {
    oz::message const reply = sendStartCmd(user, profile, method);
    reply.dump("PaymentHandler::startPayment() ");
    error = oz::getError(reply);
    if (error.empty() && !(reply.has(key::id) && constructPaymentForm(reply)))
        error = I18N::getText(Text::InternalError);
    return error.empty() ? reply.get(key::id) : kNoId;
}

oz::message PaymentHandler::sendStartCmd(User const& user, Profile const& profile, std::uint32_t method) const {
    PaymentGateway const* const gateway = PaymentGateway::getGatewayByMethod(method);
    if (!gateway)
        return oz::errorMsg(error::invalidRequest, I18N::getText(Text::InvalidData));

    Reference<Customer> const owner = profile.getOwner();
    if (!owner) {
        tdout("profile owner NULL");
        return oz::errorMsg(error::failed, I18N::getText(Text::InternalError));
    }
    Reference<Customer> const payer = owner->getPaymentOwner();
    tdout("payment owner = {}", payer ? payer->getId() : kNoId);
    std::string returnUrl;
    std::string notifyUrl;
    if (!gateway->getUrls(payer, &returnUrl, &notifyUrl)) {
        tdout("PaymentHandler::sendStartCmd() no host");
        return oz::errorMsg(error::failed, I18N::getText(Text::InternalError));
    }

    return sendCmd(kNoId, command::startPayment,
                   oz::message()
                       .insert(key::checkout::userId, user.getId())
                       .insert(key::checkout::profileId, profile.getId())
                       .insert(key::payment::method, method)
                       .insert(key::checkout::returnUrl, std::move(returnUrl))
                       .insert(key::checkout::notifyUrl, std::move(notifyUrl)));
}

bool PaymentHandler::constructPaymentForm(oz::message const& reply) {
    std::string const& action = reply.get(key::checkout::formAction);
    if (action.empty() || !reply.has(key::checkout::formNames) || !reply.has(key::checkout::formValues))
        return false;

    PostForm form;
    form.setMethod("POST");
    form.setAction(action);
    auto const& names = reply.get(key::checkout::formNames);
    auto const& values = reply.get(key::checkout::formValues);
    for (std::size_t i = 0; i < std::min(names.size(), values.size()); ++i)
        form.addData(names[i], values[i]);
    Application::getActive()->enqueueCommand(std::move(form));
    return true;
}

std::uint32_t PaymentHandler::removeCustomerDeposits(std::uint32_t purchaseId) const {
    VarnelTableFilter deposits(key::payment::purchaseId, purchaseId);
    deposits.add(key::payment::method, paymentMethod::customerDeposit);
    VarnelStore const* const store = VarnelStore::getActive();
    return store ? store->removeObjsHaving(kId, &deposits, nullptr) : kNoId;
}

}  // namespace varnel
