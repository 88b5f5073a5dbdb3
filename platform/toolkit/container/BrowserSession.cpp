#include "platform/toolkit/container/BrowserSession.h"

#include <utility>

#include "platform/base/Encoding.h"
#include "platform/base/Random.h"
#include "platform/base/ReleasePool.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/container/BrowserSessions.h"
#include "platform/toolkit/container/PageWriter.h"
#include "platform/toolkit/services/Service.h"

namespace varnel {
namespace {

constexpr std::size_t kTokenBytes = 16;

/// A logo may come from anywhere, and forms go to the payment gateways; all else is the server's own.
constexpr std::string_view kPagePolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src * data:; font-src 'self'; "
    "base-uri 'none'; frame-ancestors 'none'";

}  // namespace

BrowserSession::BrowserSession(BrowserSessions& sessions, Reference<ExtraApp> application, Request const& request)
    : sessions_(sessions),
      application_(std::move(application)),
      state_(*application_->sessionState_),
      token_(toHex(randomBytes(kTokenBytes))),
      address_(request.remoteHost) {
    state_.basePath = request.basePath;
    state_.loginGate = this;
}

BrowserSession::~BrowserSession() {
    // The pages go first, while they can still reach their application.
    Application::Scope const scope(application_);
    state_.tasks.clear();
    state_.window->getContent().removeAll();
    state_.window->application_ = nullptr;
    state_.loginGate = nullptr;
}

void BrowserSession::loadPage(Request const& request, Response& response, SessionTime now) {
    Connection const connection(request, response, application_);
    Application::Scope const scope(application_);
    ReleasePool const pool;

    lastInput_ = lastRequest_ = now;
    state_.subPath = request.subPath;
    if (!state_.window) {
        state_.window = application_->init();
        state_.window->application_ = application_;
    }
    response.body = writePage(state_, {.token = token_, .turn = turn_, .now = now});
    response.headers.addHeader("Content-Security-Policy", kPagePolicy);
    finishAnswer(request, response);
}

void BrowserSession::exchange(Request const& request, Response& response, SessionTime now) {
    StringMap form = parseForm(request.body);
    if (form["token"] != token_) {
        response.setError(httpStatus::forbidden, englishText(ToolkitText::SessionEnded));
        return;
    }

    Connection const connection(request, response, application_);
    Application::Scope const scope(application_);
    bool const isCurrent = str2u64(form["turn"]) == turn_;
    bool const hasEvents = EventGate::hasEvents(form);
    lastRequest_ = now;
    EventOutcome outcome = hasEvents ? EventOutcome::Stale : EventOutcome::Applied;
    if (hasEvents)
        lastInput_ = now;
    if (hasEvents && isCurrent) {
        ReleasePool const pool;
        ++turn_;
        outcome = EventGate::apply(*state_.window, form);
    } else if (form.contains("poll")) {
        ReleasePool const pool;
        state_.tasks.runDue(now);
    }

    // What a user types is not drawn back, so only a full drawing brings it to another tab.
    std::uint64_t const knownRevision = isCurrent ? str2u64(form["revision"]).value_or(0) : 0;
    response.body = writeAnswer(state_, {.turn = turn_, .now = now, .outcome = outcome}, knownRevision);
    finishAnswer(request, response);
}

void BrowserSession::callService(Service& service, Request const& request, Response& response, SessionTime now) {
    Connection connection(request, response, application_);
    Application::Scope const scope(application_);
    lastInput_ = lastRequest_ = now;
    service.service(connection);
}

std::chrono::seconds BrowserSession::loginWait(std::string_view account) {
    return sessions_.getThrottle().waitBefore(requestAddress(), accountKey(account), lastRequest_);
}

void BrowserSession::loginFailed(std::string_view account) {
    sessions_.getThrottle().noteFailure(requestAddress(), accountKey(account), lastRequest_);
}

bool BrowserSession::admit(std::string_view account) {
    std::string const address = requestAddress();
    std::string key = accountKey(account);
    if (!sessions_.makeRoomForLogin(*this, key, address))
        return false;
    sessions_.getThrottle().noteSuccess(address, key);
    address_ = address;
    account_ = std::move(key);
    return true;
}

std::string const& BrowserSession::requestAddress() const {
    Connection const* const connection = Connection::getActive();
    return connection ? connection->getRequest().remoteHost : address_;
}

std::string BrowserSession::accountKey(std::string_view account) const {
    return state_.basePath + ':' + str2lower(account);
}

void BrowserSession::finishAnswer(Request const& request, Response& response) {
    response.setContentType(contenttype::html);
    if (std::exchange(state_.needsNewCookie, false))
        sessions_.issueCookie(*this, request, response);
}

}  // namespace varnel
