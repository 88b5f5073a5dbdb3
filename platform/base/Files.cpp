#include "platform/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Pattern.h"
#include "platform/base/Strings.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// A file's blocks go back to the file system where its last descriptor closes, all at once. For an archive of
/// gigabytes that takes seconds, and on a disk mounted with discard holds up every other sync meanwhile, the service's
/// commits among them; so a file above this size is given back a step at a time, apart from the caller's thread.
constexpr off_t kLargeFile = off_t{64} << 20;
constexpr off_t kGiveBackStep = off_t{32} << 20;
constexpr auto kGiveBackPause = 20ms;

void giveBack(FileDescriptor file, off_t size) {
    for (off_t left = size; left > 0; std::this_thread::sleep_for(kGiveBackPause)) {
        left = std::max(left - kGiveBackStep, off_t{0});
        if (ftruncate(file.get(), left) != 0)
            return;
    }
}

struct Root {
    std::string_view device;
    std::string local;
};

std::array<Root, 3> roots;

bool staysInside(std::string_view relative) {
    auto const steps = split(relative, '/');
    return relative.find('\0') == relative.npos && std::find(steps.begin(), steps.end(), "..") == steps.end();
}

}  // namespace

void setFileRoots(std::string_view assetDir, std::string_view packageDir) {
    roots = {Root{kLibraryDir, std::string(assetDir) + "/lib"}, Root{kWebDir, std::string(assetDir) + "/web"},
             Root{kPackageDir, std::string(packageDir)}};
}

std::optional<std::string> mapPath(std::string_view path) {
    for (auto const& [device, local] : roots) {
        if (local.empty())
            continue;
        if (path == device.substr(0, device.size() - 1))
            return local;
        if (path.starts_with(device) && staysInside(path))
            return local + '/' + std::string(path.substr(device.size()));
    }
    return std::nullopt;
}

bool isBareName(std::string_view name) {
    auto const isForbidden = [](unsigned char c) { return c < ' ' || c == 0x7f || c == '/' || c == '\\'; };
    return !name.empty() && name.size() <= NAME_MAX && name.front() != '.' &&
           std::none_of(name.begin(), name.end(), isForbidden);
}

bool fileExists(std::string_view path) {
    auto const local = mapPath(path);
    std::error_code error;
    return local && fs::is_regular_file(*local, error);
}

std::optional<std::string> getFileContents(std::string_view path) {
    auto const local = mapPath(path);
    return local ? readLocalFile(*local) : std::nullopt;
}

bool createDirectory(std::string_view path) {
    auto const local = mapPath(path);
    std::error_code error;
    return local && (fs::create_directory(*local, error) || !error);
}

bool deleteFile(std::string_view path) {
    auto const local = mapPath(path);
    if (!local)
        return false;
    FileDescriptor file(open(local->c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (unlink(local->c_str()) != 0)
        return false;
    // Given back only when no name is left to it: had another file taken its place meanwhile, that one went instead.
    struct stat status {};
    if (file && fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 0 &&
        status.st_size > kLargeFile)
        std::thread(giveBack, std::move(file), status.st_size).detach();
    return true;
}

std::vector<std::string> getDirList(std::string_view directory, std::string_view pattern) {
    std::vector<std::string> names;
    auto const local = mapPath(directory);
    if (!local)
        return names;

    std::error_code error;
    for (fs::directory_iterator entry(*local, error), end; entry != end; entry.increment(error)) {
        std::string name = entry->path().filename();
        if (entry->is_regular_file(error) && isBareName(name) && regExpMatch(name, pattern))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::uint64_t> getFreeSpace(std::string_view path) {
    auto const local = mapPath(path);
    if (!local)
        return std::nullopt;
    std::error_code error;
    auto const space = fs::space(*local, error);
    return error ? std::nullopt : std::optional<std::uint64_t>(space.available);
}

std::optional<std::string> readLocalFile(std::string const& path) {
    std::FILE* const file = std::fopen(path.c_str(), "rbe");
    if (!file)
        return std::nullopt;

    std::string contents;
    std::array<char, 16384> block;
    while (std::size_t const count = std::fread(block.data(), 1, block.size(), file))
        contents.append(block.data(), count);
    bool const failed = std::ferror(file);
    std::fclose(file);
    return failed ? std::nullopt : std::optional(std::move(contents));
}

}  // namespace varnel
