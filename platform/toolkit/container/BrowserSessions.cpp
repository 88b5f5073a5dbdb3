#include "platform/toolkit/container/BrowserSessions.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Encoding.h"
#include "platform/base/Random.h"

namespace varnel {
namespace {

constexpr std::size_t kCookieBytes = 24;

std::string cookieName(Request const& request) {
    return "session-" + request.basePath;
}

}  // namespace

BrowserSession* BrowserSessions::find(Request const& request, SessionTime now) const {
    auto const entry = byCookie_.find(std::string(request.getCookie(cookieName(request))));
    if (entry == byCookie_.end())
        return nullptr;
    BrowserSession* const session = entry->second;
    return session->getApplication().getBasePath() == request.basePath && !isIdle(*session, now) ? session : nullptr;
}

BrowserSession& BrowserSessions::begin(Reference<ExtraApp> application, Request const& request) {
    makeRoom();
    return sessions_.emplace_back(*this, std::move(application), request);
}

void BrowserSessions::makeRoom() {
    std::size_t const anonymous = std::ranges::count(sessions_, false, &BrowserSession::isLoggedIn);
    if (sessions_.empty() || (anonymous < limits_.anonymousSessions && sessions_.size() < limits_.sessions))
        return;
    auto const worth = [](BrowserSession const& each) { return std::pair(each.isLoggedIn(), each.getLastInput()); };
    end(*std::ranges::min_element(sessions_, {}, worth));
}

void BrowserSessions::issueCookie(BrowserSession& session, Request const& request, Response& response) {
    std::string const cookie = toHex(randomBytes(kCookieBytes));
    byCookie_.erase(session.cookie_);
    byCookie_[cookie] = &session;
    session.cookie_ = cookie;
    response.headers.addHeader("Set-Cookie",
                               fmt::format("{}={}; Path=/{}; HttpOnly; SameSite=Lax{}", cookieName(request), cookie,
                                           request.basePath, request.secure ? "; Secure" : ""));
}

void BrowserSessions::end(BrowserSession const& session) {
    byCookie_.erase(session.cookie_);
    sessions_.remove_if([&](BrowserSession const& each) { return &each == &session; });
}

void BrowserSessions::endIdle(SessionTime now) {
    for (auto session = sessions_.begin(); session != sessions_.end();) {
        if (isIdle(*session, now)) {
            byCookie_.erase(session->cookie_);
            session = sessions_.erase(session);
        } else {
            ++session;
        }
    }
}

void BrowserSessions::endAll() {
    byCookie_.clear();
    sessions_.clear();
}

bool BrowserSessions::isIdle(BrowserSession const& session, SessionTime now) const {
    return now - session.getLastInput() >= limits_.idleTime;
}

}  // namespace varnel
