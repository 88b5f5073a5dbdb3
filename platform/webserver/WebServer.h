#pragma once

#include <chrono>
#include <string>

#include "platform/base/IPAddr.h"
#include "platform/servlet/Servlet.h"

struct MHD_Daemon;

namespace varnel::web {

struct WebOptions {
    /// Port 0 takes any free port.
    Endpoint http{IPAddr{0x7f000001}, 8080};
    /// Paths of PEM files. With them the server speaks TLS only.
    std::string tlsCertFile;
    std::string tlsKeyFile;
};

/// Serves a servlet and the static files. It has no thread of its own: everything happens inside `serve`, and nothing
/// there waits for a client.
class WebServer {
public:
    WebServer(Servlet& servlet, Context& context) : servlet_(servlet), context_(context) {}
    /// Breaks off the open connections and then tells the servlet.
    ~WebServer();
    WebServer(WebServer const&) = delete;
    WebServer& operator=(WebServer const&) = delete;

    /// Opens the port. Returns the empty text, or one line that says why it could not.
    [[nodiscard]] std::string start(WebOptions const& options);

    /// Where the started server is reached: "http://127.0.0.1:8080".
    std::string const& origin() const { return origin_; }

    /// Answers requests until `wakeDescriptor` is readable, or for about a second.
    void serve(int wakeDescriptor);

private:
    using Clock = std::chrono::steady_clock;
    struct Callbacks;

    int millisecondsToWait() const;

    Servlet& servlet_;
    Context& context_;
    std::string tlsCert_;
    std::string tlsKey_;
    std::string origin_;
    MHD_Daemon* daemon_ = nullptr;
    Clock::time_point nextTick_;
};

}  // namespace varnel::web
