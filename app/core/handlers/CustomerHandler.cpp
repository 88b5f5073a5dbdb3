#include "app/core/handlers/CustomerHandler.h"

#include <algorithm>

#include "app/records/accounts/Customer.h"
#include "platform/base/QelValues.h"
#include "platform/base/Trace.h"
#include "platform/message/RecordKeys.h"
#include "platform/message/RecordValues.h"

namespace varnel {

std::uint32_t CustomerHandler::getFirstCustId(bool ownerOnly) const {
    if (ownerOnly)
        return findId(key::customer::level, level::owner);
    VarnelStore const* const store = VarnelStore::getActive();
    return store ? store->getFirstObj(kId, true).get(key::id, kNoId) : kNoId;
}

std::uint32_t CustomerHandler::getCustIdByPublicId(std::string const& publicId) const {
    tdout("getCustIdByPublicId({})", publicId);
    return sendCmd(kNoId, command::customerByPublicId, oz::message().insert(key::customer::publicId, publicId))
        .get(key::id, kNoId);
}

Reference<Customer> CustomerHandler::getActiveCustomer() const {
    VarnelStore const* const store = VarnelStore::getActive();
    return store ? getRecord(store->getCustID(), true) : nullptr;
}

std::vector<Reference<QelObject>> CustomerHandler::getAllowedCustNames(std::uint32_t handlerId) const {
    oz::message const reply =
        sendCmd(kNoId, command::allowedCustomers, oz::message().insert(key::allowed::handler, handlerId));
    auto const& ids = reply.get(key::allowed::ids);
    auto const& names = reply.get(key::allowed::names);

    std::vector<Reference<QelObject>> customers;
    for (std::size_t i = 0; i < std::min(ids.size(), names.size()); ++i)
        customers.emplace_back(makeRef<QelIntStringPair>(ids[i], names[i]));
    return customers;
}

std::set<std::uint32_t> CustomerHandler::getAcl(std::uint32_t handlerId) const {
    std::set<std::uint32_t> ids;
    for (auto const& customer : getAllowedCustNames(handlerId))
        ids.insert(customer->toInt());
    return ids;
}

}  // namespace varnel
