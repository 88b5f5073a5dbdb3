#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/message/Message.h"
#include "platform/servlet/Http.h"

// The contract between the web server and the plug-in that it loads. One thread makes every call.

namespace varnel {

/// The two base paths that lead to the servlet.
inline constexpr std::string_view kAdminBasePath = "varnel";
inline constexpr std::string_view kSubscriberBasePath = "user";

/// What the web server offers the servlet.
class Context {
public:
    virtual ~Context() = default;

    using ReplyHandler = std::function<void(oz::message const& reply)>;

    /// One request to the database service. A time-out or a lost service is an error reply with a text.
    virtual oz::message exchange(oz::message const& request, std::uint32_t timeoutMs) = 0;
    /// The same for a request that may take the service long, such as checking a password, while other requests go
    /// on. `onReply` is called on the servlet's thread, at once or later between the server's calls of the servlet, and
    /// should do no more than keep the reply; it is not called once the server has ended.
    virtual void exchangeLater(oz::message const& request, std::uint32_t timeoutMs, ReplyHandler onReply) {
        onReply(exchange(request, timeoutMs));
    }
    /// Whether the service has yet to answer a request that timed out, which it may still be carrying out. Does not
    /// wait.
    virtual bool awaitsLateReply() { return false; }
};

/// Takes a request's body piece by piece. Destroyed without `finish`, the request was broken off.
class BodySink {
public:
    virtual ~BodySink() = default;

    virtual void write(std::string_view bytes) = 0;
    /// The body is complete; answers the request.
    virtual void finish(Response& response) = 0;
};

class Servlet {
public:
    virtual ~Servlet() = default;

    virtual std::string getName() const = 0;

    /// Answers a request whose body has been read whole. For HEAD, the server leaves the response's body out.
    virtual void doGet(Context& context, Request const& request, Response& response) = 0;
    virtual void doPost(Context& context, Request const& request, Response& response) = 0;

    /// Asked of every POST before its body is read. With a sink, the body goes there unbounded, in place of `doPost`.
    virtual std::unique_ptr<BodySink> openBodySink(Context& context, Request const& request) = 0;

    /// Called about once a second, for housekeeping.
    virtual void onTick(Context& context) = 0;
    /// Called once before the server exits, after the last request.
    virtual void onShutdown(Context& context) = 0;

    /// A notification from the server; the commands are in `notification`.
    virtual void onNotify(oz::message const& message, std::uint32_t command) = 0;
};

namespace notification {
enum : std::uint32_t { serverStarted = 1 };
}

}  // namespace varnel

/// The plug-in's one entry. The plug-in keeps the servlet for the life of the process.
extern "C" varnel::Servlet* createServlet();
