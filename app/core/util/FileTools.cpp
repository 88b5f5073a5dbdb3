#include "app/core/util/FileTools.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/Files.h"
#include "platform/base/Trace.h"

namespace varnel {

std::optional<std::string> readPage(std::string_view name) {
    if (!isBareName(name))
        return std::nullopt;
    std::string const path = fmt::format("{}tmpl/{}", kLibraryDir, name);
    tdout("readPage({})", path);
    return getFileContents(path);
}

bool execProgram(std::string const& path, std::vector<std::string> const& arguments) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (std::string const& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    if (int const error = posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ)) {
        tdout("UTIL: failed to exec {}: {}", path, std::strerror(error));
        return false;
    }

    int status = 0;
    if (TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) != child) {
        tdout("UTIL: waitpid failed: {}", std::strerror(errno));
        return false;
    }
    if (!WIFEXITED(status)) {
        tdout("UTIL: child exited abnormally");
        return false;
    }
    // The child that could not run the program ends with this status.
    constexpr int kNotExecuted = 127;
    if (WEXITSTATUS(status) == kNotExecuted)
        tdout("UTIL: failed to exec {}", path);
    else if (WEXITSTATUS(status) != 0)
        tdout("UTIL: {} ended with status {}", path, WEXITSTATUS(status));
    return WEXITSTATUS(status) == 0;
}

bool copyFileOrDir(std::string_view from, std::string_view to) {
    auto const source = mapPath(from);
    auto const target = mapPath(to);
    return source && target && execProgram("/bin/cp", {"-rf", "--", *source, *target});
}

}  // namespace varnel
