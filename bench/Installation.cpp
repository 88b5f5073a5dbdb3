#include "bench/Installation.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

#include "bench/Population.h"
#include "bench/Ports.h"
#include "tests/support/Eventually.h"

namespace varnel::bench {
namespace {

constexpr double kBytesPerMiB = 1 << 20;
constexpr std::string_view kScheme = "http://";

/// Reads what the executable prints until it has named its address. Empty when it ends first.
std::string readOrigin(FileDescriptor const& output) {
    std::string text;
    for (char c = 0; read(output.get(), &c, 1) == 1; text += c) {
        if (std::size_t const origin = text.find(kScheme); origin != text.npos && c == '/')
            return text.substr(origin);
    }
    return {};
}

/// The database files' mapped pages apart from the rest: they are the system's cache of those files, which reading
/// them with calls would fill all the same, and it takes them back when it needs the room. Each connection maps the
/// files apart, so those pages count once each, however many of its mappings hold them.
Installation::Memory residentBytes(pid_t process) {
    constexpr std::string_view kDatabaseFile = ".db";
    constexpr double kBytesPerKiB = 1024;
    auto const kibibytes = [](std::string const& line) {
        return std::stod(line.substr(line.find_first_not_of(' ', line.find(':') + 1)));
    };
    std::ifstream smaps(fmt::format("/proc/{}/smaps", process));
    EXPECT_TRUE(smaps.is_open());
    Installation::Memory bytes;
    bool isDatabaseFile = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.starts_with("Rss:") && !isDatabaseFile) {
            bytes.own += kibibytes(line) * kBytesPerKiB;
        } else if (line.starts_with("Pss:") && isDatabaseFile) {
            bytes.mapped += kibibytes(line) * kBytesPerKiB;
        } else if (std::string_view const field = std::string_view(line).substr(0, line.find(' '));
                   !field.ends_with(':')) {
            // A mapping's first line: its addresses, and at the end the file's path.
            isDatabaseFile = line.ends_with(kDatabaseFile);
        }
    }
    return bytes;
}

}  // namespace

Installation::Installation(std::string populatedDir) : populatedDir_(std::move(populatedDir)) {
    service_.stop();
    reset();
}

void Installation::start() {
    std::string const radius = fmt::format("127.0.0.1:{}", radiusPort());
    std::string const http = fmt::format("127.0.0.1:{}", freeTcpPort(radiusPort()));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    output_ = FileDescriptor(ends[0]);
    pid_t const process = vfork();
    if (process == 0) {
        // A benchmark that is interrupted leaves no server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDOUT_FILENO);
        execl(VARNEL_EXECUTABLE, VARNEL_EXECUTABLE, "--data", service_.dataDir().c_str(), "--http", http.c_str(),
              "--radius", radius.c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    close(ends[1]);
    ASSERT_GT(process, 0);
    process_ = process;

    std::string origin = readOrigin(output_);
    EXPECT_NE(origin, "") << "varnel does not start";
    servlet_.setOrigin(std::move(origin));
}

void Installation::stop() {
    if (pid_t const process = std::exchange(process_, 0)) {
        kill(process, SIGTERM);
        int status = 0;
        waitpid(process, &status, 0);
        EXPECT_EQ(status, 0) << "varnel did not end well";
    }
}

void Installation::reset() {
    stop();
    copyDatabases(populatedDir_, service_.dataDir());
    start();
}

test::TestBrowser Installation::visit() {
    test::TestBrowser browser(servlet_, context_);
    browser.open(fmt::format("/{}", kAdminBasePath));
    EXPECT_TRUE(browser.has(test::byClass("LoginForm"))) << browser.text();
    return browser;
}

test::TestBrowser Installation::logInAsAdmin() {
    test::TestBrowser browser = visit();
    browser.type("Login", "admin");
    browser.type("Password", kAdminPassword);
    browser.click("Log in");
    // The password is checked while other sessions go on, and the browser polls until it has been.
    EXPECT_TRUE(test::eventually([&] {
        bool const isIn = browser.has("Log out");
        if (!isIn)
            browser.poll();
        return isIn;
    })) << browser.text();
    return browser;
}

oz::message Installation::ask(std::uint32_t handler, std::uint32_t command, oz::message const& body) {
    return service_.send(test::TestService::administrator(), handler, command, body);
}

std::uint32_t Installation::count(std::uint32_t handler, oz::message const& having) {
    oz::message request = test::fields(key::countOnly, true);
    if (!having.empty())
        request.insert(key::conditions, {having}).insert(key::operators, {op::equal});
    oz::message const reply = ask(handler, command::list, request);
    EXPECT_EQ(oz::getError(reply), "");
    return reply.get(key::count);
}

Installation::Memory Installation::residentMiB() const {
    pid_t child = 0;
    std::ifstream(fmt::format("/proc/{0}/task/{0}/children", process_)) >> child;
    Memory const parent = residentBytes(process_);
    Memory const service = residentBytes(child);
    return {(parent.own + service.own) / kBytesPerMiB, (parent.mapped + service.mapped) / kBytesPerMiB};
}

}  // namespace varnel::bench
