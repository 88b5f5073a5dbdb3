#include "platform/message/SocketClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <array>
#include <cerrno>

#include "platform/message/Error.h"
#include "platform/message/Protocol.h"

namespace oz {
namespace {

namespace error = varnel::error;
using Clock = std::chrono::steady_clock;

message unreachable() {
    return errorMsg(error::noConnection, "the database service cannot be reached");
}

}  // namespace

message SocketClient::exchange(message const& request, std::uint32_t timeoutMs) {
    Deadline const deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::uint32_t const number = ++lastNumber_;
    std::string const bytes = encodeFrame(number, request);
    if (bytes.size() > kMaxFrameSize)
        return errorMsg(error::invalidRequest, "the request is too large");

    // Reading first finds out whether the service went away since the last exchange.
    if (!(socket_ && receive()) && !connect())
        return unreachable();
    if (!send(bytes, deadline)) {
        socket_ = {};
        return unreachable();
    }

    for (bool isOpen = true;; isOpen = receive()) {
        if (auto frame = takeUpTo(number))
            return frame->body ? std::move(*frame->body) : errorMsg(error::failed, "the reply cannot be read");
        if (!isOpen || reader_.isBroken()) {
            socket_ = {};
            late_.clear();
            return unreachable();
        }
        if (!await(POLLIN, deadline)) {
            late_.insert(number);
            return errorMsg(error::timeout, "the database service did not answer in time");
        }
    }
}

bool SocketClient::awaitsLateReply() {
    if (late_.empty())
        return false;
    if (!socket_ || !receive() || reader_.isBroken()) {
        socket_ = {};
        late_.clear();
        return false;
    }
    takeUpTo(lastNumber_ + 1);
    return !late_.empty();
}

std::optional<Frame> SocketClient::takeUpTo(std::uint32_t number) {
    while (auto frame = reader_.next()) {
        late_.erase(frame->number);
        if (frame->number == number)
            return frame;
    }
    return std::nullopt;
}

bool SocketClient::connect() {
    socket_ = {};
    reader_ = {};
    late_.clear();
    sockaddr_un address{.sun_family = AF_UNIX};
    if (path_.copy(address.sun_path, sizeof address.sun_path) == sizeof address.sun_path)
        return false;

    varnel::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket || ::connect(socket.get(), reinterpret_cast<sockaddr const*>(&address), sizeof address) != 0)
        return false;
    socket_ = std::move(socket);
    return true;
}

bool SocketClient::send(std::string_view bytes, Deadline deadline) {
    while (!bytes.empty()) {
        ssize_t const sent = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        else if ((errno != EAGAIN && errno != EINTR) || !await(POLLOUT, deadline))
            return false;
    }
    return true;
}

bool SocketClient::receive() {
    std::array<char, 65536> block;
    for (;;) {
        ssize_t const count = recv(socket_.get(), block.data(), block.size(), 0);
        if (count <= 0)
            return count < 0 && (errno == EAGAIN || errno == EINTR);
        reader_.feed({block.data(), static_cast<std::size_t>(count)});
    }
}

bool SocketClient::await(short events, Deadline deadline) const {
    pollfd watched{.fd = socket_.get(), .events = events};
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (poll(&watched, 1, static_cast<int>(left.count())) > 0)
            return true;
    }
    return false;
}

}  // namespace oz
