#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/dbservice/rights/Caller.h"

namespace varnel::db {

/// Finds out who a request comes from.
class Identifier {
public:
    /// Refuses a request of an account that has been disabled or removed.
    Result<Caller> identify(oz::message const& request, std::shared_ptr<Catalog const> catalog, Database& database);

private:
    Customer const* findAdministrator(oz::message const& request, Catalog const& catalog);

    /// A session goes on using the login it began with after that has been changed, and a read for all customers
    /// carries nothing else to know it by.
    std::map<std::string, std::uint32_t> formerLogins_;
};

}  // namespace varnel::db
