/*
 * Drives a servlet through simulated browsers to pin down how sessions start, are guarded, go
 * stale and end. Each test begins with the session that the fixture has opened in browser_, and
 * adds further browsers on the same servlet_ and context_ as rivals, second tabs or holders of an
 * old cookie. Time passes only through advanceTime, so expiry and task intervals are exact.
 * Component changes run inside browser_.run where an active application is needed, and
 * getPellam().names() shows which registered objects are still alive.
 */
#include <fmt/core.h>

#include <functional>

#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/TextComponents.h"
#include "tests/platform/toolkit/ToolkitFixture.h"

namespace varnel::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::IsEmpty;

// A task that counts its runs, due every 1500 ms. The test of intervals depends on that figure.
class CountingTask : public Runnable {
public:
    std::uint32_t getCallbackInterval() const override { return 1500; }
    void run() override { ++runs; }

    int runs = 0;
};

class Sessions : public ToolkitFixture {
protected:
    TestBrowser openAnotherBrowser(std::string url) {
        // The clock moves on first, so the new session is younger than the fixture's.
        browser_.advanceTime(1s);
        TestBrowser other(servlet_, context_);
        other.open(std::move(url));
        return other;
    }
};

TEST_F(Sessions, AnEventNeedsTheTokenAndTheCookieOfItsBasePath) {
    std::string const click = showButton("button")->getElementId() + "::";
    // An empty and a wrong token are both refused although the cookie is right, and the listener
    // must not have run by then.
    for (char const* token : {"", "0123"})
        EXPECT_EQ(browser_.exchange({{"action", click}, {"token", token}}).status, httpStatus::forbidden);
    EXPECT_EQ(clicks_, 0);

    // The value is genuine but stands under the other base path's cookie name. A session of
    // /varnel must not answer under /user, hence gone.
    browser_.cookies()["session-user"] = browser_.cookies()["session-varnel"];
    EXPECT_EQ(browser_.post("/user?exchange", "").status, httpStatus::gone);

    // The copy takes the cookies along, yet /user gives it a session of its own. The original's
    // token and page have to keep working afterwards.
    TestBrowser subscriber = browser_;
    subscriber.open("/user");
    EXPECT_NE(subscriber.application(), browser_.application());
    EXPECT_TRUE(browser_.sendEvents(click));
}

TEST_F(Sessions, TheCookieIsGuardedAndReplacedAtLogin) {
    Request overTls = browser_.makeRequest("GET", "/user");
    // The cookie gets its Secure attribute when the request came over TLS, so the flag has to be
    // set before sending.
    overTls.secure = true;
    Response const page = browser_.send(overTls);
    EXPECT_THAT(page.headers.get("Set-Cookie"), testing::EndsWith("; Path=/user; HttpOnly; SameSite=Lax; Secure"));
    EXPECT_THAT(page.headers.get("Content-Security-Policy"), HasSubstr("script-src 'self';"));

    // The copied cookie dates from before the login. Login has to change the cookie while keeping
    // the application, so browser_ carries on and the old value finds nothing.
    TestBrowser thief(servlet_, context_);
    thief.cookies() = browser_.cookies();
    browser_.run([] { EXPECT_TRUE(Application::getActive()->logIn("admin")); });
    EXPECT_TRUE(browser_.application());
    EXPECT_EQ(thief.post("/varnel?exchange", "").status, httpStatus::gone);
}

TEST_F(Sessions, AStaleTabIsRedrawnNotAppliedAndPollsMakeNoTabStale) {
    auto const field = show<TextField>();
    auto const label = show<Label>();
    showButton("button");
    TestBrowser second = browser_;
    second.reload();

    // The label changes outside any click. The poll by the second tab fetches that change, and
    // must not make the first tab's next click count as stale.
    label->setText("changed elsewhere");
    second.poll();
    browser_.type(field, "typed");
    EXPECT_TRUE(browser_.click("button"));
    EXPECT_THAT(browser_.text(), HasSubstr("changed elsewhere"));

    // The first tab's click has made this tab stale. Its click is answered with a redraw, which
    // brings in "typed", and is not applied; the repeated click is. That makes two: one from each
    // tab.
    EXPECT_FALSE(second.click("button"));
    EXPECT_EQ(second.valueOf(field), "typed");
    EXPECT_TRUE(second.click("button"));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(Sessions, APlainPostIsRedirectedAndOnlyALoginSurvivesAnotherSubPath) {
    // A post without the exchange parameter is sent back with a 303 to the same path, still
    // encoded but without its query, so a reload does not post again.
    Response const back = browser_.post("/varnel/a%20b?x=1", "from=gateway");
    EXPECT_EQ(back.status, httpStatus::seeOther);
    EXPECT_EQ(back.headers.get("Location"), "/varnel/a%20b");

    // Logged out, moving to another sub-path replaces the application; logged in, the same one
    // stays and takes the new sub-path. The second pass works on the application that the first
    // one created.
    for (bool const loggedIn : {false, true}) {
        browser_.run([&] {
            if (loggedIn)
                EXPECT_TRUE(browser_.application()->logIn("admin"));
            else
                browser_.application()->logOut();
        });
        // A weak reference, because a strong one would keep the old application alive and hide its
        // end.
        WeakReference<ExtraApp> const before = browser_.application();
        browser_.open(loggedIn ? "/varnel/second" : "/varnel/first");
        EXPECT_EQ(before.get() != nullptr, loggedIn);
    }
    EXPECT_EQ(browser_.application()->getSubPath(), "second");
}

TEST_F(Sessions, EndsAfterHalfAnHourWithoutInputAndLeavesNothingBehind) {
    // The button is registered so that its destruction can be seen. The test keeps no strong
    // reference to it or to the task, which leaves the session as their holder.
    getPellam().reg(showButton("button"), "button");
    browser_.run([] {
        auto const task = makeRef<CountingTask>();
        getPellam().reg(task, "task");
        Application::getActive()->enqueueTask(task);
    });

    // The click at 29 minutes restarts the half hour. The poll at 58 does not, so at 59, which is
    // 30 minutes after the click, the session is gone.
    browser_.advanceTime(29min);
    EXPECT_TRUE(browser_.click("button"));
    browser_.advanceTime(29min);
    EXPECT_EQ(browser_.exchange({{"poll", "1"}}).status, httpStatus::ok);
    browser_.advanceTime(1min);
    EXPECT_EQ(browser_.exchange({{"poll", "1"}}).status, httpStatus::gone);
    EXPECT_THAT(getPellam().names(), IsEmpty());
}

TEST_F(Sessions, AFloodOfPageLoadsDisplacesItsOwnSessionsFirst) {
    servlet_.setSessionLimits({.anonymousSessions = 200});
    browser_.run([] { EXPECT_TRUE(Application::getActive()->logIn("admin")); });

    // One address that loads pages nine times as fast as three others together, and 64 addresses in turn.
    std::function<std::string(int)> const floods[] = {
        [](int load) { return load % 10 == 0 ? fmt::format("127.0.1.{}", load % 3) : "127.0.0.9"; },
        [](int load) { return fmt::format("127.0.2.{}", load % 64); },
    };
    for (auto const& addressOf : floods) {
        TestBrowser person(servlet_, context_);
        person.setAddress("127.0.0.2");
        person.open("/user");
        std::vector<TestBrowser> flood;
        for (int load = 0; load < 1000; ++load) {
            browser_.advanceTime(10ms);
            flood.emplace_back(servlet_, context_);
            flood.back().setAddress(addressOf(load));
            flood.back().open("/user");
        }
        EXPECT_TRUE(person.application());
        EXPECT_TRUE(browser_.application());
        EXPECT_TRUE(flood.back().application());
        // Load 1 is among the oldest of its address, so it has been displaced by the end.
        EXPECT_FALSE(flood[1].application());
        // Nothing else is held: the logged-in session and the 200 that are not.
        EXPECT_EQ(getPellam().names().size(), 201);
    }
}

TEST_F(Sessions, ALoginEndsOnlyItsOwnAccountsOrAddresssOldestAndIsRefusedWhenAllAreTaken) {
    servlet_.setSessionLimits({.sessions = 6, .sessionsPerAccount = 2, .sessionsPerAddress = 3});
    browser_.run([] { EXPECT_TRUE(Application::getActive()->logIn("admin")); });
    auto const logIn = [&](std::string const& account, std::string const& address) {
        // A second between logins gives the sessions distinct ages, which decides who is the
        // oldest.
        browser_.advanceTime(1s);
        TestBrowser browser(servlet_, context_);
        browser.setAddress(address);
        browser.open("/user");
        bool isIn = false;
        browser.run([&] { isIn = Application::getActive()->logIn(account); });
        return std::pair(browser, isIn);
    };

    // The same account, from many addresses: its own oldest goes.
    auto [first, isFirstIn] = logIn("Alice", "127.0.0.2");
    // Account names are compared without regard to case, so these three share one account. With
    // two sessions allowed, the third login ends the first.
    auto [second, isSecondIn] = logIn("alice", "127.0.0.3");
    auto [third, isThirdIn] = logIn("ALICE", "127.0.0.4");
    EXPECT_TRUE(isFirstIn && isSecondIn && isThirdIn);
    EXPECT_FALSE(first.application());
    EXPECT_TRUE(second.application() && third.application());

    // Many accounts from one address: that address's own oldest goes.
    std::vector<TestBrowser> fromOne;
    // With admin and two of Alice's, b, c and d make six. Then e exceeds the three allowed for the
    // address and ends b, which leaves six.
    for (std::string const account : {"b", "c", "d", "e"})
        fromOne.push_back(logIn(account, "127.0.0.5").first);
    EXPECT_FALSE(fromOne.front().application());
    EXPECT_TRUE(fromOne.back().application());

    // Six are logged in; a seventh from elsewhere ends nobody's.
    auto const [late, isLateIn] = logIn("f", "127.0.0.6");
    EXPECT_FALSE(isLateIn);
    EXPECT_TRUE(browser_.application() && second.application() && third.application());
    browser_.poll();
    EXPECT_EQ(browser_.exchange({{"poll", "1"}}).status, httpStatus::ok);
}

TEST_F(Sessions, ATaskRunsAtOnceAndThenAtItsIntervalUntilItFinishes) {
    auto const task = makeRef<CountingTask>();
    // Queuing the same task twice must not run it twice: the first poll below counts one run.
    browser_.run([&] {
        Application::getActive()->enqueueTask(task);
        Application::getActive()->enqueueTask(task);
    });
    EXPECT_THAT(browser_.lastAnswer(), HasSubstr("data-poll-in=\"0\""));

    // Waits add up: at 0 ms the first run, at 1499 ms still one, at 1500 ms the second.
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
        // The scope makes browser_'s application the active one during the other browser's
        // request, so both results belong to browser_ and reach it when it polls.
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
    // The temporary strong reference ends with this statement, so the page alone keeps the window
    // alive.
    WeakReference<WindowPane> const window = show<WindowPane>("doomed").get();
    auto* const button = window.get()->addNew<Button>("Destroy");
    // This listener closes the window that holds the button. The next one still reads the button's
    // text, so the button has to live until both have run.
    button->onAction([&] { window.get()->userClose(); });
    button->onAction([&] { clicks_ += button->getText() == "Destroy"; });
    // The button was added after show had drawn the window, so the browser needs a poll before it
    // can click it.
    browser_.poll();

    EXPECT_TRUE(browser_.click("Destroy"));
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(window.get());
    EXPECT_THAT(browser_.windowTitles(), IsEmpty());
}

}  // namespace
}  // namespace varnel::test
