#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/message/SocketClient.h"
#include "platform/servlet/Servlet.h"

namespace varnel::web {

/// Carries the servlet's messages to the database service that keeps its data in `dataDir`. The requests that may
/// wait go over a connection of their own, on a thread of their own, one after another.
class ServiceContext : public Context {
public:
    explicit ServiceContext(std::string const& dataDir);
    /// Drops the requests that wait, and their handlers, after the one under way.
    ~ServiceContext() override;
    ServiceContext(ServiceContext const&) = delete;

    oz::message exchange(oz::message const& request, std::uint32_t timeoutMs) override {
        return client_.exchange(request, timeoutMs);
    }
    bool awaitsLateReply() override { return client_.awaitsLateReply(); }
    void exchangeLater(oz::message const& request, std::uint32_t timeoutMs, ReplyHandler onReply) override;

    /// Readable while replies wait for `deliverReplies`.
    int replyDescriptor() const { return ready_.get(); }
    /// Calls the handlers of the replies that have come. Only the thread that calls the servlet may call it.
    void deliverReplies();

private:
    struct Waiting {
        oz::message request;
        std::uint32_t timeoutMs;
        ReplyHandler onReply;
    };
    struct Answered {
        ReplyHandler onReply;
        oz::message reply;
    };

    void work(std::stop_token const& stop);

    oz::SocketClient client_;
    oz::SocketClient laterClient_;
    FileDescriptor ready_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Waiting> waiting_;
    std::vector<Answered> answered_;
    std::jthread worker_;
};

}  // namespace varnel::web
