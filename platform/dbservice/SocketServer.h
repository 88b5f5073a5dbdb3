#pragma once

#include <asio/local/stream_protocol.hpp>
#include <asio/steady_timer.hpp>

#include <string>

#include "platform/dbservice/Asio.h"
#include "platform/dbservice/Status.h"

namespace varnel::db {

class Service;

/// The service's end of the Unix socket. A client waits for one reply at a time, so a new request, like a closed
/// connection, says that it has given up on the one before.
class SocketServer {
public:
    SocketServer(asio::io_context& loop, Service& service) : service_(service), acceptor_(loop), pause_(loop) {}
    ~SocketServer();

    /// Takes the place of whatever an earlier run left at `path`.
    Status listen(std::string const& path);

private:
    void accept();

    Service& service_;
    asio::local::stream_protocol::acceptor acceptor_;
    asio::steady_timer pause_;
    std::string path_;
};

}  // namespace varnel::db
