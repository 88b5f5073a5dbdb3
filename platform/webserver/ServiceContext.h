#pragma once

#include <string>

#include "platform/message/SocketClient.h"
#include "platform/servlet/Servlet.h"

namespace varnel::web {

/// Carries the servlet's messages to the database service that keeps its data in `dataDir`.
class ServiceContext : public Context {
public:
    explicit ServiceContext(std::string const& dataDir) : client_(dataDir + '/' + std::string(oz::kSocketName)) {}

    oz::message exchange(oz::message const& request, std::uint32_t timeoutMs) override {
        return client_.exchange(request, timeoutMs);
    }
    bool awaitsLateReply() override { return client_.awaitsLateReply(); }

private:
    oz::SocketClient client_;
};

}  // namespace varnel::web
