#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class Session;
class VarnelTableFilter;

class SessionHandler : public RecordHandler<SessionHandler, Session, handler::sessions, VarnelHandler> {
public:
    std::string_view getClass() const override { return "SessionHandler"; }
    void initDependencies() override;

    /// The user's sessions that also match the filter, if there is one.
    std::vector<Reference<Session>> getForUser(std::uint32_t userId, VarnelTableFilter const* filter = nullptr) const;
    /// `kNoId` outside a session.
    std::uint32_t getUserSessionCount(std::uint32_t userId) const;
};

}  // namespace varnel
