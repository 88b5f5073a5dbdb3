#pragma once

#include "platform/base/QelObject.h"
#include "platform/toolkit/session/WebContainerServlet.h"

namespace varnel {

/// What the web server loads: it registers the URL services and gives each browser session its `VarnelApp`.
class VarnelServlet : public WebContainerServlet, public QelObject {
public:
    VarnelServlet();

    std::string_view getClass() const override { return "VarnelServlet"; }
    std::string getName() const override { return std::string(getClass()); }

    Reference<ExtraApp> newApplication() override;
    /// Only the payment gateways call from outside a session.
    bool isServiceExternal(std::string_view serviceId) const override;
    void onNotify(oz::message const& message, std::uint32_t command) override;
    /// Once the service has answered the requests that timed out, the tables read their rows again.
    void onTick(Context& context) override;
};

}  // namespace varnel
