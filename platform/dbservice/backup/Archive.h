#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Backup archives: plain tar files. An archive may have been uploaded, so nothing in it is trusted.

namespace varnel::db {

/// The `backup::` part that a file of this name belongs to; 0 for none.
std::uint32_t partOf(std::string_view name);

struct ArchiveMember {
    std::string name;
    std::string path;  ///< Of the file that has its contents.
};

/// Writes a new archive that only its owner can read, and flushes it to disk. Refuses members that `readArchive` would.
/// Returns the reason when it fails, and then leaves what it wrote so far.
[[nodiscard]] std::string writeArchive(std::string const& path, std::vector<ArchiveMember> const& members);

struct ArchiveContents {
    std::vector<std::string> members;  ///< Those that belong to a part.
    std::string error;                 ///< Why the archive is refused; empty when it is sound.
};

/// Lists the archive in a regular file, and unpacks the members of `parts` into `directory`; all others are skipped
/// unread. The archive must be complete and hold only regular files with distinct, bare names and bounded sizes.
[[nodiscard]] ArchiveContents readArchive(int file, std::uint32_t parts = 0, std::string const& directory = {});

}  // namespace varnel::db
