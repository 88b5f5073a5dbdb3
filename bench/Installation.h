#pragma once

#include <sys/types.h>

#include <string>

#include "bench/RemoteServlet.h"
#include "platform/webserver/ServiceContext.h"
#include "tests/support/service/TestService.h"
#include "tests/support/toolkit/TestBrowser.h"

namespace varnel::bench {

/// The real executable, running on a copy of the populated databases and on free loopback ports.
class Installation {
public:
    explicit Installation(std::string populatedDir);
    ~Installation() { stop(); }

    /// Returns once it says that it is ready.
    void start();
    void stop();
    /// Starts again on a fresh copy.
    void reset();

    /// A browser at the administrators' login form.
    test::TestBrowser visit();
    test::TestBrowser logInAsAdmin();
    /// As in "http://127.0.0.1:8080".
    std::string const& origin() const { return servlet_.getOrigin(); }
    /// What the latest request of any of these browsers took.
    double lastMilliseconds() const { return servlet_.lastMilliseconds(); }

    /// A request of the administrator's, straight to the database service. One thread at a time may make them.
    oz::message ask(std::uint32_t handler, std::uint32_t command, oz::message const& body = {});
    /// The records that have the one field of `having`, or all.
    std::uint32_t count(std::uint32_t handler, oz::message const& having = {});

    std::uint16_t radiusPort() const { return service_.radiusPort(); }
    std::string const& dataDir() const { return service_.dataDir(); }
    struct Memory {
        double own = 0;
        double mapped = 0;  ///< The database files' pages that are mapped, each once.
    };
    /// Of the web server and the database service together. The libraries that they share count twice.
    Memory residentMiB() const;

private:
    std::string populatedDir_;
    /// Never running: it lends its directory, its port and its end of the socket.
    test::TestService service_;
    web::ServiceContext context_{service_.dataDir()};
    RemoteServlet servlet_;
    pid_t process_ = 0;
    FileDescriptor output_;
};

}  // namespace varnel::bench
