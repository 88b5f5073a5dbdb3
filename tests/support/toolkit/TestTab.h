#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/session/WebContainerServlet.h"
#include "tests/support/toolkit/HtmlNode.h"

namespace varnel::test {

/// The browser's half of the toolkit's conversation, in process: cookies, requests, and a copy of the page that each
/// answer patches as the script would. A copy of a tab is a second tab of the same browser.
///
/// It gives the servlet a clock that stands still until `advanceTime` moves it.
class TestTab {
public:
    TestTab(WebContainerServlet& servlet, Context& context);

    /// Loads a page, such as "/user/acme".
    Response open(std::string url);
    Response reload() { return open(url_); }
    /// Plain requests with the browser's cookies, as for a service: "/varnel?serviceId=VNT.Report".
    Response get(std::string_view url);
    Response post(std::string_view url, std::string body);
    Request makeRequest(std::string_view method, std::string_view url) const;
    Response send(Request const& request);

    /// Runs the tasks that are due and draws what has changed.
    void poll();
    /// Draws what has changed; no task runs.
    void refresh();
    /// Moves the clock of every tab, and lets the servlet end idle sessions.
    void advanceTime(std::chrono::milliseconds duration);

    /// Sends the waiting inputs, and the action ("element id:part:value") unless it is empty.
    /// True when the server applied them.
    bool sendEvents(std::string const& action = {});
    /// One exchange, with these fields added to or put in place of the tab's own.
    Response exchange(StringMap fields);

    /// The session's application; null when it has none.
    ExtraApp* application() const;
    /// Calls a function as a listener would be called, within a request of the session, and draws what it changed.
    void run(std::function<void()> const& function);

    /// What the result line shows, which the next action clears.
    std::string const& result() const { return result_; }
    bool resultIsError() const { return resultIsError_; }
    /// The commands since the last action began.
    std::vector<Command> const& commands() const { return commands_; }
    std::string title() const { return state_.get("data-title"); }
    /// The application's style sheet.
    std::string styleSheet() { return get(state_.get("data-style-sheet")).body; }
    /// The element id of the component that was last given the focus.
    std::string const& focusedId() const { return focusedId_; }
    /// The body of the last page or answer.
    std::string const& lastAnswer() const { return lastAnswer_; }
    HtmlNode& page() { return page_; }
    /// By name.
    StringMap& cookies() { return *cookies_; }
    /// Where the requests come from; 127.0.0.1 unless set.
    void setAddress(std::string address) { address_ = std::move(address); }

protected:
    /// Holds an input ("element id:part:value") for the next `sendEvents`.
    void holdInput(std::string input) { inputs_.push_back(std::move(input)); }

private:
    void patch(HtmlNode& answer);
    void fillStubs(HtmlNode& node);
    void readState(HtmlNode const& state);

    WebContainerServlet* servlet_;
    Context* context_;
    std::shared_ptr<StringMap> cookies_ = std::make_shared<StringMap>();
    std::string url_;
    std::string address_ = "127.0.0.1";
    std::string token_;
    HtmlNode page_;
    HtmlNode state_;
    std::vector<std::string> inputs_;
    std::string result_;
    bool resultIsError_ = false;
    std::vector<Command> commands_;
    std::string focusedId_;
    std::string lastAnswer_;
};

}  // namespace varnel::test
