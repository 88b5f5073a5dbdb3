#include "platform/webserver/Exchange.h"

#include <cstdlib>

#include "platform/base/Trace.h"
#include "platform/webserver/StaticFiles.h"

namespace varnel::web {

Exchange::Exchange(Servlet& servlet, Context& context, Request head)
    : servlet_(servlet), context_(context), request_(std::move(head)) {
    if (request_.method == "POST" && isForServlet())
        sink_ = servlet_.openBodySink(context_, request_);

    std::string const announced(request_.headers.get("Content-Length"));
    isTooLarge_ = !sink_ && std::strtoull(announced.c_str(), nullptr, 10) > kMaxBodySize;
}

void Exchange::receive(std::string_view bytes) {
    if (sink_)
        sink_->write(bytes);
    else if (request_.body.size() + bytes.size() > kMaxBodySize)
        isTooLarge_ = true;
    else
        request_.body += bytes;
}

Response Exchange::answer() {
    Response response;
    route(response);
    sink_.reset();
    // The query stays out of the trace: it may hold a session's token.
    tdout("Exchange::answer() {} /{}/{}: {}", request_.method, request_.basePath, request_.subPath, response.status);
    return response;
}

bool Exchange::isForServlet() const {
    return request_.basePath == kAdminBasePath || request_.basePath == kSubscriberBasePath;
}

void Exchange::route(Response& response) {
    if (isTooLarge_)
        return response.setError(httpStatus::tooLarge, "The request is too large.");
    if (sink_)
        return sink_->finish(response);
    if (request_.method == "POST" && isForServlet())
        return servlet_.doPost(context_, request_, response);

    if (request_.method != "GET" && request_.method != "HEAD") {
        response.headers.addHeader("Allow", isForServlet() ? "GET, HEAD, POST" : "GET, HEAD");
        return response.setError(httpStatus::methodNotAllowed, "Method not allowed.");
    }
    if (isForServlet())
        return servlet_.doGet(context_, request_, response);
    if (request_.basePath.empty() && request_.subPath.empty())
        return response.redirectTo('/' + std::string(kSubscriberBasePath));
    serveStaticFile(request_, response);
}

}  // namespace varnel::web
