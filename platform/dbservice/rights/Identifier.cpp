/*
 * Turns the keys of a request into a caller with a role, a customer and the catalog that later
 * checks read. An administrator or a subscriber gets through only with a customer record in that
 * catalog, which is what Caller::customer relies on. A request with none of the three keys stays
 * with the web process.
 */
#include "platform/dbservice/rights/Identifier.h"

#include "platform/dbservice/storage/Database.h"

namespace varnel::db {

Result<Caller> Identifier::identify(oz::message const& request, std::shared_ptr<Catalog const> catalog,
                                    Database& database) {
    Caller caller{.isForAllCustomers = !request.has(key::customerId), .catalog = std::move(catalog)};
    Status const gone{error::notPermitted, "this account has been disabled or removed"};

    // An administrator's request may carry a customer id too, so the login is tested first;
    // otherwise it would pass for a visitor.
    if (request.has(key::adminLogin)) {
        Customer const* const customer = findAdministrator(request, *caller.catalog);
        if (!customer || customer->isDisabled)
            return gone;
        caller.role = Caller::Role::Administrator;
        caller.customerId = customer->id;
    } else if (request.has(key::userId)) {
        caller.role = Caller::Role::Subscriber;
        caller.userId = request.get(key::userId);
        // Without a matching row customerId stays kNoId and the catalog lookup fails. A failed
        // query ends there too, but is reported as such.
        database.query("SELECT owner_id FROM users WHERE id = ? AND NOT disabled", caller.userId)
            .next(caller.customerId);
        if (!caller.catalog->customer(caller.customerId))
            return database.hasFailed() ? database.takeFailure() : gone;
    } else if (request.has(key::customerId)) {
        caller.role = Caller::Role::Visitor;
        caller.customerId = request.get(key::customerId);
    }
    return caller;
}

Customer const* Identifier::findAdministrator(oz::message const& request, Catalog const& catalog) {
    std::string const& login = request.get(key::adminLogin);
    if (request.has(key::customerId)) {
        Customer const* const customer = catalog.customer(request.get(key::customerId));
        // Customer 7 may begin a session as ann and be renamed bea: this entry leads a later
        // request with ann alone back to 7.
        if (customer)
            formerLogins_[login] = customer->id;
        return customer;
    }
    if (Customer const* const customer = catalog.customerByLogin(login))
        return customer;
    auto const former = formerLogins_.find(login);
    return former == formerLogins_.end() ? nullptr : catalog.customer(former->second);
}

}  // namespace varnel::db
