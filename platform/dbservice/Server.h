#pragma once

#include <memory>

#include "platform/dbservice/Service.h"

namespace varnel::db {

/// The whole database service, put together: its data directory, its sockets and its event loop.
class Server {
public:
    /// Locks the data directory, opens the databases and binds the sockets, or says in one line why it cannot.
    static Result<std::unique_ptr<Server>> start(ServiceOptions const& options, Clock clock);
    ~Server();

    /// Serves on the calling thread until `stop`.
    void run();
    /// Any thread may call it.
    void stop();
    /// Stops at SIGTERM and SIGINT as well.
    void stopOnSignals();

    /// Only `Service::post` may be used from another thread than the one that runs.
    Service& service();

private:
    struct Parts;
    explicit Server(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
};

}  // namespace varnel::db
