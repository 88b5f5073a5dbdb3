#pragma once

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/IPAddr.h"
#include "platform/servlet/Servlet.h"
#include "platform/webserver/ServiceContext.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace varnel::web {

struct WebOptions {
    /// Port 0 takes any free port.
    Endpoint http{IPAddr{0x7f000001}, 8080};
    /// Paths of PEM files. With them the server speaks TLS only.
    std::string tlsCertFile;
    std::string tlsKeyFile;
    /// Reverse proxies whose X-Forwarded-For is believed. A request that comes through one is taken to come from the
    /// address that the proxy names, and the proxy itself has no limit of connections.
    std::vector<IPAddr> trustedProxies;
    /// The most connections that one address may hold open at once.
    unsigned connectionsPerAddress = 64;
    /// How long the head and body of a request may take, counted from the connection's start or the previous
    /// answer. Bytes that trickle in do not renew it; a large body announced in advance gets longer.
    std::chrono::seconds requestTime{20};
};

/// Serves a servlet and the static files. It has no thread of its own: everything happens inside `serve`, and nothing
/// there waits for a client.
class WebServer {
public:
    WebServer(Servlet& servlet, ServiceContext& context) : servlet_(servlet), context_(context) {}
    /// Breaks off the open connections and then tells the servlet.
    ~WebServer();
    WebServer(WebServer const&) = delete;
    WebServer& operator=(WebServer const&) = delete;

    /// Opens the port. Returns the empty text, or one line that says why it could not.
    [[nodiscard]] std::string start(WebOptions const& options);

    /// Where the started server is reached: "http://127.0.0.1:8080".
    std::string const& origin() const { return origin_; }

    /// Answers requests, and hands the servlet the replies that it waits for, until `wakeDescriptor` is readable, or
    /// for about a second.
    void serve(int wakeDescriptor);

private:
    using Clock = std::chrono::steady_clock;
    struct Callbacks;

    /// An open connection, from its start to its close.
    struct Peer {
        IPAddr address;
        int socket = -1;
        /// When its request must be complete; the maximum while an answer is under way.
        Clock::time_point deadline;
        bool isCut = false;
    };

    int millisecondsToWait() const;
    bool admits(IPAddr address) const;
    bool isTrustedProxy(IPAddr address) const;
    void opened(MHD_Connection* connection);
    void closed(MHD_Connection* connection);
    /// The request's head has come: its body may take longer the larger it is announced.
    void headArrived(MHD_Connection* connection, Request const& head);
    void answerQueued(MHD_Connection* connection);
    void answerSent(MHD_Connection* connection);
    /// Shuts the sockets of requests that have outlasted their deadline; the library then closes them.
    void cutOverdue();

    Servlet& servlet_;
    ServiceContext& context_;
    WebOptions options_;
    std::string tlsCert_;
    std::string tlsKey_;
    std::string origin_;
    MHD_Daemon* daemon_ = nullptr;
    Clock::time_point nextTick_;
    std::unordered_map<MHD_Connection*, Peer> peers_;
    std::unordered_map<std::uint32_t, unsigned> openByAddress_;
};

}  // namespace varnel::web
