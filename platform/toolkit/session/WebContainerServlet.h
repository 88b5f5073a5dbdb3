#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/servlet/Servlet.h"
#include "platform/toolkit/session/ExtraApp.h"

namespace varnel {

/// The toolkit as a servlet: keeps the sessions, draws their pages, takes their events and runs the services.
class WebContainerServlet : public Servlet {
public:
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

    void doGet(Context& context, Request const& request, Response& response) override;
    void doPost(Context& context, Request const& request, Response& response) override;
    std::unique_ptr<BodySink> openBodySink(Context& context, Request const& request) override;
    void onTick(Context& context) override;
    void onShutdown(Context& context) override;
};

}  // namespace varnel
