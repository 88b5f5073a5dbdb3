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
#include "platform/base/IPAddr.h"
#include "tests/support/http/HttpClient.h"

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

/// The attackers each have loopback addresses of their own; the person who clicks is at 127.0.0.1.
std::string floodAddress(int number) {
    return fmt::format("127.0.1.{}", 1 + number % kFloodAddresses);
}

std::string guesserAddress(int number) {
    return fmt::format("127.0.2.{}", 1 + number);
}

constexpr char const* kTricklerAddress = "127.0.3.1";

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

    int guesses() const { return guesses_; }

private:
    void flood(Installation& varnel, int thread, std::stop_token const& end) {
        auto due = Clock::now();
        for (int load = thread; !end.stop_requested() && !testing::Test::HasFailure(); load += kFloodThreads) {
            std::this_thread::sleep_until(due += kFloodInterval);
            Response const page = test::fetch(varnel.origin() + "/user", {.from = floodAddress(load)});
            EXPECT_EQ(page.status, httpStatus::ok);
        }
    }

    void guess(Installation& varnel, int guesser, std::stop_token const& end) {
        RemoteServlet servlet;
        servlet.setOrigin(varnel.origin());
        servlet.setFrom(guesserAddress(guesser));
        test::TestBrowser browser(servlet, context_);
        browser.open(fmt::format("/{}", kAdminBasePath));
        for (int attempt = 0; !end.stop_requested() && !testing::Test::HasFailure(); ++attempt) {
            browser.type("Login", "admin");
            browser.type("Password", fmt::format("guess {}", attempt));
            EXPECT_TRUE(browser.click("Log in"));
            ++guesses_;
        }
    }

    class NoContext : public Context {
        oz::message exchange(oz::message const&, std::uint32_t) override { return {}; }
    };

    NoContext context_;
    std::atomic<int> guesses_ = 0;
    std::vector<FileDescriptor> tricklers_;
    std::vector<std::jthread> threads_;
};

struct Run {
    Samples clicks;
    double radiusP99 = 0;
};

/// A person clicks between two pages for as long as a steady RADIUS load lasts.
Run clicksBesideRadius(Installation& varnel, test::TestBrowser& person, Traffic& traffic) {
    Traffic::Requests const requests = traffic.mixed(kSessionsInRun);
    std::atomic<bool> isDone = false;
    Run run;
    std::jthread const radius([&] {
        run.radiusP99 = quantile(LoadGenerator::run(varnel.radiusPort(), requests, kSteady).latencies, 0.99);
        isDone = true;
    });
    for (int click = 0; !isDone && !testing::Test::HasFailure(); ++click) {
        EXPECT_TRUE(person.click(click % 2 ? "Routers" : "Profiles"));
        run.clicks.push_back(varnel.lastMilliseconds());
    }
    return run;
}

}  // namespace

Figures underAttack(Installation& varnel) {
    Traffic traffic;
    test::TestBrowser person = varnel.logInAsAdmin();
    Samples quietClicks;
    Samples quietRadius;
    for (int run = 0; run < kRuns; ++run) {
        Run const quiet = clicksBesideRadius(varnel, person, traffic);
        quietClicks.push_back(quantile(quiet.clicks, 0.9));
        quietRadius.push_back(quiet.radiusP99);
    }

    Samples attackedClicks;
    Samples attackedRadius;
    {
        Attack const attack(varnel);
        for (int run = 0; run < kRuns; ++run) {
            Run const attacked = clicksBesideRadius(varnel, person, traffic);
            attackedClicks.push_back(quantile(attacked.clicks, 0.9));
            attackedRadius.push_back(attacked.radiusP99);
        }
        EXPECT_GT(attack.guesses(), 0);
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
