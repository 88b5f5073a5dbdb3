#include "app/settings/PaymentSettings.h"

#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "platform/fields/inputs/CompositeFields.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/widgets/Button.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

namespace k = key::customer;

PaymentSettings::PaymentSettings() {
    setEnabled(mayChangeRecords());
    Customer const* const customer = Customer::getActive();
    if (!customer)
        return;
    if (customer->getParentId() != customer->getId() && customer->canUseParentObj(ObjectKind::PaymentGateways))
        addParentSwitch(*customer);

    gateways_ = addNew<Column>();
    addPayPal(customer->getPayPal());
    addAuthorizeNet(customer->getAuthorizeNet());
    save_ = addButton(Text::Save);
    save_->onAction([this] { postParamChanges(); });
    showOwnSettings();
}

void PaymentSettings::addParentSwitch(Customer const& customer) {
    bool const mayHaveOwn = customer.canHaveOwnObj(ObjectKind::PaymentGateways);
    useParent_ = addNew<CheckBox>(I18N::getText(Text::UseParentCustomerSettings),
                                  customer.prefersParentGateways() || !mayHaveOwn);
    useParent_->setEnabled(mayHaveOwn);
    useParent_->onAction([this] { switchToggled(); });
}

void PaymentSettings::addPayPal(Customer::PayPal const& settings) {
    FieldGroup& group = *gateways_->addNew<FieldGroup>(I18N::getText(Text::Paypal), true);
    addFlag(group, Text::Enabled, k::ppAllowed, settings.allowed);
    addText(group, "Business ID (" + I18N::getText(Text::Email) + ')', k::ppBusiness, settings.business);
    addFlag(group, Text::SecureResponse, k::ppSecureResponse, settings.secureResponse);
    addFlag(group, Text::AcceptPending, k::ppAcceptPending, settings.acceptPending);
    addText(group, I18N::getText(Text::ReturnUrl), k::ppReturnUrl, settings.returnUrl);
}

void PaymentSettings::addAuthorizeNet(Customer::AuthorizeNet const& settings) {
    FieldGroup& group = *gateways_->addNew<FieldGroup>(I18N::getText(Text::AuthorizeNet), true);
    addFlag(group, Text::Enabled, k::anAllowed, settings.allowed);
    addText(group, "API Login ID", k::anLoginId, settings.loginId);
    addSecret(group, "Transaction Key", k::anTransactionKey, settings.transactionKey);
    addSecret(group, "MD5 Value", k::anMd5Value, settings.md5Value);
    addText(group, I18N::getText(Text::TitleForUsers), k::anTitle, settings.title);
    addFlag(group, Text::UseTestGateway, k::anTestGateway, settings.testGateway);
    addText(group, I18N::getText(Text::ReturnUrl), k::anReturnUrl, settings.returnUrl);
}

void PaymentSettings::addFlag(Component& group, Text caption, oz::bool_id field, bool value) {
    flags_.emplace_back(field, addRow<CheckBox>(group, I18N::getText(caption), "", value));
}

void PaymentSettings::addText(Component& group, std::string const& caption, oz::string_id field,
                              std::string const& value) {
    texts_.emplace_back(field, addRow<TextField>(group, caption, value));
}

void PaymentSettings::addSecret(Component& group, std::string const& name, oz::string_id field,
                                std::string const& value) {
    std::string const caption = I18N::getText(Text::Change) + ' ' + name;
    secrets_.emplace_back(field, addRow<SecretField>(group, caption, caption)).second->setValue(value);
}

void PaymentSettings::showOwnSettings() {
    bool const usesOwn = !useParent_ || !useParent_->isSelected();
    gateways_->setVisible(usesOwn);
    save_->setVisible(usesOwn);
}

void PaymentSettings::switchToggled() {
    bool const usesParent = useParent_->isSelected();
    if (std::string const error = postChanges(oz::message().insert(k::useParentGateways, usesParent)); !error.empty()) {
        useParent_->setSelected(!usesParent);
        return showFailure(Text::OperationFailed, error);
    }
    showOwnSettings();
}

void PaymentSettings::postParamChanges() {
    oz::message changes;
    for (auto const& [field, box] : flags_)
        changes.insert(field, box->isSelected());
    for (auto const& [field, input] : texts_)
        changes.insert(field, input->getText());
    for (auto const& [field, input] : secrets_) {
        if (auto const secret = input->getValue())
            changes.insert(field, *secret);
    }
    if (!showOutcome(postChanges(changes), Text::OperationsSuccessful))
        return;

    for (auto const& [field, input] : secrets_) {
        if (changes.has(field))
            input->setValue(changes.get(field));
    }
}

}  // namespace varnel
