#include "platform/toolkit/container/BrowserSessions.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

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
    std::unordered_map<std::string_view, std::size_t> byAddress;
    std::size_t anonymous = 0;
    std::size_t most = 0;
    for (BrowserSession const& each : sessions_) {
        if (!each.isLoggedIn() && !each.isDisplaced_) {
            most = std::max(most, ++byAddress[each.getAddress()]);
            ++anonymous;
        }
    }
    if (anonymous < limits_.anonymousSessions || anonymous == 0)
        return;

    // Of the addresses that hold the most, the oldest session goes.
    BrowserSession const* oldest = nullptr;
    for (BrowserSession const& each : sessions_) {
        bool const isCandidate = !each.isLoggedIn() && !each.isDisplaced_ && byAddress[each.getAddress()] == most;
        if (isCandidate && (!oldest || each.getLastInput() < oldest->getLastInput()))
            oldest = &each;
    }
    end(*oldest);
}

bool BrowserSessions::makeRoomForLogin(BrowserSession const& session, std::string const& account,
                                       std::string const& address) {
    std::vector<BrowserSession*> sameAccount;
    std::vector<BrowserSession*> sameAddress;
    std::size_t loggedIn = 0;
    for (BrowserSession& each : sessions_) {
        if (&each == &session || !each.isLoggedIn() || each.isDisplaced_)
            continue;
        ++loggedIn;
        if (each.getAccount() == account)
            sameAccount.push_back(&each);
        if (each.getAddress() == address)
            sameAddress.push_back(&each);
    }

    // The account's own go first; they may also be the address's.
    auto const byAge = [](BrowserSession const* a, BrowserSession const* b) {
        return a->getLastInput() < b->getLastInput();
    };
    std::ranges::sort(sameAccount, byAge);
    std::ranges::sort(sameAddress, byAge);
    std::vector<BrowserSession*> leaving;
    for (std::size_t i = 0; i + limits_.sessionsPerAccount <= sameAccount.size(); ++i)
        leaving.push_back(sameAccount[i]);
    std::size_t addressLeft = sameAddress.size() - std::ranges::count_if(sameAddress, [&](BrowserSession* each) {
                                  return std::ranges::find(leaving, each) != leaving.end();
                              });
    for (BrowserSession* each : sameAddress) {
        if (addressLeft < limits_.sessionsPerAddress)
            break;
        if (std::ranges::find(leaving, each) == leaving.end()) {
            leaving.push_back(each);
            --addressLeft;
        }
    }
    if (loggedIn - leaving.size() >= limits_.sessions)
        return false;
    for (BrowserSession* each : leaving)
        displace(*each);
    return true;
}

void BrowserSessions::displace(BrowserSession& session) {
    byCookie_.erase(session.cookie_);
    session.isDisplaced_ = true;
}

void BrowserSessions::endDisplaced() {
    sessions_.remove_if([](BrowserSession const& each) { return each.isDisplaced_; });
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
