#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/backup/MemberFileSystem.h"

// Backup archives: plain tar files. An archive may have been uploaded, so nothing in it is trusted.

namespace varnel::db {

/// The `backup::` part that a file of this name belongs to; 0 for none.
std::uint32_t partOf(std::string_view name);

struct ArchiveMember {
    std::string name;
    std::string path;  ///< Of the file that has its contents.
};

/// Writes a new archive that only its owner can read, a member at a time, each on its way to the disk as it grows.
/// Refuses members that `readArchive` would. Each step returns the reason when it fails, or when an earlier one did,
/// and then leaves what was written so far.
class ArchiveWriter {
public:
    explicit ArchiveWriter(std::string const& path);

    /// A member with the contents of a file.
    [[nodiscard]] std::string add(ArchiveMember const& member);
    /// Begins a member that SQLite writes as the database at `path`, under the file system that this returns; the
    /// member ends with `endDatabase`. Null after a failure.
    [[nodiscard]] std::unique_ptr<MemberFileSystem> beginDatabase(std::string const& path);
    [[nodiscard]] std::string endDatabase(std::string const& name);
    /// Ends the archive, and flushes it to disk.
    [[nodiscard]] std::string finish();

    std::string const& failure() const { return failure_; }

private:
    [[nodiscard]] std::string beginMember();
    [[nodiscard]] std::string writeAt(std::int64_t at, std::string_view bytes);
    [[nodiscard]] std::string append(std::string_view bytes);
    /// Fills the last block of the member that ends the archive so far.
    [[nodiscard]] std::string endContents();
    /// Keeps the first reason of all.
    std::string fail(std::string reason);

    FileDescriptor file_;
    std::string failure_;
    std::int64_t end_ = 0;  ///< Of what is written and belongs to members.
    std::size_t memberCount_ = 0;
};

/// An archive of files, written at once.
[[nodiscard]] std::string writeArchive(std::string const& path, std::vector<ArchiveMember> const& members);

struct ArchiveContents {
    std::vector<std::string> members;  ///< Those that belong to a part.
    std::string error;                 ///< Why the archive is refused; empty when it is sound.
};

/// Lists the archive in a regular file, and unpacks the members of `parts` into `directory`; all others are skipped
/// unread. The archive must be complete and hold only regular files with distinct, bare names and bounded sizes.
[[nodiscard]] ArchiveContents readArchive(int file, std::uint32_t parts = 0, std::string const& directory = {});

}  // namespace varnel::db
