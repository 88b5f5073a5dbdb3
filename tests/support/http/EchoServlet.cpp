// A plug-in that shows what the web server hands it.

#include <fmt/format.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/message/Protocol.h"
#include "platform/servlet/Servlet.h"

namespace varnel::test {
namespace {

// Raised and lowered by the sinks' constructor and destructor, so a GET of "sinks" tells whether
// the server has destroyed the sinks it was given.
int openSinks = 0;

class CountingSink : public BodySink {
public:
    CountingSink() { ++openSinks; }
    ~CountingSink() override { --openSinks; }

    // Only the size is kept, so an upload of 3 and then 4 bytes is answered with "7".
    void write(std::string_view bytes) override { size_ += bytes.size(); }
    void finish(Response& response) override { response.body = std::to_string(size_); }

private:
    std::size_t size_ = 0;
};

class EchoServlet : public Servlet {
public:
    std::string getName() const override { return "EchoServlet"; }

    void doGet(Context& context, Request const& request, Response& response) override {
        if (request.subPath == "download") {
            response.file = request.getParameter("file");
            response.setAttachment("download");
        } else if (request.subPath == "sinks") {
            response.body = std::to_string(openSinks);
        } else if (request.subPath == "service") {
            response.body = isReached(context) ? "reached" : "lost";
        } else if (request.subPath == "later") {
            // The service is not running, so the reply is that it is lost.
            servletThread_ = std::this_thread::get_id();
            // The reply is stored for a later GET of "replies", as this request's response may be
            // gone by the time it comes. Capturing `this` is sound because the servlet is a static
            // object.
            context.exchangeLater({}, 10'000, [this](oz::message const& reply) {
                // A callback on another thread than the one that handled the request leaves "
                // elsewhere" behind its error code.
                bool const isHere = std::this_thread::get_id() == servletThread_;
                laterReplies_.push_back(fmt::format("{}{}", reply.get(key::errorCode), isHere ? "" : " elsewhere"));
            });
        } else if (request.subPath == "replies") {
            response.body = fmt::format("{}", fmt::join(laterReplies_, ","));
        } else {
            // Any other path is echoed just as a POST is.
            doPost(context, request, response);
        }
    }

    void doPost(Context&, Request const& request, Response& response) override {
        response.body = fmt::format("{} {}|{}|{}|{}|{}|{}|{}", request.method, request.basePath, request.subPath,
                                    request.getParameter("q"), request.getCookie("c"), request.remoteHost,
                                    request.secure ? "secure" : "plain", request.body);
    }

    std::unique_ptr<BodySink> openBodySink(Context&, Request const& request) override {
        // Null for every path but "upload"; those requests are given no sink.
        return request.subPath == "upload" ? std::make_unique<CountingSink>() : nullptr;
    }

    void onTick(Context&) override {}
    void onShutdown(Context&) override {}
    void onNotify(oz::message const&, std::uint32_t) override {}

private:
    std::thread::id servletThread_;
    std::vector<std::string> laterReplies_;

    /// The service refuses an empty request, but with a code of its own.
    static bool isReached(Context& context) {
        std::uint32_t const code = context.exchange({}, 10'000).get(key::errorCode);
        // Any other code, a refusal included, must have come from the service itself.
        return code != error::noConnection && code != error::timeout;
    }
};

}  // namespace
}  // namespace varnel::test

varnel::Servlet* createServlet() {
    // Built on the first call and the same object on each later one, which is how the stored
    // replies last from request to request. The caller must not delete it.
    static varnel::test::EchoServlet servlet;
    return &servlet;
}
