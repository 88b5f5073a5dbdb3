#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Backup archives: plain tar files. An archive may have been uploaded, so nothing in it is trusted.

namespace varnel::db {

/// The `backup::` part that a file of this name belongs to; 0 for none.
std::uint32_t partOf(std::string_view name);

/// Contents that are not a file of their own.
struct MemberSource {
    std::int64_t size = 0;
    /// Fills the bytes from the offset on; false when it cannot.
    std::function<bool(std::span<char> bytes, std::int64_t offset)> read;
};

struct ArchiveMember {
    std::string name;
    std::string path;  ///< Of the file that has its contents, unless the source reads them.
    MemberSource source;
};

/// Writes a new archive that only its owner can read, and flushes it to disk. Refuses members that `readArchive` would.
/// Each member, and its source, is let go of once it is written. Gives up when `shouldStop` says so. Returns the reason
/// when it fails, and then leaves what it wrote so far.
[[nodiscard]] std::string writeArchive(std::string const& path, std::vector<ArchiveMember> members,
                                       std::function<bool()> const& shouldStop = {});

struct ArchiveContents {
    std::vector<std::string> members;  ///< Those that belong to a part.
    std::string error;                 ///< Why the archive is refused; empty when it is sound.
};

/// Lists the archive in a regular file, and unpacks the members of `parts` into `directory`; all others are skipped
/// unread. The archive must be complete and hold only regular files with distinct, bare names and bounded sizes.
[[nodiscard]] ArchiveContents readArchive(int file, std::uint32_t parts = 0, std::string const& directory = {});

}  // namespace varnel::db
