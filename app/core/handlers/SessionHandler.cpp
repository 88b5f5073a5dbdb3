#include "app/core/handlers/SessionHandler.h"

#include "app/core/handlers/UserHandler.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/records/network/Session.h"
#include "platform/base/Trace.h"

namespace varnel {

void SessionHandler::initDependencies() {
    dependOn(*UserHandler::getSingleton());
}

std::vector<Reference<Session>> SessionHandler::getForUser(std::uint32_t userId,
                                                           VarnelTableFilter const* filter) const {
    VarnelTableFilter conditions(key::userId, userId);
    conditions.merge(filter);
    return getRecords(&conditions);
}

std::uint32_t SessionHandler::getUserSessionCount(std::uint32_t userId) const {
    VarnelTableFilter const ofUser(key::userId, userId);
    std::uint32_t const count = VarnelStore::getActive() ? getObjCount(&ofUser, nullptr, false) : kNoId;
    tdout("user {} session count: {}", userId, count);
    return count;
}

}  // namespace varnel
