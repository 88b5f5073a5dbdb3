#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbservice/payments/Gateway.h"
#include "platform/message/Protocol.h"
#include "platform/message/RecordValues.h"

namespace varnel::db {

class Database;

/// Where a payment stands.
struct Standing {
    std::uint32_t status = paymentStatus::started;
    std::string result;
    std::string transactionId;

    /// The standing after a notice that is believed. Callbacks come repeatedly and in any order.
    Standing after(Notice const& notice) const;
    bool operator==(Standing const&) const = default;
};

/// A payment that goes through a gateway, with all that its callbacks need.
struct Checkout {
    Order order;
    std::uint32_t method = paymentMethod::unknown;
    std::uint32_t merchantId = kNoId;
    std::uint32_t profileId = kNoId;
    std::uint32_t userId = kNoId;  ///< None once the user has been removed.
    std::uint32_t purchaseId = kNoId;
    Standing standing;

    static std::optional<Checkout> find(Database& database, std::uint32_t method, std::string_view key);

    /// Stores it with a new purchase and payment, which belong to the user's owner, and fills in their ids.
    void insert(Database& database);
    /// Stores a new standing.
    void update(Database& database, Standing const& next, std::uint32_t now) const;
    bool isTakenByAnother(Database& database, std::string_view transactionId) const;
};

/// The gateway settings of a customer, with their secrets; empty when there is no such customer.
oz::message readMerchant(Database& database, std::uint32_t customerId);
/// The customer whose gateways take the money for a seller's profiles: the seller, or one above it.
std::uint32_t findMerchant(Database& database, std::uint32_t sellerId);

}  // namespace varnel::db
