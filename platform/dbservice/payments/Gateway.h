#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Strings.h"
#include "platform/message/Message.h"

namespace varnel::db {

/// What a subscriber is asked to pay.
struct Order {
    std::uint32_t paymentId = 0;
    std::string key;  ///< Travels to the gateway and back, and names the payment.
    std::string item;
    std::uint32_t price = 0;  ///< Hundredths.
    std::string currency;
    std::uint32_t time = 0;
    std::string returnUrl;
    std::string notifyUrl;
};

/// What the subscriber's browser posts to the gateway.
struct GatewayForm {
    std::string action;
    std::vector<std::pair<std::string, std::string>> fields;
};

/// What a callback says about its payment.
struct Notice {
    enum class Kind {
        Forged,    ///< The gateway did not send it.
        Mismatch,  ///< Not the payment that was asked for: another receiver, amount or currency.
        Pending,
        AcceptedPending,  ///< Pending, and the merchant takes that as paid.
        Approved,
        Declined,
        Failed,
        Remark,  ///< Worth noting, such as a refund, but changes no status.
    };

    Kind kind = Kind::Forged;
    /// For the payment's result and the buyer's page. Always our own words, never the sender's.
    std::string_view text;
    /// The gateway's number for the transaction; empty when it gave none.
    std::string transactionId;
};

/// How to ask a gateway whether it sent a callback.
struct Verification {
    std::string url;
    std::string body;
    std::string_view confirmation;  ///< The answer that means yes.
    std::string_view denial;        ///< The answer that means no. Any other settles nothing.
};

/// One payment gateway's formats and signatures, as plain functions of their inputs. A `merchant` is the record of the
/// customer whose gateway settings apply, with its secrets.
class Gateway {
public:
    virtual ~Gateway() = default;

    /// Why the merchant cannot take this order through the gateway; empty when it can.
    virtual std::string findObstacle(oz::message const& merchant, Order const& order) const = 0;
    virtual GatewayForm composeForm(oz::message const& merchant, Order const& order) const = 0;

    /// The key of the payment that a callback claims to be about.
    virtual std::string_view paymentKey(StringMap const& callback) const = 0;
    /// The question that must be answered with yes before `read` is believed; none when callbacks are signed.
    virtual std::optional<Verification> verification(std::string_view /*post*/) const { return std::nullopt; }
    virtual Notice read(StringMap const& callback, oz::message const& merchant, Order const& order) const = 0;

protected:
    /// A field of a callback; empty when it is absent.
    static std::string_view field(StringMap const& callback, std::string_view name) {
        auto const found = callback.find(name);
        return found == callback.end() ? std::string_view() : found->second;
    }
};

}  // namespace varnel::db
