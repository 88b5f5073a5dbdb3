#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/records/CustomerDbObj.h"

namespace varnel {

class Payment;
class User;

/// That a user acquired something at some time. The user profile and the payments for it point here.
class Purchase : public CustomerDbObj {
public:
    Purchase() = default;
    /// Made now. The user may be null.
    explicit Purchase(User const* user);
    Purchase(std::uint32_t userId, std::string userName);

    std::string_view getClass() const override { return "Purchase"; }
    std::string toString() const override { return userName_; }
    DataHandler* getHandler() const override;

    std::uint32_t getUserId() const { return userId_; }
    std::uint32_t getTime() const { return time_; }

    /// Replaces `out` with the purchase's payments. A null store is the session's.
    void getPayments(std::vector<Reference<DbObj>>& out, VarnelStore* store = nullptr) const;
    /// Null when there is none.
    Reference<Payment> getFirstPayment(VarnelStore* store = nullptr) const;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::uint32_t userId_ = kNoId;
    std::string userName_;
    std::uint32_t time_ = 0;
};

}  // namespace varnel
