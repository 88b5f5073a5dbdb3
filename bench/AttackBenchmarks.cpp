#include <fmt/core.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "bench/Benchmarks.h"
#include "bench/LoadGenerator.h"
#include "bench/Population.h"
#include "platform/base/Encoding.h"
#include "platform/base/IPAddr.h"
#include "tests/support/http/HttpClient.h"
#include "tests/support/toolkit/HtmlNode.h"

namespace varnel::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kRuns = 3;
/// Four seconds of RADIUS at 2,000 requests a second.
constexpr std::size_t kSessionsInRun = 2'000;
constexpr LoadGenerator::Pace kSteady{.interval = 500us};
constexpr int kGuessers = 8;
constexpr int kFloodAddresses = 64;
constexpr int kFloodThreads = 2;
constexpr auto kFloodInterval = std::chrono::microseconds(1'000'000 * kFloodThreads / 300);
constexpr int kTricklers = 1'100;
constexpr auto kBetweenClicks = 100ms;
constexpr int kClicksInRun = 40;

/// The attackers each have loopback addresses of their own; the person who clicks is at 127.0.0.1.
std::string floodAddress(int number) {
    return fmt::format("127.0.1.{}", 1 + number % kFloodAddresses);
}

std::string guesserAddress(int number) {
    return fmt::format("127.0.2.{}", 1 + number);
}

constexpr char const* kTricklerAddress = "127.0.3.1";
/// What a page asks of its next poll when it has nothing to wait for.
constexpr std::string_view kIdlePoll = "2000";

/// The value of the first such attribute in an answer; empty when there is none.
std::string attributeOf(std::string const& answer, std::string_view name) {
    std::string const opening = fmt::format("{}=\"", name);
    std::size_t const at = answer.find(opening);
    if (at == std::string::npos)
        return {};
    std::size_t const start = at + opening.size();
    return answer.substr(start, answer.find('"', start) - start);
}

/// A connection that has sent part of a request's head and sends nothing more.
FileDescriptor trickle(std::string const& origin) {
    auto const endpoint = Endpoint::fromStr(split(origin, '/').back()).value();
    sockaddr_in const server{AF_INET, htons(endpoint.port), {htonl(endpoint.address.value)}};
    sockaddr_in const local{AF_INET, 0, {htonl(IPAddr::fromStr(kTricklerAddress)->value)}};
    FileDescriptor client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    std::string_view const head = "GET /user HTTP/1.1\r\nX-Slow: a";
    bool const isSent = bind(client.get(), reinterpret_cast<sockaddr const*>(&local), sizeof local) == 0 &&
                        connect(client.get(), reinterpret_cast<sockaddr const*>(&server), sizeof server) == 0 &&
                        write(client.get(), head.data(), head.size()) == std::ssize(head);
    EXPECT_TRUE(isSent);
    return client;
}

/// Everybody who attacks the web side at once: page loads without a cookie at 300 a second from 64 addresses, 1,100
/// connections that trickle from one, and eight addresses that guess the administrator's password as fast as they can.
class Attack {
public:
    explicit Attack(Installation& varnel) {
        for (int i = 0; i < kTricklers; ++i)
            tricklers_.push_back(trickle(varnel.origin()));
        for (int thread = 0; thread < kFloodThreads; ++thread)
            threads_.emplace_back([&, thread](std::stop_token const& end) { flood(varnel, thread, end); });
        for (int guesser = 0; guesser < kGuessers; ++guesser)
            threads_.emplace_back([&, guesser](std::stop_token const& end) { guess(varnel, guesser, end); });
    }

    /// The answers that said to wait: their guesses were turned away before the password was checked.
    int refusedUnchecked() const { return refusedUnchecked_; }

private:
    void flood(Installation& varnel, int thread, std::stop_token const& end) {
        auto due = Clock::now();
        for (int load = thread; !end.stop_requested() && !testing::Test::HasFailure(); load += kFloodThreads) {
            std::this_thread::sleep_until(due += kFloodInterval);
            Response const page = test::fetch(varnel.origin() + "/user", {.from = floodAddress(load)});
            EXPECT_EQ(page.status, httpStatus::ok);
        }
    }

    /// Keeps to the form's own requests, as a script would, so that guessing costs the web side all it can and this
    /// process little.
    void guess(Installation& varnel, int guesser, std::stop_token const& end) {
        std::string const from = guesserAddress(guesser);
        std::string const page = fmt::format("{}/{}", varnel.origin(), kAdminBasePath);
        Response const form = test::fetch(page, {.from = from});
        std::string const cookie(split(form.headers.get("Set-Cookie"), ';').front());
        test::HtmlNode document = test::HtmlNode::parse(form.body);
        auto const idOf = [&](std::string_view styleName) {
            auto const found = document.findAll([&](test::HtmlNode const& node) { return node.hasClass(styleName); });
            return found.empty() ? std::string() : found.front()->get("id");
        };
        std::string const token = document.findTags("body").front()->get("data-token");
        auto const inputs = document.findAll([](test::HtmlNode const& node) { return node.hasClass("LoginInput"); });
        ASSERT_EQ(inputs.size(), 2U) << form.body;
        std::string const login = inputs[0]->get("id");
        std::string const password = inputs[1]->get("id");
        std::string const button = idOf("LoginButton");
        std::string turn = document.findId("state")->get("data-turn");

        auto const send = [&](std::string const& fields) {
            std::string const body = fmt::format("token={}&turn={}&{}", token, turn, fields);
            Response const answer =
                test::fetch(page + "?exchange", {.body = body, .headers = {"Cookie: " + cookie}, .from = from});
            EXPECT_EQ(answer.status, httpStatus::ok) << answer.body;
            if (std::string next = attributeOf(answer.body, "data-turn"); !next.empty())
                turn = std::move(next);
            refusedUnchecked_ += answer.body.find("Please wait") != std::string::npos;
            return answer.body;
        };
        for (int attempt = 0; !end.stop_requested() && !testing::Test::HasFailure(); ++attempt) {
            std::string answer =
                send(fmt::format("input0={}&input1={}&action={}", urlEncode(login + "::admin"),
                                 urlEncode(fmt::format("{}::guess {}", password, attempt)), urlEncode(button + "::")));
            // A password that is being checked is answered at a poll, and the guesser polls without pause till then.
            while (attributeOf(answer, "data-poll-in") != kIdlePoll && !end.stop_requested() &&
                   !testing::Test::HasFailure())
                answer = send("poll=1");
        }
    }

    std::atomic<int> refusedUnchecked_ = 0;
    std::vector<FileDescriptor> tricklers_;
    std::vector<std::jthread> threads_;
};

/// The p90 of a busy person's clicks between two pages, ten times a second for four seconds.
double clicksP90(Installation& varnel, test::TestBrowser& person) {
    Samples clicks;
    auto due = Clock::now();
    for (int click = 0; click < kClicksInRun && !testing::Test::HasFailure(); ++click) {
        std::this_thread::sleep_until(due += kBetweenClicks);
        EXPECT_TRUE(person.click(click % 2 ? "Routers" : "Users"));
        clicks.push_back(varnel.lastMilliseconds());
    }
    return quantile(clicks, 0.9);
}

double radiusP99(Installation& varnel, Traffic& traffic) {
    return quantile(LoadGenerator::run(varnel.radiusPort(), traffic.mixed(kSessionsInRun), kSteady).latencies, 0.99);
}

}  // namespace

Figures underAttack(Installation& varnel) {
    Traffic traffic;
    test::TestBrowser person = varnel.logInAsAdmin();
    Samples quietClicks;
    Samples quietRadius;
    for (int run = 0; run < kRuns; ++run) {
        quietClicks.push_back(clicksP90(varnel, person));
        quietRadius.push_back(radiusP99(varnel, traffic));
    }

    Samples attackedClicks;
    Samples attackedRadius;
    {
        Attack const attack(varnel);
        for (int run = 0; run < kRuns; ++run) {
            attackedClicks.push_back(clicksP90(varnel, person));
            attackedRadius.push_back(radiusP99(varnel, traffic));
        }
        EXPECT_GT(attack.refusedUnchecked(), 0);
        // Another person, from an address that has not guessed, still gets in.
        varnel.logInAsAdmin();
    }

    return {
        {"a click, p90, nobody attacking", atMost(25, "ms"), quietClicks},
        {"a click, p90, beside a flood, 1,100 trickling connections and 8 guessers", atMost(50, "ms"), attackedClicks},
        {"RADIUS p99 at 2,000/s, web side quiet", atMost(25, "ms"), quietRadius},
        {"RADIUS p99 at 2,000/s, web side attacked", atMost(25, "ms"), attackedRadius},
    };
}

}  // namespace varnel::bench
