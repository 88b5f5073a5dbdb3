#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "tests/platform/toolkit/ToolkitFixture.h"

namespace varnel::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::IsEmpty;

class CountingTask : public Runnable {
public:
    std::uint32_t getCallbackInterval() const override { return 1500; }
    void run() override { ++runs; }

    int runs = 0;
};

class Sessions : public ToolkitFixture {
protected:
    TestBrowser openAnotherBrowser(std::string url) {
        browser_.advanceTime(1s);
        TestBrowser other(servlet_, context_);
        other.open(std::move(url));
        return other;
    }
};

TEST_F(Sessions, AnEventNeedsTheTokenAndTheCookieOfItsBasePath) {
    std::string const click = showButton("button")->getElementId() + "::";
    for (char const* token : {"", "0123"})
        EXPECT_EQ(browser_.exchange({{"action", click}, {"token", token}}).status, httpStatus::forbidden);
    EXPECT_EQ(clicks_, 0);

    browser_.cookies()["session-user"] = browser_.cookies()["session-varnel"];
    EXPECT_EQ(browser_.post("/user?exchange", "").status, httpStatus::gone);

    TestBrowser subscriber = browser_;
    subscriber.open("/user");
    EXPECT_NE(subscriber.application(), browser_.application());
    EXPECT_TRUE(browser_.sendEvents(click));
}

TEST_F(Sessions, TheCookieIsGuardedAndReplacedAtLogin) {
    Request overTls = browser_.makeRequest("GET", "/user");
    overTls.secure = true;
    Response const page = browser_.send(overTls);
    EXPECT_THAT(page.headers.get("Set-Cookie"), testing::EndsWith("; Path=/user; HttpOnly; SameSite=Lax; Secure"));
    EXPECT_THAT(page.headers.get("Content-Security-Policy"), HasSubstr("script-src 'self';"));

    TestBrowser thief(servlet_, context_);
    thief.cookies() = browser_.cookies();
    browser_.run([] { Application::getActive()->setLoggedIn(true); });
    EXPECT_TRUE(browser_.application());
    EXPECT_EQ(thief.post("/varnel?exchange", "").status, httpStatus::gone);
}

TEST_F(Sessions, AStaleTabIsRedrawnNotAppliedAndPollsMakeNoTabStale) {
    auto const field = show<TextField>();
    auto const label = show<Label>();
    showButton("button");
    TestBrowser second = browser_;
    second.reload();

    label->setText("changed elsewhere");
    second.poll();
    browser_.type(field, "typed");
    EXPECT_TRUE(browser_.click("button"));
    EXPECT_THAT(browser_.text(), HasSubstr("changed elsewhere"));

    EXPECT_FALSE(second.click("button"));
    EXPECT_EQ(second.valueOf(field), "typed");
    EXPECT_TRUE(second.click("button"));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(Sessions, APlainPostIsRedirectedAndOnlyALoginSurvivesAnotherSubPath) {
    Response const back = browser_.post("/varnel/a%20b?x=1", "from=gateway");
    EXPECT_EQ(back.status, httpStatus::seeOther);
    EXPECT_EQ(back.headers.get("Location"), "/varnel/a%20b");

    for (bool const loggedIn : {false, true}) {
        browser_.run([&] { browser_.application()->setLoggedIn(loggedIn); });
        WeakReference<ExtraApp> const before = browser_.application();
        browser_.open(loggedIn ? "/varnel/second" : "/varnel/first");
        EXPECT_EQ(before.get() != nullptr, loggedIn);
    }
    EXPECT_EQ(browser_.application()->getSubPath(), "second");
}

TEST_F(Sessions, EndsAfterHalfAnHourWithoutInputAndLeavesNothingBehind) {
    getPellam().reg(showButton("button"), "button");
    browser_.run([] {
        auto const task = makeRef<CountingTask>();
        getPellam().reg(task, "task");
        Application::getActive()->enqueueTask(task);
    });

    browser_.advanceTime(29min);
    EXPECT_TRUE(browser_.click("button"));
    browser_.advanceTime(29min);
    EXPECT_EQ(browser_.exchange({{"poll", "1"}}).status, httpStatus::ok);
    browser_.advanceTime(1min);
    EXPECT_EQ(browser_.exchange({{"poll", "1"}}).status, httpStatus::gone);
    EXPECT_THAT(getPellam().names(), IsEmpty());
}

TEST_F(Sessions, ThoseThatNeverLoggedInMakeRoomFirst) {
    servlet_.setSessionLimits({.anonymousSessions = 2, .sessions = 3});
    browser_.run([] { Application::getActive()->setLoggedIn(true); });
    TestBrowser first = openAnotherBrowser("/user");
    TestBrowser second = openAnotherBrowser("/user");
    TestBrowser third = openAnotherBrowser("/user");
    EXPECT_FALSE(first.application());
    EXPECT_TRUE(second.application() && browser_.application());

    for (TestBrowser* each : {&second, &third})
        each->run([] { Application::getActive()->setLoggedIn(true); });
    openAnotherBrowser("/user");
    EXPECT_FALSE(browser_.application());
    EXPECT_EQ(getPellam().names().size(), 3);
}

TEST_F(Sessions, ATaskRunsAtOnceAndThenAtItsIntervalUntilItFinishes) {
    auto const task = makeRef<CountingTask>();
    browser_.run([&] {
        Application::getActive()->enqueueTask(task);
        Application::getActive()->enqueueTask(task);
    });
    EXPECT_THAT(browser_.lastAnswer(), HasSubstr("data-poll-in=\"0\""));

    for (auto const& [wait, runs] : {std::pair(0ms, 1), {1499ms, 1}, {1ms, 2}}) {
        browser_.advanceTime(wait);
        browser_.poll();
        EXPECT_EQ(task->runs, runs);
    }
    task->finish();
    browser_.advanceTime(1min);
    browser_.poll();
    EXPECT_EQ(task->runs, 2);
}

TEST_F(Sessions, WhatAnotherSessionShowsArrivesAtTheNextPollAndAnErrorOutlastsASuccess) {
    TestBrowser other = openAnotherBrowser("/varnel");
    other.run([&] {
        Application::Scope const scope(browser_.application());
        Application::getActive()->showResult(true, "failed");
        Application::getActive()->showResult(false, "done");
    });
    browser_.poll();
    EXPECT_EQ(other.result(), "");
    EXPECT_EQ(browser_.result(), "failed");
    EXPECT_TRUE(browser_.resultIsError());
}

TEST_F(Sessions, AListenerMayDestroyItsOwnWindow) {
    WeakReference<WindowPane> const window = show<WindowPane>("doomed").get();
    auto* const button = window.get()->addNew<Button>("Destroy");
    button->onAction([&] { window.get()->userClose(); });
    button->onAction([&] { clicks_ += button->getText() == "Destroy"; });
    browser_.poll();

    EXPECT_TRUE(browser_.click("Destroy"));
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(window.get());
    EXPECT_THAT(browser_.windowTitles(), IsEmpty());
}

}  // namespace
}  // namespace varnel::test
