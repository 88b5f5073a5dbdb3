#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/FileDescriptor.h"
#include "platform/message/Message.h"
#include "platform/message/Wire.h"

namespace oz {

/// The client end of the database service's socket, for one thread. It connects when it has to.
class SocketClient {
public:
    explicit SocketClient(std::string path) : path_(std::move(path)) {}

    /// Sends a request and waits for its reply. A time-out or a lost service is an error reply with a text; a reply
    /// that comes late is dropped. A request is never sent twice.
    message exchange(message const& request, std::uint32_t timeoutMs);

    /// Whether a request that timed out has yet to be answered. Takes in what has arrived, without waiting; a lost
    /// connection leaves nothing to wait for.
    bool awaitsLateReply();

private:
    using Deadline = std::chrono::steady_clock::time_point;

    bool connect();
    bool send(std::string_view bytes, Deadline deadline);
    /// Takes in what has arrived; false when the connection is gone.
    bool receive();
    bool await(short events, Deadline deadline) const;
    /// Drops the frames that have arrived, up to the one with that number, which it returns.
    std::optional<Frame> takeUpTo(std::uint32_t number);

    std::string path_;
    varnel::FileDescriptor socket_;
    FrameReader reader_;
    std::uint32_t lastNumber_ = 0;
    std::set<std::uint32_t> late_;  ///< The numbers of the requests that timed out and are not answered yet.
};

}  // namespace oz
