#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/FileDescriptor.h"

namespace varnel::test {

/// An HTTP server on loopback that stands in for the address at which a gateway confirms its callbacks.
class ScriptedGateway {
public:
    ScriptedGateway();
    ~ScriptedGateway();

    std::string const& url() const { return url_; }

    /// Sets the answer, and gives it also to a request that is being held.
    void answerWith(std::string body, int status = 200);
    /// Keeps requests waiting until the next `answerWith`.
    void hold();
    /// Waits until there have been `count` requests, and returns the last of those, head and body.
    std::string awaitRequest(std::size_t count);

private:
    void serve(int connection);

    FileDescriptor listener_;
    std::string url_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string response_;  ///< Empty while requests are held.
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace varnel::test
