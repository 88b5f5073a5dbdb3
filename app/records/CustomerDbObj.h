#pragma once

#include <cstdint>
#include <set>

#include "app/records/VarnelDbObj.h"

namespace varnel {

class Customer;

using CustomerIds = std::set<std::uint32_t>;

/// A record that belongs to a customer.
class CustomerDbObj : public VarnelDbObj {
public:
    std::string_view getClass() const override { return "CustomerDbObj"; }

    /// `kNoId` for none; a record that is added like that becomes the session customer's.
    std::uint32_t getOwnerId() const { return owner_; }
    void setOwnerId(std::uint32_t owner) { owner_ = owner; }
    /// Reads the owner through `store`, or else the session's; null when it cannot be read.
    Reference<Customer> getOwner(VarnelStore* store = nullptr) const;

    /// The customers whose records of this kind `customer` may use. The set is that customer's; null without one.
    virtual CustomerIds const* getAccessList(Customer const* customer) const;

protected:
    std::uint32_t owner_ = kNoId;
};

}  // namespace varnel
