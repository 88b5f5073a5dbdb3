#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/servlet/Servlet.h"

namespace varnel::web {

/// The most that is held of a request's body. An upload, which goes to a sink, may be larger.
inline constexpr std::size_t kMaxBodySize = 1 << 20;

/// One request on its way to its response: takes the body as it arrives and decides who answers.
class Exchange {
public:
    /// `head` is the request without its body.
    Exchange(Servlet& servlet, Context& context, Request head);

    /// Whether the body is known to be too large. `answer` may then be called without waiting for it.
    bool isTooLarge() const { return isTooLarge_; }

    void receive(std::string_view bytes);
    Response answer();

private:
    bool isForServlet() const;
    void route(Response& response);

    Servlet& servlet_;
    Context& context_;
    Request request_;
    std::unique_ptr<BodySink> sink_;
    bool isTooLarge_ = false;
};

}  // namespace varnel::web
