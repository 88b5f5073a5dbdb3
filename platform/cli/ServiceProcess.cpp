/*
 * Runs the database service as a forked child that reads the initial password from a memory file
 * and reports through a pipe that it is ready. The handle keeps the child's pid, or 0 once its end
 * has been collected, and every later step goes by that. Waiting for readiness or for the end is
 * done with polls that include the signal descriptor, so a stop request or the death of a child
 * wakes them. The Signals object must therefore outlive this one.
 */
#include "platform/cli/ServiceProcess.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/cli/Console.h"

namespace varnel::cli {
namespace {

using namespace std::chrono_literals;

constexpr auto kRestartPause = 1s;
constexpr auto kStopPatience = 30s;
// Being other than EXIT_FAILURE, it makes start() report the end, since a child that never ran the
// program has printed nothing itself.
constexpr int kCannotExecute = 127;

void reportEnd(int status) {
    complain(WIFSIGNALED(status) ? fmt::format("the database service was ended by signal {}", WTERMSIG(status))
                                 : fmt::format("the database service ended with status {}", WEXITSTATUS(status)));
}

/// A file that exists only in memory, and so shows in no directory, command line or environment.
FileDescriptor memoryFile(std::string const& contents) {
    FileDescriptor file(memfd_create("varnel", MFD_CLOEXEC));
    // pwrite leaves the file offset at 0, where the child begins to read; after a plain write it
    // would find the end of the file. A failed or short write gives an empty descriptor.
    return pwrite(file.get(), contents.data(), contents.size(), 0) == std::ssize(contents) ? std::move(file)
                                                                                           : FileDescriptor();
}

}  // namespace

ServiceProcess::ServiceProcess(std::string const& executable, Options const& options, Signals& signals)
    : command_(serviceArguments(options)), initialPassword_(options.service.initialPassword), signals_(signals) {
    command_.insert(command_.begin(), executable);
}

bool ServiceProcess::start() {
    lastStart_ = Clock::now();
    FileDescriptor const password = memoryFile(initialPassword_);
    FileDescriptor output;
    if (int ends[2]; password && pipe2(ends, O_CLOEXEC) == 0) {
        output = FileDescriptor(ends[0]);
        // The temporary closes this process's write end as the statement ends. The child then
        // holds the only one, so its death hangs up the pipe and wakes the poll below.
        spawn(password.get(), FileDescriptor(ends[1]).get());
    }
    if (!child_) {
        complain(fmt::format("cannot start the database service: {}", std::strerror(errno)));
        return false;
    }

    // The service writes to its standard output only to say that it is ready.
    pollfd watched[] = {{.fd = output.get(), .events = POLLIN}, {.fd = signals_.descriptor(), .events = POLLIN}};
    while (!watched[0].revents) {
        // Counts as success although the service may not be ready; the child stays for stop() to
        // end.
        if (signals_.isStopRequested())
            return true;
        poll(watched, std::size(watched), -1);
    }
    if (watched[0].revents & POLLIN)
        return true;

    int status = 0;
    // The pipe was closed without a word. Clearing child_ keeps later calls from signalling a pid
    // that the system may have given to another process.
    waitpid(std::exchange(child_, 0), &status, 0);
    // EXIT_FAILURE comes from `fail`, which has already printed its line.
    bool const hasSaidWhy = WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE;
    if (!hasSaidWhy)
        reportEnd(status);
    return false;
}

void ServiceProcess::keepRunning() {
    if (auto const status = child_ ? reap(0s) : std::nullopt)
        reportEnd(*status);
    // Counted from the last start, not from the death: a service that dies after 0.2 s has to wait
    // another 0.8 s, while one that ran for an hour is started at once.
    if (child_ || Clock::now() < lastStart_ + kRestartPause)
        return;
    complain("starting the database service again");
    start();
}

bool ServiceProcess::stop() {
    if (!child_)
        return true;

    kill(child_, SIGTERM);
    auto status = reap(kStopPatience);
    if (!status) {
        kill(child_, SIGKILL);
        status = reap(kStopPatience);
    }
    // A service that is still starting has no handler yet, and so ends by the signal itself.
    bool const isClean = status == 0 || (status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    if (status && !isClean)
        reportEnd(*status);
    return isClean;
}

void ServiceProcess::spawn(int input, int output) {
    std::vector<char*> argv;
    for (std::string& argument : command_)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Taken before the fork. Should the parent die before prctl takes effect, no death signal
    // would come, but getppid() then differs and the child gives up.
    pid_t const parent = getpid();
    if (pid_t const child = fork(); child != 0) {
        // A failed fork gives -1, which is stored as 0 for no child.
        child_ = std::max(child, 0);
        return;
    }

    // In a session of its own the service misses the terminal's Ctrl-C, and so outlasts the web server's last request.
    setsid();
    // The signal mask survives execv, and Signals has blocked SIGTERM in the parent, so without
    // this it would stay blocked in the service.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && getppid() == parent && dup2(input, STDIN_FILENO) >= 0 &&
        dup2(output, STDOUT_FILENO) >= 0)
        execv(argv.front(), argv.data());
    _exit(kCannotExecute);
}

std::optional<int> ServiceProcess::reap(std::chrono::seconds patience) {
    auto const deadline = Clock::now() + patience;
    int status = 0;
    while (waitpid(child_, &status, WNOHANG) != child_) {
        // Rounded up, so that 0.4 ms left means a poll of 1 ms and not an early end.
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return std::nullopt;
        pollfd watched{.fd = signals_.descriptor(), .events = POLLIN};
        poll(&watched, 1, static_cast<int>(left.count()));
        // Called to drain the descriptor, which would otherwise stay readable and turn this loop
        // into a busy one. A stop request is not lost, since Signals remembers it.
        signals_.isStopRequested();
    }
    child_ = 0;
    return status;
}

}  // namespace varnel::cli
