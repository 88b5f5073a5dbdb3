#pragma once

#include <cstdint>
#include <memory>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/accounting/Catalog.h"
#include "platform/message/Protocol.h"

namespace varnel::db {

/// On whose behalf the web process asks, as the records stood when the request arrived.
struct Caller {
    enum class Role { WebProcess, Visitor, Subscriber, Administrator };

    Role role = Role::WebProcess;
    /// The administrator, the subscriber's owner, or the customer whose login form the visitor sees.
    std::uint32_t customerId = kNoId;
    std::uint32_t userId = kNoId;  ///< The subscriber.
    bool isForAllCustomers = false;
    std::shared_ptr<Catalog const> catalog;

    bool isAdministrator() const { return role == Role::Administrator; }
    bool isSubscriber() const { return role == Role::Subscriber; }
    /// The record of `customerId`. Only an administrator and a subscriber are sure to have one.
    Customer const& customer() const { return *catalog->customer(customerId); }

    /// Refuses all but an administrator of this level or a higher one, acting as its customer.
    Status requireLevel(std::uint32_t level) const;
    Status requireBackupFlag() const;
};

}  // namespace varnel::db
