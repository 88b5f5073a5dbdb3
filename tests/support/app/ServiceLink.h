#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/servlet/Servlet.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {

/// The servlet's way to a `TestService`, on which a test can watch the requests and make some of them fail.
class ServiceLink : public Context {
public:
    using Interceptor = std::function<std::optional<oz::message>(oz::message const& request)>;

    explicit ServiceLink(TestService& service) : service_(service) {}

    oz::message exchange(oz::message const& request, std::uint32_t timeoutMs) override;
    bool awaitsLateReply() override { return awaitsLateReply_; }
    /// Answered at once, unless the link holds such requests back.
    void exchangeLater(oz::message const& request, std::uint32_t timeoutMs, ReplyHandler onReply) override;

    /// Keeps the requests that may be answered later unanswered, as a busy service would, until `answerHeld`.
    void holdLaterReplies() { isHolding_ = true; }
    /// Answers the requests held back, and stops holding them.
    void answerHeld();

    /// Until `mend`, that command of that handler is refused with this text.
    void refuse(std::uint32_t handler, std::uint32_t command, std::string const& text = "refused");
    /// Until `mend`, a request for which the interceptor gives a reply does not reach the service.
    void intercept(Interceptor interceptor) { interceptors_.push_back(std::move(interceptor)); }
    void mend() { interceptors_.clear(); }
    /// Until `mend`, the service carries out what that handler is asked to write, but answers only once `answerLate`
    /// is called.
    void stall(std::uint32_t handler);
    void answerLate() { awaitsLateReply_ = false; }

    /// The requests since the last call.
    std::vector<oz::message> takeRequests() { return std::exchange(requests_, {}); }

private:
    TestService& service_;
    std::vector<Interceptor> interceptors_;
    std::vector<oz::message> requests_;
    bool awaitsLateReply_ = false;
    bool isHolding_ = false;
    std::vector<std::pair<oz::message, ReplyHandler>> held_;
};

bool isRequest(oz::message const& request, std::uint32_t handler, std::uint32_t command);

}  // namespace varnel::test
