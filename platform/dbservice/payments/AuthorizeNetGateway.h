#pragma once

#include "platform/dbservice/payments/Gateway.h"

namespace varnel::db {

/// Authorize.Net's hosted payment form with a relay response. Form and response are signed: with HMAC-SHA512 when the
/// merchant's "MD5 Value" holds a signature key, and in the older MD5 way when it holds anything else.
class AuthorizeNetGateway final : public Gateway {
public:
    AuthorizeNetGateway(std::string liveUrl, std::string testUrl)
        : liveUrl_(std::move(liveUrl)), testUrl_(std::move(testUrl)) {}

    std::string findObstacle(oz::message const& merchant, Order const& order) const override;
    GatewayForm composeForm(oz::message const& merchant, Order const& order) const override;

    std::string_view paymentKey(StringMap const& callback) const override;
    Notice read(StringMap const& callback, oz::message const& merchant, Order const& order) const override;

    /// The form's signature, in hexadecimal digits.
    static std::string fingerprint(oz::message const& merchant, std::uint32_t sequence, std::uint32_t time,
                                   std::string_view amount);

private:
    static bool isSigned(StringMap const& callback, oz::message const& merchant);

    std::string liveUrl_;
    std::string testUrl_;
};

}  // namespace varnel::db
