#pragma once

#include "platform/dbservice/payments/Gateway.h"

namespace varnel::db {

/// PayPal Payments Standard. Its notifications are not signed: each is posted back for PayPal to confirm.
class PayPalGateway final : public Gateway {
public:
    PayPalGateway(std::string formUrl, std::string verifyUrl)
        : formUrl_(std::move(formUrl)), verifyUrl_(std::move(verifyUrl)) {}

    std::string findObstacle(oz::message const& merchant, Order const& order) const override;
    GatewayForm composeForm(oz::message const& merchant, Order const& order) const override;

    std::string_view paymentKey(StringMap const& callback) const override;
    std::optional<Verification> verification(std::string_view post) const override;
    Notice read(StringMap const& callback, oz::message const& merchant, Order const& order) const override;

private:
    std::string formUrl_;
    std::string verifyUrl_;
};

}  // namespace varnel::db
