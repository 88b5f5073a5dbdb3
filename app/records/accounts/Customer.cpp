#include "app/records/accounts/Customer.h"

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/core/util/AclIndex.h"
#include "app/records/fields/FieldTable.h"
#include "app/texts/I18N.h"
#include "platform/base/Strings.h"
#include "platform/base/Trace.h"

namespace varnel {

DataHandler* Customer::getHandler() const {
    return CustomerHandler::getSingleton();
}

void Customer::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::customer;
    fields.group(Text::Main, kExpanded)
        .add<KorText>("c_login", k::login, Text::Login, &Customer::login_, field::column | field::search)
        .add<KorPasswordField>("c_password", k::password, Text::Password, &Customer::password_)
        .add<KorBoolField>("c_disabled", key::disabled, Text::Disabled, &Customer::disabled_)
        .add<KorCustNameField>("c_parent", key::owner, Text::Parent, &Customer::parent_, field::column)
        .add<KorCustPermField>("c_permissions", k::level, Text::Permissions, &Customer::level_, field::column)
        .add<KorText>("c_publicId", k::publicId, Text::PublicId, &Customer::publicId_, field::column)
        .add<KorText>("c_publicHost", k::publicHost, Text::PublicHost, &Customer::publicHost_)
        .add<KorBoolField>("c_bkpAllowed", k::backupAllowed, Text::BackupAllowed, &Customer::backupAllowed_);
    fields.group(Text::Access)
        .add<KorObjAccessField>("c_objAccess", k::objectAccess, Text::Access, &Customer::objectAccess_);
    fields.group(Text::PrivateInformation)
        .add<KorText>("c_company", k::company, Text::Company, &Customer::company_)
        .add<KorText>("c_city", k::city, Text::City, &Customer::city_)
        .add<KorText>("c_country", k::country, Text::Country, &Customer::country_)
        .add<KorEmailField>("c_email", k::email, Text::Email, &Customer::email_);
    fields.group(Text::SignupOptions)
        .add<KorBoolField>("c_allowSignup", k::signupAllowed, Text::SignupAllowed, &Customer::signupAllowed_);
    addGatewayFields(fields);
    fields.group(Text::Format)
        .add<KorText>("c_currency", k::currency, Text::Currency, &Customer::currency_)
        .add<KorTimeZoneField>("c_timeZone", k::timeZone, Text::TimeZone, &Customer::timeZone_);
}

/// The settings page edits these in a form of its own.
void Customer::addGatewayFields(KorFieldConfig& fields) {
    namespace k = key::customer;
    auto const an = &Customer::authorizeNet_;
    auto const pp = &Customer::payPal_;
    fields.ungrouped(field::technical)
        .add<KorBoolField>("c_parentPayGtw", k::useParentGateways, "", &Customer::useParentGateways_)
        .add<KorBoolField>("c_an_allow", k::anAllowed, "", {an, &AuthorizeNet::allowed})
        .add<KorText>("c_an_loginID", k::anLoginId, "", {an, &AuthorizeNet::loginId})
        .add<KorPasswordField>("c_an_transKey", k::anTransactionKey, "", {an, &AuthorizeNet::transactionKey})
        .add<KorPasswordField>("c_an_md5Value", k::anMd5Value, "", {an, &AuthorizeNet::md5Value})
        .add<KorText>("c_an_title", k::anTitle, "", {an, &AuthorizeNet::title})
        .add<KorBoolField>("c_an_testGateway", k::anTestGateway, "", {an, &AuthorizeNet::testGateway})
        .add<KorText>("c_an_returnUrl", k::anReturnUrl, "", {an, &AuthorizeNet::returnUrl})
        .add<KorBoolField>("c_an_httpsResponse", k::anSecureResponse, "", {an, &AuthorizeNet::secureResponse})
        .add<KorBoolField>("c_pp_allow", k::ppAllowed, "", {pp, &PayPal::allowed})
        .add<KorText>("c_pp_business", k::ppBusiness, "", {pp, &PayPal::business})
        .add<KorBoolField>("c_pp_httpsResponse", k::ppSecureResponse, "", {pp, &PayPal::secureResponse})
        .add<KorBoolField>("c_pp_acceptPending", k::ppAcceptPending, "", {pp, &PayPal::acceptPending})
        .add<KorText>("c_pp_returnUrl", k::ppReturnUrl, "", {pp, &PayPal::returnUrl});
}

Customer* Customer::getActive() {
    VarnelApp* const application = VarnelApp::getActive();
    return application ? application->getCustomer() : nullptr;
}

Reference<Customer> Customer::getParent() const {
    if (parent_ == 0 || parent_ == kNoId)
        return nullptr;
    return CustomerHandler::getSingleton()->getRecord(parent_, true);
}

Reference<Customer> Customer::getAncestor() const {
    return parent_ == getId() ? nullptr : getParent();
}

std::int32_t Customer::getRealTimeZone() const {
    if (timeZone_ != kParentTimeZone)
        return static_cast<std::int32_t>(timeZone_);
    // Every date in a table asks for this.
    if (!inheritedZone_) {
        Reference<Customer> const parent = getAncestor();
        inheritedZone_ = parent ? parent->getRealTimeZone() : 0;
    }
    return *inheritedZone_;
}

CustomerIds const* Customer::getAcl(std::uint32_t handlerId) const {
    return handlerId2AclIndex(handlerId) < 0 ? nullptr : &allowedCustomers(handlerId);
}

CustomerIds const& Customer::allowedCustomers(std::uint32_t handlerId) const {
    CustomerIds& ids = allowed_[handlerId];
    if (ids.empty())
        ids = CustomerHandler::getSingleton()->getAcl(handlerId);
    return ids;
}

bool Customer::hasAccessTo(CustomerDbObj const* record) const {
    if (!record)
        return false;
    tdout("has cust {} access to {} {} with owner {}?", getId(), record->getClass(), record->getId(),
          record->getOwnerId());
    if (record->getOwnerId() == getId())
        return true;
    CustomerIds const* const owners = record->getAccessList(this);
    return owners && owners->contains(record->getOwnerId());
}

bool Customer::usesParentGateways() const {
    return canUseParentObj(ObjectKind::PaymentGateways) &&
           (useParentGateways_ || !canHaveOwnObj(ObjectKind::PaymentGateways));
}

Reference<Customer> Customer::getPaymentOwner() {
    tdout("getPaymentOwner[{}]", getId());
    if (parent_ == getId()) {
        tdout("this is root -> owner");
        return this;
    }
    if (!usesParentGateways()) {
        tdout("can have payments -> owner");
        return this;
    }
    tdout("search parent");
    Reference<Customer> const parent = getParent();
    return parent ? parent->getPaymentOwner() : nullptr;
}

std::uint32_t Customer::getValidPayMethods() const {
    if (usesParentGateways()) {
        Reference<Customer> const parent = getAncestor();
        return parent ? parent->getValidPayMethods() : 0;
    }
    std::uint32_t methods = 0;
    if (isANConfigValid())
        methods |= payMethod::authorizeNet;
    if (isPPConfigValid())
        methods |= payMethod::payPal;
    return methods;
}

bool Customer::isPPConfigValid() const {
    return payPal_.allowed && !trim(payPal_.business).empty();
}

bool Customer::isANConfigValid() const {
    return authorizeNet_.allowed && !trim(authorizeNet_.loginId).empty() &&
           !trim(authorizeNet_.transactionKey).empty() && !trim(authorizeNet_.md5Value).empty();
}

std::string Customer::getANNameForUser() const {
    return authorizeNet_.title.empty() ? I18N::getText(Text::AuthorizeNet) : authorizeNet_.title;
}

}  // namespace varnel
