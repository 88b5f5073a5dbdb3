#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/records/CustomerDbObj.h"
#include "platform/message/RecordValues.h"

namespace varnel {

/// Bits: the gateways through which a customer's subscribers can pay.
namespace payMethod {
enum : std::uint32_t { authorizeNet = 0x1, payPal = 0x2 };
}

/// An administrator's account: the operator, or a reseller somewhere below it.
///
/// A secret that was read from the service is `kSecretMask` when one is set.
class Customer : public VarnelDbObj {
public:
    struct PayPal {
        bool allowed = false;
        std::string business;
        bool secureResponse = false;
        bool acceptPending = false;
        std::string returnUrl;
    };

    struct AuthorizeNet {
        bool allowed = false;
        std::string loginId;
        std::string transactionKey;
        std::string md5Value;
        std::string title;
        bool testGateway = false;
        std::string returnUrl;
        bool secureResponse = false;
    };

    Customer() = default;
    explicit Customer(std::string login) : login_(std::move(login)) {}

    /// The customer of the session being served; null when there is none.
    static Customer* getActive();

    std::string_view getClass() const override { return "Customer"; }
    std::string toString() const override { return login_; }
    DataHandler* getHandler() const override;
    bool isDisabled() const override { return disabled_; }

    std::string const& getLogin() const { return login_; }
    std::string const& getPublicId() const { return publicId_; }
    std::string const& getPublicHost() const { return publicHost_; }
    std::string const& getCurrency() const { return currency_; }
    /// One of `varnel::level`.
    std::uint32_t getLevel() const { return level_; }
    bool isBackupAllowed() const { return backupAllowed_; }
    bool isSignupAllowed() const { return signupAllowed_; }

    /// The operator is its own parent.
    std::uint32_t getParentId() const { return parent_; }
    /// Null when there is none, or it cannot be read.
    Reference<Customer> getParent() const;
    /// Seconds east of UTC: the customer's own, or that of the nearest ancestor that has one, which is looked up once.
    std::int32_t getRealTimeZone() const;

    std::uint64_t getObjectAccess() const { return objectAccess_; }
    bool canHaveOwnObj(ObjectKind kind) const { return (objectAccess_ & ownRight(kind)) != 0; }
    bool canUseParentObj(ObjectKind kind) const { return (objectAccess_ & parentRight(kind)) != 0; }
    /// The customers whose routers, users, profiles or limitations the session may use; null for any other handler.
    /// An answer is kept with this object, unless it is empty.
    CustomerIds const* getAcl(std::uint32_t handlerId) const;
    /// The session's customer and those below it, kept likewise.
    CustomerIds const& getSubCustIds() const { return allowedCustomers(kNoId); }
    bool hasAccessTo(CustomerDbObj const* record) const;

    PayPal const& getPayPal() const { return payPal_; }
    AuthorizeNet const& getAuthorizeNet() const { return authorizeNet_; }
    /// What the customer has chosen; its rights may overrule that.
    bool prefersParentGateways() const { return useParentGateways_; }
    /// The customer whose gateway settings apply to this one; null when that ancestor cannot be read.
    Reference<Customer> getPaymentOwner();
    /// Bits of `varnel::payMethod`.
    std::uint32_t getValidPayMethods() const;
    bool isPPConfigValid() const;
    bool isANConfigValid() const;
    /// What subscribers see Authorize.Net called.
    std::string getANNameForUser() const;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    static void addGatewayFields(KorFieldConfig& fields);

    /// The parent, unless that is the customer itself.
    Reference<Customer> getAncestor() const;
    bool usesParentGateways() const;
    CustomerIds const& allowedCustomers(std::uint32_t handlerId) const;

    std::string login_, password_;
    std::string publicId_, publicHost_;
    std::string company_, city_, country_, email_;
    std::string currency_;
    std::uint32_t parent_ = kNoId;
    std::uint32_t level_ = level::readOnly;
    std::uint32_t timeZone_ = 0;
    std::uint64_t objectAccess_ = kAllRights;
    bool disabled_ = false;
    bool backupAllowed_ = false;
    bool signupAllowed_ = false;
    bool useParentGateways_ = false;
    PayPal payPal_;
    AuthorizeNet authorizeNet_;

    mutable std::map<std::uint32_t, CustomerIds> allowed_;  ///< By handler id.
    mutable std::optional<std::int32_t> inheritedZone_;
};

}  // namespace varnel
