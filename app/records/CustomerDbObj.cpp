#include "app/records/CustomerDbObj.h"

#include "app/core/handlers/CustomerHandler.h"
#include "app/records/accounts/Customer.h"

namespace varnel {

Reference<Customer> CustomerDbObj::getOwner(VarnelStore* store) const {
    return CustomerHandler::getSingleton()->getRecord(owner_, true, store);
}

CustomerIds const* CustomerDbObj::getAccessList(Customer const* customer) const {
    return customer ? &customer->getSubCustIds() : nullptr;
}

}  // namespace varnel
