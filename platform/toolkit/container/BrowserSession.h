#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/servlet/Http.h"
#include "platform/toolkit/session/ExtraApp.h"
#include "platform/toolkit/session/LoginGate.h"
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
class BrowserSession : private LoginGate {
public:
    /// The query parameter that tells the script's requests from a plain POST.
    static constexpr std::string_view kExchangeParameter = "exchange";

    BrowserSession(BrowserSessions& sessions, Reference<ExtraApp> application, Request const& request);
    ~BrowserSession() override;
    BrowserSession(BrowserSession const&) = delete;

    void loadPage(Request const& request, Response& response, SessionTime now);
    /// Applies the events of a request, or runs the tasks at a poll, and answers with what has changed.
    void exchange(Request const& request, Response& response, SessionTime now);
    void callService(Service& service, Request const& request, Response& response, SessionTime now);

    ExtraApp& getApplication() const { return *application_; }
    PageResource const& getStyleSheet() const { return state_.styleSheet; }
    bool isLoggedIn() const { return state_.loggedIn; }
    SessionTime getLastInput() const { return lastInput_; }
    /// Where the browser was when the session began or, once logged in, when it logged in.
    std::string const& getAddress() const { return address_; }
    /// Whom the session is logged in as, with the base path: empty before the first login.
    std::string const& getAccount() const { return account_; }

private:
    friend class BrowserSessions;

    std::chrono::seconds loginWait(std::string_view account) override;
    void loginFailed(std::string_view account) override;
    bool admit(std::string_view account) override;
    /// The address of the request being served.
    std::string const& requestAddress() const;
    std::string accountKey(std::string_view account) const;

    void finishAnswer(Request const& request, Response& response);

    BrowserSessions& sessions_;
    Reference<ExtraApp> application_;
    SessionState& state_;
    std::string cookie_;
    std::string token_;
    std::uint64_t turn_ = 0;
    SessionTime lastInput_;
    /// When the latest request came, input or not.
    SessionTime lastRequest_;
    std::string address_;
    std::string account_;
    /// Ended by another session's login, and gone once that request is over.
    bool isDisplaced_ = false;
};

}  // namespace varnel
