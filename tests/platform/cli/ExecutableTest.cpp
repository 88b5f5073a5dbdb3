/*
 * Runs the real program as a child process and judges it from outside, by its exit status, its
 * output and what its web side answers. Each test has a temporary directory, and `with` supplies
 * options that keep tests apart. `awaitReady` comes before anything that needs the running
 * program, such as its HTTP address or its child.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include "tests/platform/cli/Varnel.h"
#include "tests/support/Eventually.h"
#include "tests/support/http/HttpClient.h"

namespace varnel::test {
namespace {

using testing::HasSubstr;
using Arguments = std::vector<std::string>;

/// Each test process has loopback addresses of its own, so that tests side by side never want the same port.
std::string radiusOption(int port) {
    // Process 70000 gets 1 + 1 = 2, then 4464 >> 8 = 17 and 4464 & 0xff = 112 as the numbers after
    // 127. The added 1 keeps clear of the usual loopback address.
    return fmt::format("--radius=127.{}.{}.{}:{}", 1 + (getpid() >> 16), getpid() >> 8 & 0xff, getpid() & 0xff, port);
}

std::string reachService(Varnel const& varnel) {
    return fetch("http://" + varnel.http() + "/user/service").body;
}

class ExecutableTest : public testing::Test {
protected:
    /// Of two values for one option, the later holds.
    Arguments with(Arguments more = {}) const {
        // The defaults go in front, so an option that a test passes itself comes later and wins.
        // HTTP port 0 lets the system choose a free one.
        more.insert(more.begin(), {"--data=" + dir_ / "data", "--http=127.0.0.1:0", radiusOption(18120)});
        return more;
    }

    TempDir dir_;
};

TEST_F(ExecutableTest, AFailedStartEndsWithOneClearLine) {
    Varnel running(with());
    ASSERT_TRUE(running.awaitReady()) << running.errors();

    std::string const otherData = "--data=" + dir_ / "other";
    // Each of the first three shares just one thing with the running program: the HTTP address,
    // the RADIUS port, then the data directory.
    std::pair<Arguments, char const*> const cases[] = {
        {{otherData, radiusOption(18130), "--http=" + running.http()}, "in use"},
        {{otherData}, "in use"},
        {{radiusOption(18130)}, "in use"},
        {{"--colour"}, "--colour"},
        {{"both"}, "both"},
        {{"--http=localhost"}, "--http"},
        {{"--radius=127.0.0.1:65535"}, "--radius"},
        {{"--paypal-url=paypal"}, "--paypal-url"},
        {{"--trusted-proxy=10.0.0.1,proxy"}, "proxy"},
        {{"--tls-cert=cert.pem"}, "--tls-key"},
        {{"--tls-cert=missing.pem", "--tls-key=key.pem"}, "missing.pem"},
        {{"--initial-password-file=missing.txt"}, "missing.txt"},
        {{"--config=missing.conf"}, "missing.conf"},
        {{"--config=" + dir_.write("typo.conf", "htpp = \"127.0.0.1:80\"\n")}, "htpp"},
        {{"--servlet=missing.so"}, "missing.so"},
    };
    for (auto const& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments.back());
        Varnel refused(with(arguments));
        // A positive status means that it ended by itself; death by a signal would be negative.
        EXPECT_GT(refused.awaitEnd(), 0);
        // The expression must match the whole text, so a second line would fail.
        EXPECT_THAT(refused.errors(), testing::AllOf(testing::MatchesRegex("varnel: [^\n]+\n"), HasSubstr(reason)));
        EXPECT_EQ(refused.output(), "");
    }
    // The refused starts must not have disturbed the program that was already there.
    EXPECT_EQ(reachService(running), "reached");
}

TEST_F(ExecutableTest, TheCommandLineOverridesTheConfigFile) {
    // The HTTP address here is reserved for documentation and should not be available, so the
    // program gets ready only if the command line wins. The data directory comes from the file
    // alone, and its space tests the quotes.
    std::string const config = dir_.write(
        "varnel.conf", fmt::format("# A comment.\ndata = \"{}\"\nhttp = \"192.0.2.1:80\"\n", dir_ / "from config"));
    Varnel varnel({"--config", config, "--http", "127.0.0.1:0", radiusOption(18120)});
    ASSERT_TRUE(varnel.awaitReady()) << varnel.errors();
    EXPECT_TRUE(std::filesystem::is_socket(dir_ / "from config/db.sock"));
}

TEST_F(ExecutableTest, AKilledServiceComesBackWithoutThePasswordFile) {
    std::string const password = dir_.write("password", "secret\n");
    Varnel varnel(with({"--initial-password-file=" + password}));
    ASSERT_TRUE(varnel.awaitReady()) << varnel.errors();
    ASSERT_EQ(reachService(varnel), "reached");
    // Removed before the kill, so that the second start cannot read it.
    std::filesystem::remove(password);

    pid_t const first = varnel.child();
    ASSERT_GT(first, 0);
    kill(first, SIGKILL);
    // Waiting for the old process to be gone makes sure that the answer comes from its successor.
    EXPECT_TRUE(eventually([&] { return !isRunning(first) && reachService(varnel) == "reached"; }));
    EXPECT_THAT(varnel.errors(), HasSubstr("signal 9"));
}

TEST_F(ExecutableTest, NoProcessOutlivesIt) {
    for (auto const& [signal, status] : {std::pair{SIGTERM, 0}, {SIGINT, 0}, {SIGKILL, -SIGKILL}}) {
        SCOPED_TRACE(signal);
        Varnel varnel(with());
        ASSERT_TRUE(varnel.awaitReady()) << varnel.errors();
        pid_t const service = varnel.child();
        ASSERT_GT(service, 0);

        kill(varnel.pid(), signal);
        EXPECT_EQ(varnel.awaitEnd(), status);
        // A killed parent cannot wait for its child, which may thus end a little later. After the
        // other signals the child must be gone before the parent is.
        EXPECT_TRUE(signal == SIGKILL ? eventually([&] { return !isRunning(service); }) : !isRunning(service));
        EXPECT_EQ(varnel.errors(), "");
    }
}

TEST_F(ExecutableTest, TheTwoSidesRunApart) {
    // The web side starts alone and has to answer without a service. Once the other side runs on
    // the same data directory, it must find it without a restart.
    Varnel web(with({"web"}));
    ASSERT_TRUE(web.awaitReady()) << web.errors();
    EXPECT_EQ(reachService(web), "lost");

    Varnel service(with({"db"}));
    ASSERT_TRUE(service.awaitReady()) << service.errors();
    EXPECT_EQ(reachService(web), "reached");
}

}  // namespace
}  // namespace varnel::test
