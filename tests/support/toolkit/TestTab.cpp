#include "tests/support/toolkit/TestTab.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/base/Encoding.h"
#include "platform/base/ReleasePool.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel::test {
namespace {

std::chrono::steady_clock::time_point now;

Command readCommand(HtmlNode const& element) {
    if (element.tag == "a")
        return BrowserOpenWindowCommand{element.get("href"), element.get("target"), element.get("data-features")};
    PostForm form;
    form.setMethod(element.get("method"));
    form.setAction(element.get("action"));
    for (HtmlNode const& input : element.children)
        form.addData(input.get("name"), input.get("value"));
    return form;
}

}  // namespace

TestTab::TestTab(WebContainerServlet& servlet, Context& context) : servlet_(&servlet), context_(&context) {
    servlet.setClock([] { return now; });
}

Request TestTab::makeRequest(std::string_view method, std::string_view url) const {
    Request request{.method = std::string(method), .remoteHost = address_};
    std::string_view const path = url.substr(0, url.find('?'));
    if (path.size() < url.size())
        request.parameters = parseForm(url.substr(path.size() + 1));
    std::string_view const steps = trim(path, "/");
    request.basePath = steps.substr(0, steps.find('/'));
    request.subPath = urlDecode(trim(steps.substr(request.basePath.size()), "/"));

    std::string cookieLine;
    for (auto const& [name, value] : *cookies_)
        appendJoined(cookieLine, "; ", name + '=' + value);
    request.headers.addHeader("Cookie", cookieLine);
    request.headers.addHeader("Host", "localhost");
    return request;
}

Response TestTab::send(Request const& request) {
    Response response;
    if (request.method != "POST") {
        servlet_->doGet(*context_, request, response);
    } else if (auto const sink = servlet_->openBodySink(*context_, request)) {
        sink->write(request.body);
        sink->finish(response);
    } else {
        servlet_->doPost(*context_, request, response);
    }

    for (auto const& [name, value] : parseForm(split(response.headers.get("Set-Cookie"), ';').front()))
        (*cookies_)[name] = value;
    return response;
}

Response TestTab::get(std::string_view url) {
    return send(makeRequest("GET", url));
}

Response TestTab::post(std::string_view url, std::string body) {
    Request request = makeRequest("POST", url);
    request.body = std::move(body);
    return send(request);
}

Response TestTab::open(std::string url) {
    url_ = std::move(url);
    Response response = get(url_);
    lastAnswer_ = response.body;
    inputs_.clear();
    result_.clear();
    commands_.clear();

    HtmlNode document = HtmlNode::parse(response.body);
    HtmlNode const* const state = document.findId("state");
    if (!state) {
        ADD_FAILURE() << url_ << " is no page: " << response.body;
        return response;
    }
    token_ = document.findTags("body").front()->get("data-token");
    page_ = *document.findAll([](HtmlNode const& node) { return node.hasClass("window"); }).front();
    readState(*state);
    return response;
}

Response TestTab::exchange(StringMap fields) {
    fields.insert({{"token", token_}, {"turn", state_.get("data-turn")}, {"revision", state_.get("data-revision")}});
    std::string body;
    for (auto const& [name, value] : fields)
        appendJoined(body, "&", name + '=' + urlEncode(value));

    Response response = post(url_.substr(0, url_.find('?')) + "?exchange", std::move(body));
    lastAnswer_ = response.body;
    if (response.status == httpStatus::ok) {
        HtmlNode answer = HtmlNode::parse(response.body);
        patch(answer);
    }
    return response;
}

void TestTab::poll() {
    exchange({{"poll", "1"}});
}

void TestTab::refresh() {
    exchange({});
}

bool TestTab::sendEvents(std::string const& action) {
    StringMap fields;
    for (std::string& input : std::exchange(inputs_, {}))
        fields.emplace("input" + std::to_string(fields.size()), std::move(input));
    if (!action.empty())
        fields["action"] = action;
    result_.clear();
    resultIsError_ = false;
    commands_.clear();
    return exchange(std::move(fields)).status == httpStatus::ok && state_.get("data-outcome") == "applied";
}

void TestTab::advanceTime(std::chrono::milliseconds duration) {
    now += duration;
    servlet_->onTick(*context_);
}

ExtraApp* TestTab::application() const {
    return servlet_->findApplication(makeRequest("GET", url_));
}

void TestTab::run(std::function<void()> const& function) {
    ASSERT_TRUE(application()) << "the browser has no session";
    {
        Request const request = makeRequest("POST", url_);
        Response response;
        WebContainerServlet::ContextScope const contextScope(*context_);
        Connection const connection(request, response, application());
        Application::Scope const scope(application());
        ReleasePool const pool;
        function();
    }
    refresh();
}

void TestTab::patch(HtmlNode& answer) {
    for (HtmlNode& element : answer.children) {
        if (element.get("id") == "state") {
            readState(element);
            continue;
        }
        HtmlNode* const old = page_.findId(element.get("id"));
        ASSERT_TRUE(old) << "the answer redraws what the page lacks: " << element.get("class");
        fillStubs(element);
        *old = std::move(element);
    }
}

void TestTab::fillStubs(HtmlNode& node) {
    for (HtmlNode* stub : node.findAll([](HtmlNode const& each) { return each.has("data-keep"); })) {
        HtmlNode const* const kept = page_.findId(stub->get("id"));
        ASSERT_TRUE(kept) << "the answer keeps what the page lacks: " << stub->get("id");
        *stub = *kept;
    }
}

void TestTab::readState(HtmlNode const& state) {
    state_ = state;
    if (state.has("data-error") || state.has("data-result")) {
        resultIsError_ = state.has("data-error");
        result_ = state.get(resultIsError_ ? "data-error" : "data-result");
    }
    if (state.has("data-focus"))
        focusedId_ = state.get("data-focus");
    for (HtmlNode const& command : state.children)
        commands_.push_back(readCommand(command));
}

}  // namespace varnel::test
