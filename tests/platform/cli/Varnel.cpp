/*
 * Runs the program as a child process whose two output streams go to files in a temporary
 * directory, and follows it through those files and /proc. The constructor starts it, awaitReady
 * waits for its message, and http cuts the address from that message, so it is of use after
 * awaitReady. A run that awaitEnd has not yet reaped is ended by the destructor, which also
 * expects exit status 0.
 */
#include "tests/platform/cli/Varnel.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/base/Files.h"
#include "tests/support/Eventually.h"

namespace varnel::test {

Varnel::Varnel(std::vector<std::string> arguments) {
    // The defaults go in front, so argv[0] is the executable and a caller's own --servlet comes
    // after the default one.
    arguments.insert(arguments.begin(), {VARNEL_EXECUTABLE, "--servlet=" ECHO_SERVLET});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // O_WRONLY does not create a file, so write makes each one first; output() and errors() can
    // therefore read them before anything is printed.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, dir_.write("out", "").c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, dir_.write("err", "").c_str(), O_WRONLY, 0);
    if (posix_spawn(&pid_, argv.front(), &files, nullptr, argv.data(), environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&files);
}

Varnel::~Varnel() {
    if (isReaped_)
        return;
    kill(pid_, SIGTERM);
    EXPECT_EQ(awaitEnd(), 0) << errors();
}

bool Varnel::awaitReady() {
    eventually([this] { return !output().empty() || !isRunning(pid_); });
    return output().find("is ready") != std::string::npos;
}

int Varnel::awaitEnd() {
    // isRunning is already false for a zombie, so its pid stays reserved until waitpid below
    // collects it.
    if (!eventually([this] { return !isRunning(pid_); }))
        kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    isReaped_ = true;
    // Exit status 3 gives 3, and death by SIGKILL gives -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

pid_t Varnel::child() const {
    // The file lists pids separated by spaces; atoi takes the first and makes 0 of empty text.
    return std::atoi(readLocalFile(fmt::format("/proc/{0}/task/{0}/children", pid_)).value_or("").c_str());
}

std::string Varnel::http() const {
    std::string const rest = output().substr(output().find("//") + 2);
    return rest.substr(0, rest.find('/'));
}

std::string Varnel::output() const {
    return *readLocalFile(dir_ / "out");
}

std::string Varnel::errors() const {
    return *readLocalFile(dir_ / "err");
}

bool isRunning(pid_t process) {
    auto const status = readLocalFile(fmt::format("/proc/{}/stat", process));
    // The state letter follows the command name, which stands in parentheses; Z marks a zombie.
    return status && status->find(") Z ") == std::string::npos;
}

}  // namespace varnel::test
