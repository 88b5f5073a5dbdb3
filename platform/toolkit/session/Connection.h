#pragma once

#include <string>

#include "platform/servlet/Http.h"

namespace varnel {

class Application;

/// The request being served. It is the active one for as long as it exists.
class Connection {
public:
    Connection(Request const& request, Response& response, Application* application);
    ~Connection();
    Connection(Connection const&) = delete;

    /// Null outside a request.
    static Connection* getActive();

    /// Shows a text on the active application's result line; outside a session it is only traced.
    static void showResult(bool isError, std::string text);

    Request const& getRequest() const { return request_; }
    Response& getResponse() const { return response_; }
    /// The session whose browser is asking, which need not be the active one; null for an external service.
    Application* getApplication() const { return application_; }

private:
    Request const& request_;
    Response& response_;
    Application* application_;
    Connection* outer_;
};

}  // namespace varnel
