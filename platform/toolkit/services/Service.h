#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Reference.h"
#include "platform/servlet/Servlet.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel {

/// Answers the requests for the servlet's path followed by "?serviceId=" and its id. Unless the servlet names it as
/// external, it is reached only with a session, whose application is then the active one.
class Service : public QelObject {
public:
    static constexpr std::string_view kIdParameter = "serviceId";

    virtual std::string_view getID() const = 0;
    /// -1: the answer is never cached.
    virtual int getVersion() const { return -1; }
    virtual void service(Connection& connection) = 0;
    /// Lets a service take the body of a session's POST as a stream, in place of `service`.
    virtual std::unique_ptr<BodySink> openBodySink(Request const&, Application&) { return nullptr; }

    /// The URL of a service under the base path being served; empty outside a request.
    static std::string urlOf(std::string_view serviceId);
};

class ServiceRegistry {
public:
    static ServiceRegistry& getInstance();

    /// Keeps the service, in place of any other of its id.
    void registerService(Service* service);
    /// Null when there is none.
    Service* getService(std::string_view id) const;

private:
    std::map<std::string, Reference<Service>, std::less<>> services_;
};

}  // namespace varnel
