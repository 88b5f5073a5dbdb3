#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/servlet/Servlet.h"
#include "platform/toolkit/session/ExtraApp.h"
#include "platform/toolkit/session/SessionLimits.h"

namespace varnel {

class BrowserSession;
class BrowserSessions;

/// The toolkit as a servlet: keeps the sessions, draws their pages, takes their events and runs the services.
class WebContainerServlet : public Servlet {
public:
    using SessionClock = std::function<std::chrono::steady_clock::time_point()>;

    /// Makes a context the one that `getContext` gives, for a while.
    class ContextScope {
    public:
        explicit ContextScope(Context& context);
        ~ContextScope();
        ContextScope(ContextScope const&) = delete;

    private:
        Context* outer_;
    };

    WebContainerServlet();
    ~WebContainerServlet() override;

    virtual Reference<ExtraApp> newApplication() = 0;
    /// Whether the service is served without a session. It then never has one, whatever cookie came with the request.
    virtual bool isServiceExternal(std::string_view serviceId) const = 0;

    /// Null outside a call from the web server.
    static Context* getContext();
    /// The base path of the request being served, with its leading '/'; empty outside a request.
    static std::string getPath();

    /// Traces every request, while the debug stream is on.
    void setDebug(bool debug);
    void setSessionLimits(SessionLimits const& limits);
    /// The clock by which sessions end and tasks fall due.
    void setClock(SessionClock clock) { clock_ = std::move(clock); }

    /// The application of the session that the request belongs to; null when there is none.
    ExtraApp* findApplication(Request const& request) const;

    void doGet(Context& context, Request const& request, Response& response) override;
    void doPost(Context& context, Request const& request, Response& response) override;
    std::unique_ptr<BodySink> openBodySink(Context& context, Request const& request) override;
    void onTick(Context& context) override;
    void onShutdown(Context& context) override;

private:
    void dispatch(Context& context, Request const& request, Response& response);
    void loadPage(BrowserSession* session, Request const& request, Response& response);
    void callService(BrowserSession* session, Request const& request, Response& response);

    std::unique_ptr<BrowserSessions> sessions_;
    SessionClock clock_ = std::chrono::steady_clock::now;
    bool debug_ = false;
};

}  // namespace varnel
