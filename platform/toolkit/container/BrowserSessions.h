#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "platform/toolkit/container/BrowserSession.h"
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

    void end(BrowserSession const& session);
    void endIdle(SessionTime now);
    void endAll();

private:
    bool isIdle(BrowserSession const& session, SessionTime now) const;
    void makeRoom();

    SessionLimits limits_;
    std::unordered_map<std::string, BrowserSession*> byCookie_;
    std::list<BrowserSession> sessions_;
};

}  // namespace varnel
