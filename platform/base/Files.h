#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The servlet names files by device paths, which lie below three roots. These functions find them on the machine;
// a path that leaves the roots is refused.

namespace varnel {

inline constexpr std::string_view kLibraryDir = "/orza/lib/varnel/";  ///< Texts, style sheets and templates.
inline constexpr std::string_view kWebDir = "/home/web/";             ///< Files that the web server hands out.
inline constexpr std::string_view kPackageDir = "/var/pckg/";         ///< Archives and installed languages.

/// Maps the library and web roots to `assetDir`/lib and `assetDir`/web, and the package root to `packageDir`.
/// Call it before the servlet loads.
void setFileRoots(std::string_view assetDir, std::string_view packageDir);

/// Where a device path lies on this machine.
std::optional<std::string> mapPath(std::string_view path);

/// Whether `name` names an entry of a directory and nothing more: no path, not hidden, no control characters.
bool isBareName(std::string_view name);

/// Whether the path names a regular file.
bool fileExists(std::string_view path);
std::optional<std::string> getFileContents(std::string_view path);
/// True when the directory is there afterwards. Its parent must exist.
bool createDirectory(std::string_view path);
/// Removes a file, never a directory.
bool deleteFile(std::string_view path);

/// The regular files of a directory whose bare names match the regular expression, sorted.
std::vector<std::string> getDirList(std::string_view directory, std::string_view pattern);

/// The bytes still free on the file system that holds the path.
std::optional<std::uint64_t> getFreeSpace(std::string_view path);

/// Reads a file by its path on this machine.
std::optional<std::string> readLocalFile(std::string const& path);

}  // namespace varnel
