#pragma once

#include <string>

#include "platform/toolkit/session/WebContainerServlet.h"

namespace varnel::bench {

/// Stands in for the servlet of a running web server, so that the tests' browser speaks HTTP to it.
class RemoteServlet : public WebContainerServlet {
public:
    /// As in "http://127.0.0.1:8080".
    void setOrigin(std::string origin) { origin_ = std::move(origin); }
    std::string const& getOrigin() const { return origin_; }
    /// The loopback address that requests come from, such as "127.0.0.5"; any when empty.
    void setFrom(std::string address) { from_ = std::move(address); }
    /// What the latest request took, from connecting to the last byte of the answer.
    double lastMilliseconds() const { return lastMilliseconds_; }

    void doGet(Context&, Request const& request, Response& response) override { response = forward(request); }
    void doPost(Context&, Request const& request, Response& response) override { response = forward(request); }
    /// Every body goes whole to the remote server, which is also what lets browsers run on threads of their own.
    std::unique_ptr<BodySink> openBodySink(Context&, Request const&) override { return nullptr; }

    std::string getName() const override { return origin_; }
    Reference<ExtraApp> newApplication() override { return nullptr; }
    bool isServiceExternal(std::string_view) const override { return false; }
    void onNotify(oz::message const&, std::uint32_t) override {}

private:
    Response forward(Request const& request);

    std::string origin_;
    std::string from_;
    double lastMilliseconds_ = 0;
};

}  // namespace varnel::bench
