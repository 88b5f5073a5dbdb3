#pragma once

#include <cstdint>
#include <string>

#include "app/records/CustomerDbObj.h"
#include "platform/message/RecordValues.h"

namespace varnel {

class Profile;
class Purchase;
class User;

/// Money that a user has paid, or is paying, for a purchase. No form can change it.
class Payment : public CustomerDbObj {
public:
    Payment() = default;
    /// The profile's price in the session customer's currency, begun and ended now. What is null keeps its default.
    Payment(User const* user, Profile const* profile, Purchase const* purchase, std::uint32_t method,
            std::uint32_t status);

    std::string_view getClass() const override { return "Payment"; }
    std::string toString() const override { return result_; }
    DataHandler* getHandler() const override;

    std::uint32_t getUserId() const { return userId_; }
    std::uint32_t getPurchaseId() const { return purchaseId_; }
    std::uint32_t getPrice() const { return price_; }
    std::string const& getCurrency() const { return currency_; }
    std::uint32_t getStart() const { return start_; }
    /// 0 while the payment is open.
    std::uint32_t getEnd() const { return end_; }
    /// One of `varnel::paymentMethod`.
    std::uint32_t getMethod() const { return method_; }
    /// One of `varnel::paymentStatus`.
    std::uint32_t getStatus() const { return status_; }
    void setStatus(std::uint32_t status, std::string result);

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::uint32_t userId_ = kNoId, purchaseId_ = kNoId;
    std::string userName_;
    std::uint32_t start_ = 0, end_ = 0;
    std::uint32_t price_ = 0;
    std::string currency_;
    std::uint32_t method_ = paymentMethod::customerDeposit;
    std::uint32_t status_ = paymentStatus::started;
    std::string result_;
    std::string transactionKey_;
};

}  // namespace varnel
