#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/Status.h"
#include "platform/dbservice/backup/DatabaseFiles.h"
#include "platform/dbservice/storage/Schema.h"
#include "platform/message/Protocol.h"

namespace varnel::db {

/// Why an archive of only the languages is not written when none is installed.
inline constexpr std::string_view kNoLanguages =
    "no language is installed, so the archive would be empty; choose a database as well";

/// A database as a part of an archive.
struct ArchivedDatabase {
    std::uint32_t part;
    std::string_view member;
    Schema const* schema;
};

inline constexpr std::array kArchivedDatabases{
    ArchivedDatabase{backup::mainDatabase, backup::kMainMember, &kMainSchema},
    ArchivedDatabase{backup::logDatabase, backup::kLogMember, &kLogSchema},
};

/// The archives of a data directory, and the files on their way into and out of them. It holds only paths, so any
/// thread may use it. `parts` is a mask of `backup::` bits.
class Backups {
public:
    explicit Backups(std::string dataDir);

    /// Makes the directory in which `save` and `unpack` do their work.
    Status beginWork() const;
    /// Removes it, with all that is unfinished. False when there was none.
    bool endWork() const;

    Status checkNewName(std::string const& name) const;
    Result<FileDescriptor> open(std::string const& name) const;
    Result<std::vector<std::string>> list(std::string const& name) const;

    /// Whether there is a language file for `save` to take.
    bool hasLanguages() const;
    /// Refuses to write an archive that would hold nothing.
    Status save(std::string const& name, std::uint32_t parts, StopTest const& shouldStop) const;

    /// Unpacks the parts and checks them, which changes nothing that is in use. Returns the archive's members.
    Result<std::vector<std::string>> unpack(std::string const& name, std::uint32_t parts,
                                            StopTest const& shouldStop) const;
    /// Where a member lies after `unpack`.
    std::string workPath(std::string_view member) const;
    Status installLanguages(std::vector<std::string> const& members, std::uint32_t parts) const;

private:
    Result<std::vector<std::string>> read(std::string const& name, std::uint32_t parts) const;
    std::string packagePath(std::string_view name) const;

    std::string dataDir_;
    std::string packageDir_;
    std::string workDir_;
    /// A file of the package directory that is being written. That directory may be a file system of its own.
    std::string unfinished_;
};

}  // namespace varnel::db
