#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/servlet/Http.h"
#include "platform/toolkit/session/ExtraApp.h"
#include "platform/toolkit/session/SessionState.h"

namespace varnel {

class BrowserSessions;
class Service;

/// The conversation between one browser and its application.
///
/// Two numbers keep them in step, and every request quotes the ones that its tab saw last. The *turn* counts the
/// requests that brought events: one that quotes an earlier turn is a repeat or comes from a tab that another has
/// overtaken, so it is redrawn and not applied. The *revision* says which changes the tab has drawn. Polls move no
/// turn and the server remembers nothing about tabs, so any number of them can follow one session.
class BrowserSession {
public:
    /// The query parameter that tells the script's requests from a plain POST.
    static constexpr std::string_view kExchangeParameter = "exchange";

    BrowserSession(BrowserSessions& sessions, Reference<ExtraApp> application, Request const& request);
    ~BrowserSession();
    BrowserSession(BrowserSession const&) = delete;

    void loadPage(Request const& request, Response& response, SessionTime now);
    /// Applies the events of a request, or runs the tasks at a poll, and answers with what has changed.
    void exchange(Request const& request, Response& response, SessionTime now);
    void callService(Service& service, Request const& request, Response& response, SessionTime now);

    ExtraApp& getApplication() const { return *application_; }
    PageResource const& getStyleSheet() const { return state_.styleSheet; }
    bool isLoggedIn() const { return state_.loggedIn; }
    SessionTime getLastInput() const { return lastInput_; }

private:
    friend class BrowserSessions;

    void finishAnswer(Request const& request, Response& response);

    BrowserSessions& sessions_;
    Reference<ExtraApp> application_;
    SessionState& state_;
    std::string cookie_;
    std::string token_;
    std::uint64_t turn_ = 0;
    SessionTime lastInput_;
};

}  // namespace varnel
