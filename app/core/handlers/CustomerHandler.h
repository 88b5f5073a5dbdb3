#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class Customer;

/// A look-up that fails gives `kNoId`, null or an empty list.
class CustomerHandler : public RecordHandler<CustomerHandler, Customer, handler::customers, VarnelHandler> {
public:
    std::string_view getClass() const override { return "CustomerHandler"; }

    /// The first customer of all, or the first whose level is "owner".
    std::uint32_t getFirstCustId(bool ownerOnly) const;
    std::uint32_t getCustIdByPublicId(std::string const& publicId) const;
    /// The session's customer, read anew.
    Reference<Customer> getActiveCustomer() const;

    /// The customers whose records of that handler the session may reach, as pairs of id and name. For `kNoId`, the
    /// session's customer and those below it.
    std::vector<Reference<QelObject>> getAllowedCustNames(std::uint32_t handlerId) const;
    /// The ids of the same customers.
    std::set<std::uint32_t> getAcl(std::uint32_t handlerId) const;
};

}  // namespace varnel
