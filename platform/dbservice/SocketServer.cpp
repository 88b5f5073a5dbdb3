/*
 * Accepts clients on a Unix socket and turns their frames into requests to the service. No list of
 * connections is kept: each `Connection` is held by the callbacks of its own reads and writes, and
 * by a reply only while it sends. Frames go from `read` through `serve` to the service, and
 * answers come back through `send`, which takes no lock and so must run on the loop's thread.
 */
#include "platform/dbservice/SocketServer.h"

#include <asio/write.hpp>
#include <fmt/core.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <array>

#include "platform/base/Trace.h"
#include "platform/dbservice/Service.h"
#include "platform/message/Wire.h"

namespace varnel::db {
namespace {

using Socket = asio::local::stream_protocol::socket;

/// A client that leaves this much unread is not reading at all.
constexpr std::size_t kMaxUnsent = 4 * oz::kMaxFrameSize;
/// When no descriptor is free, accepting again at once would spin.
constexpr std::chrono::milliseconds kPauseAfterFailure{100};

/// Lives as long as it is reading or writing.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Socket socket, Service& service) : socket_(std::move(socket)), service_(service) {}

    void read() {
        socket_.async_read_some(asio::buffer(block_), [self = shared_from_this()](auto failure, std::size_t count) {
            if (failure)
                return self->close();
            self->frames_.feed({self->block_.data(), count});
            // One block may hold several frames or only part of one. Whole frames ahead of a
            // broken one are still served.
            while (auto frame = self->frames_.next())
                self->serve(std::move(*frame));
            if (self->frames_.isBroken())
                return self->close();
            self->read();
        });
    }

private:
    void serve(oz::Frame frame) {
        // The weak pointer lets a slow command outlast its connection: the answer to a client that
        // has gone is dropped.
        auto reply = [connection = weak_from_this(), number = frame.number](Answer answer) {
            if (!answer.ok())
                tdout("SocketServer: request {} is refused: {}", number, answer.status().text);
            if (auto const self = connection.lock())
                self->send(number, answer.ok() ? *answer : oz::errorMsg(answer.status().code, answer.status().text));
        };
        // The frame's number is still known, so the client can be told which request was refused.
        if (!frame.body)
            return reply(Status{error::invalidRequest, "the request is malformed"});

        *isAbandoned_ = true;
        // The earlier request still holds the old flag, so clearing that one would bring it back
        // to life; each request gets its own.
        isAbandoned_ = std::make_shared<std::atomic<bool>>(false);
        service_.dispatch({.body = std::move(*frame.body), .reply = std::move(reply), .isAbandoned = isAbandoned_});
    }

    void send(std::uint32_t number, oz::message const& reply) {
        unsent_ += oz::encodeFrame(number, reply);
        // Counts only what waits behind the current write, not the bytes in `sending_`.
        if (unsent_.size() > kMaxUnsent)
            close();
        else if (sending_.empty())
            write();
    }

    void write() {
        // Asio reads from `sending_` until the write completes, so it must not change before then;
        // later replies gather in `unsent_` and go out together.
        sending_ = std::exchange(unsent_, {});
        asio::async_write(socket_, asio::buffer(sending_), [self = shared_from_this()](auto failure, std::size_t) {
            self->sending_.clear();
            if (!failure && !self->unsent_.empty())
                self->write();
        });
    }

    // May run more than once. Closing cancels the pending read and write, whose callbacks then let
    // go of the connection.
    void close() {
        *isAbandoned_ = true;
        std::error_code ignored;
        socket_.close(ignored);
    }

    Socket socket_;
    Service& service_;
    std::array<char, 16384> block_;
    oz::FrameReader frames_;
    std::string sending_;
    std::string unsent_;
    AbandonedFlag isAbandoned_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace

// The path is set only once `listen` has succeeded, so a failed start removes nothing here.
SocketServer::~SocketServer() {
    if (!path_.empty())
        unlink(path_.c_str());
}

Status SocketServer::listen(std::string const& path) {
    // Equal length is refused too, as the terminating zero needs a place: an array of 108 bytes
    // takes a path of 107.
    if (path.size() >= sizeof sockaddr_un::sun_path)
        return {error::failed, fmt::format("the path {} is too long for a socket; choose a shorter one", path)};

    // Binding fails while a file of that name exists.
    unlink(path.c_str());
    std::error_code failure;
    acceptor_.open({}, failure);
    if (!failure)
        acceptor_.bind(path, failure);
    // Nobody can connect before it listens.
    if (!failure && chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0)
        failure = {errno, std::generic_category()};
    if (!failure)
        acceptor_.listen(Socket::max_listen_connections, failure);
    if (failure)
        return {error::failed, fmt::format("cannot listen on {}: {}", path, failure.message())};

    path_ = path;
    accept();
    return {};
}

void SocketServer::accept() {
    acceptor_.async_accept([this](std::error_code failure, Socket socket) {
        if (failure) {
            pause_.expires_after(kPauseAfterFailure);
            return pause_.async_wait([this](std::error_code) { accept(); });
        }
        std::make_shared<Connection>(std::move(socket), service_)->read();
        accept();
    });
}

}  // namespace varnel::db
