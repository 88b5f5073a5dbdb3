#pragma once

#include "app/records/accounts/Customer.h"
#include "app/settings/SettingsForm.h"

namespace varnel {

class CheckBox;
class SecretField;
class TextField;

/// The gateway settings of the session's customer, or the switch to those of its parent.
///
/// Of a secret it shows only whether one is set, and it sends one only when it was typed or cleared.
class PaymentSettings : public SettingsForm {
public:
    PaymentSettings();

    std::string_view getClass() const override { return "PaymentSettings"; }

private:
    /// Inputs, each with the customer's field that it edits.
    template <typename Key, typename Input>
    using Inputs = std::vector<std::pair<Key, Input*>>;

    void addParentSwitch(Customer const& customer);
    void addPayPal(Customer::PayPal const& settings);
    void addAuthorizeNet(Customer::AuthorizeNet const& settings);
    void addFlag(Component& group, Text caption, oz::bool_id field, bool value);
    void addText(Component& group, std::string const& caption, oz::string_id field, std::string const& value);
    void addSecret(Component& group, std::string const& name, oz::string_id field, std::string const& value);

    void showOwnSettings();
    void switchToggled();
    void postParamChanges();

    CheckBox* useParent_ = nullptr;  ///< Null for a customer that has no such choice.
    Column* gateways_ = nullptr;
    Button* save_ = nullptr;
    Inputs<oz::bool_id, CheckBox> flags_;
    Inputs<oz::string_id, TextField> texts_;
    Inputs<oz::string_id, SecretField> secrets_;
};

}  // namespace varnel
