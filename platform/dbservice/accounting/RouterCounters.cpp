/*
 * Gathers counts per router and field in a map, and adds them to the routers' rows in one
 * transaction at each tick.
 */
#include "platform/dbservice/accounting/RouterCounters.h"

#include <fmt/core.h>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/records/RecordType.h"

namespace varnel::db {

RouterCounters::RouterCounters(Service& service) : service_(service) {
    service.onTick([this] { store(); });
}

void RouterCounters::store() {
    if (unstored_.empty())
        return;
    Status const status = service_.mainStore().transact([this] {
        for (auto const& [counter, amount] : unstored_) {
            auto const [routerId, key] = counter;
            // SQL cannot bind a column's name as a parameter, so it is formatted in; the key must
            // be a field of the record type.
            std::string_view const column = recordType(handler::routers).field(key)->column;
            service_.database().run(fmt::format("UPDATE routers SET {0} = {0} + ? WHERE id = ?", column), amount,
                                    routerId);
        }
        return Status{};
    });
    // After a failure the amounts stay, and the next tick tries them again with whatever was
    // counted since.
    if (status.ok())
        unstored_.clear();
}

void RouterCounters::reset(std::uint32_t routerId) {
    for (Field const& field : recordType(handler::routers).fields) {
        if (field.use != Field::Use::Computed)
            continue;
        // Otherwise the next store would add counts from before the reset to the zeroed column.
        unstored_.erase({routerId, field.key});
        service_.database().run(fmt::format("UPDATE routers SET {} = 0 WHERE id = ?", field.column), routerId);
    }
}

}  // namespace varnel::db
