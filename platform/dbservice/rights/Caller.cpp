/*
 * Checks an administrator's standing against what a command needs, and gives an empty status when
 * it may go on.
 */
#include "platform/dbservice/rights/Caller.h"

namespace varnel::db {

Status Caller::requireLevel(std::uint32_t level) const {
    if (!isAdministrator() || isForAllCustomers)
        return {error::notPermitted, "only an administrator may do this"};
    // A lower number means more permissions: where 2 is required, a customer at 1 passes and one
    // at 3 is refused.
    if (customer().level > level) {
        return {error::notPermitted,
                level == level::readWrite ? "this account may only read" : "this needs full permissions"};
    }
    return {};
}

Status Caller::requireBackupFlag() const {
    if (Status refusal = requireLevel(level::readOnly); !refusal.ok())
        return refusal;
    if (!customer().mayBackUp)
        return {error::notPermitted, "this account may not maintain the database"};
    return {};
}

}  // namespace varnel::db
