/*
 * Carries a servlet's requests to the test service, records them, and lets interceptors answer in
 * the service's place. `refuse` and `stall` only register interceptors, which `exchange` consults
 * before it forwards anything. `exchangeLater` also ends in `exchange`, at once or from
 * `answerHeld`, so a held request is recorded and intercepted on its release.
 */
#include "tests/support/app/ServiceLink.h"

namespace varnel::test {

bool isRequest(oz::message const& request, std::uint32_t handler, std::uint32_t command) {
    return request.get(key::destination) == std::vector{kDatabaseService, handler} &&
           request.get(key::command) == command;
}

// The servlet's time-out is not passed on, so that a busy machine fails no test.
oz::message ServiceLink::exchange(oz::message const& request, std::uint32_t) {
    requests_.push_back(request);
    // The first interceptor to reply wins, so an earlier `refuse` holds over a later one for the
    // same command.
    for (Interceptor const& interceptor : interceptors_) {
        if (auto reply = interceptor(request))
            return *reply;
    }
    return service_.exchange(request);
}

void ServiceLink::exchangeLater(oz::message const& request, std::uint32_t timeoutMs, ReplyHandler onReply) {
    if (isHolding_)
        held_.emplace_back(request, std::move(onReply));
    else
        onReply(exchange(request, timeoutMs));
}

void ServiceLink::answerHeld() {
    // Cleared first, so that a request sent later from within a callback is answered at once and
    // not held again.
    isHolding_ = false;
    for (auto& [request, onReply] : std::exchange(held_, {}))
        onReply(exchange(request, 0));
}

void ServiceLink::refuse(std::uint32_t handler, std::uint32_t command, std::string const& text) {
    intercept([=](oz::message const& request) {
        return isRequest(request, handler, command) ? std::optional(oz::errorMsg(error::failed, text)) : std::nullopt;
    });
}

void ServiceLink::stall(std::uint32_t handler) {
    intercept([this, handler](oz::message const& request) -> std::optional<oz::message> {
        bool const isRead = request.get(key::command) == command::list || request.get(key::command) == command::get;
        if (request.get(key::destination) != std::vector{kDatabaseService, handler} || isRead)
            return std::nullopt;
        // The write does take place; only its reply is dropped.
        service_.exchange(request);
        awaitsLateReply_ = true;
        return oz::errorMsg(error::timeout, "the database service did not answer in time");
    });
}

}  // namespace varnel::test
