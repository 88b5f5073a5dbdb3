#pragma once

#include "app/core/handlers/RecordHandler.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

class Router;

class RouterHandler : public RecordHandler<RouterHandler, Router, handler::routers> {
public:
    std::string_view getClass() const override { return "RouterHandler"; }

    /// Takes the address in host order; `kNoId` when no router has it.
    std::uint32_t getRouterIdByIp(std::uint32_t address) const { return findId(key::router::address, address); }
};

}  // namespace varnel
