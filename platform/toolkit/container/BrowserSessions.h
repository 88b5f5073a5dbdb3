#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "platform/toolkit/container/BrowserSession.h"
#include "platform/toolkit/container/LoginThrottle.h"
#include "platform/toolkit/session/SessionLimits.h"

namespace varnel {

/// All sessions, by their cookies.
class BrowserSessions {
public:
    void setLimits(SessionLimits const& limits) { limits_ = limits; }

    /// The live session that the request's cookie names, if it began under the request's base path.
    BrowserSession* find(Request const& request, SessionTime now) const;

    /// Makes room for a session and begins it. It cannot be found until it has been given a cookie.
    BrowserSession& begin(Reference<ExtraApp> application, Request const& request);
    /// Gives the session a new cookie; its old one no longer counts.
    void issueCookie(BrowserSession& session, Request const& request, Response& response);

    /// Before the session logs in as the account from the address: ends that account's and that address's own oldest
    /// sessions as far as their limits require. False, and nothing ends, when the logged-in sessions of others fill
    /// every place.
    bool makeRoomForLogin(BrowserSession const& session, std::string const& account, std::string const& address);
    LoginThrottle& getThrottle() { return throttle_; }

    void end(BrowserSession const& session);
    void endIdle(SessionTime now);
    /// Ends the sessions that logins have displaced; call when no request of theirs or of another is under way.
    void endDisplaced();
    void endAll();

private:
    bool isIdle(BrowserSession const& session, SessionTime now) const;
    /// Ends the oldest anonymous session of the address that holds the most, when no other may begin.
    void makeRoom();
    /// Ends the session at the end of the request, and at once makes it impossible to find.
    void displace(BrowserSession& session);

    SessionLimits limits_;
    LoginThrottle throttle_;
    std::unordered_map<std::string, BrowserSession*> byCookie_;
    std::list<BrowserSession> sessions_;
};

}  // namespace varnel
