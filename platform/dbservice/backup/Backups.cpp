/*
 * Writes tar archives of the databases and language files into the package directory and brings
 * their contents back out. `save` snapshots each chosen database into an unfinished archive and
 * renames that once it is complete. `unpack` extracts into the work directory and checks the
 * databases there, after which `installLanguages` copies the language files into place.
 * `beginWork` comes before either of them and `endWork` after, whatever the outcome, because a
 * failure part way leaves its files behind. The methods share nothing but the paths fixed at
 * construction and the files that lie there.
 */
#include "platform/dbservice/backup/Backups.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/Files.h"
#include "platform/dbservice/ServiceOptions.h"
#include "platform/dbservice/backup/Archive.h"
#include "platform/dbservice/storage/DurableFiles.h"

namespace varnel::db {
namespace {

namespace fs = std::filesystem;

// Links are not followed, so a dangling one still occupies its name. A path whose state cannot be
// read counts as absent.
bool exists(std::string const& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

Status addLanguages(std::string const& directory, std::vector<ArchiveMember>& members) {
    std::error_code failure, ignored;
    // On an error the iterator turns into the end iterator. The loop then just stops, so `failure`
    // has to be looked at after it.
    for (fs::directory_iterator entry(directory, failure), end; entry != end; entry.increment(failure)) {
        std::string name = entry->path().filename();
        if (partOf(name) == backup::languages && entry->is_regular_file(ignored))
            members.push_back({std::move(name), entry->path()});
    }
    return failure ? fileFailure("cannot list the language files", failure.value()) : Status{};
}

}  // namespace

// `packagePath` reads `packageDir_`, so `unfinished_` must stay declared after that member.
Backups::Backups(std::string dataDir)
    : dataDir_(std::move(dataDir)),
      packageDir_(dataDir_ + '/' + kPackageDirName),
      workDir_(dataDir_ + "/maintenance.work"),
      unfinished_(packagePath(".unfinished")) {}

Status Backups::beginWork() const {
    // mkdir fails if the directory exists, so the remains of an earlier job have to go first.
    endWork();
    return mkdir(workDir_.c_str(), S_IRWXU) == 0 ? Status{} : fileFailure("cannot write in the data directory");
}

bool Backups::endWork() const {
    std::error_code ignored;
    fs::remove(unfinished_, ignored);
    // The count covers the work directory alone, not the unfinished archive. A missing directory
    // gives 0 and so false; an error gives the largest count and so true.
    return fs::remove_all(workDir_, ignored) != 0;
}

Status Backups::checkNewName(std::string const& name) const {
    if (!isBareName(name) || !name.ends_with(".tar"))
        return {error::invalidRequest, "an archive needs a bare file name that ends in .tar"};
    if (exists(packagePath(name)))
        return {error::alreadyExists, "an archive with this name already exists"};
    return {};
}

Result<FileDescriptor> Backups::open(std::string const& name) const {
    if (!isBareName(name))
        return Status{error::invalidRequest, "choose an archive by its bare file name"};
    // O_NONBLOCK keeps this from hanging on a pipe that has no writer. The type is then asked of
    // the descriptor, not of the path, so the file that is checked is the one that will be read.
    FileDescriptor file(::open(packagePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0)
        return fileFailure("cannot open the archive");
    if (!S_ISREG(status.st_mode))
        return Status{error::invalidRequest, "the archive is not a regular file"};
    return file;
}

Result<std::vector<std::string>> Backups::list(std::string const& name) const {
    return read(name, 0);
}

bool Backups::hasLanguages() const {
    std::vector<ArchiveMember> languages;
    return addLanguages(packageDir_, languages).ok() && !languages.empty();
}

Status Backups::save(std::string const& name, std::uint32_t parts, StopTest const& shouldStop) const {
    std::vector<ArchiveMember> languages;
    if (parts & backup::languages) {
        if (Status failure = addLanguages(packageDir_, languages); !failure.ok())
            return failure;
    }
    bool const hasDatabase =
        std::ranges::any_of(kArchivedDatabases, [&](auto const& kept) { return parts & kept.part; });
    // Missing languages matter only when no database is chosen; otherwise the archive is written
    // without them.
    if (!hasDatabase && languages.empty())
        return {error::invalidRequest, std::string(kNoLanguages)};

    // Each database is copied straight into the archive, and reaches the disk a step at a time on its way.
    ArchiveWriter archive(unfinished_);
    auto const cannotWrite = [](std::string const& reason) {
        return Status{error::failed, "cannot write the archive: " + reason};
    };
    for (auto const& [part, member, schema] : kArchivedDatabases) {
        if (!(parts & part))
            continue;
        // `beginDatabase` and `snapshot` must get the same path, since the file system recognises
        // the database to divert by it. The object has to outlive the copy, which opens its files
        // through `files->name()`.
        std::unique_ptr<MemberFileSystem> const files = archive.beginDatabase(workPath(member));
        if (!files)
            return cannotWrite(archive.failure());
        Status const copied =
            snapshot(fmt::format("{}/{}", dataDir_, schema->fileName), workPath(member), files->name(), shouldStop);
        if (!copied.ok())
            return copied;
        if (std::string const reason = archive.endDatabase(std::string(member)); !reason.empty())
            return cannotWrite(reason);
    }
    for (ArchiveMember const& language : languages) {
        if (std::string const reason = archive.add(language); !reason.empty())
            return cannotWrite(reason);
    }
    // The archive is completed under its unfinished name, so the final name does not show up for a
    // partial one.
    if (std::string const reason = archive.finish(); !reason.empty())
        return cannotWrite(reason);
    // An upload may have taken the name meanwhile.
    Status const status = checkNewName(name);
    return status.ok() ? renameDurably(unfinished_, packagePath(name)) : status;
}

Result<std::vector<std::string>> Backups::unpack(std::string const& name, std::uint32_t parts,
                                                 StopTest const& shouldStop) const {
    auto members = read(name, parts);
    if (!members.ok())
        return members;
    // An archive of only the log database, for example, is refused when the main database and the
    // languages are chosen.
    if (std::ranges::none_of(*members, [&](std::string const& member) { return partOf(member) & parts; }))
        return Status{error::failed, "the archive holds none of the chosen parts"};

    for (auto const& [part, member, schema] : kArchivedDatabases) {
        if (!(parts & part))
            continue;
        // A chosen database that is absent fails the whole load, whereas absent languages are
        // tolerated as long as another chosen part is there.
        if (std::ranges::count(*members, member) == 0)
            return Status{error::failed, fmt::format("the archive does not hold {}", member)};
        // `inspect` may also upgrade the file, so the sync has to follow it to cover those
        // changes.
        Status status = inspect(workPath(member), *schema, shouldStop);
        if (status.ok())
            status = syncFile(workPath(member));
        if (!status.ok())
            return Status{status.code, fmt::format("{}: {}", member, status.text)};
    }
    return members;
}

Status Backups::installLanguages(std::vector<std::string> const& members, std::uint32_t parts) const {
    for (std::string const& name : members) {
        bool const isChosen = partOf(name) & parts & backup::languages;
        // A language that is already installed stays as it is unless `replaceLanguages` is set.
        if (!isChosen || (exists(packagePath(name)) && !(parts & backup::replaceLanguages)))
            continue;
        std::error_code failure;
        // Without options, copy_file refuses an existing target. `beginWork` clears the name at
        // the start, and each rename below frees it for the next language. If a later one fails,
        // those already renamed stay installed.
        if (fs::copy_file(workPath(name), unfinished_, failure); failure)
            return fileFailure("cannot install " + name, failure.value());
        if (Status status = renameDurably(unfinished_, packagePath(name)); !status.ok())
            return status;
    }
    return {};
}

Result<std::vector<std::string>> Backups::read(std::string const& name, std::uint32_t parts) const {
    Result<FileDescriptor> const file = open(name);
    if (!file.ok())
        return file.status();
    ArchiveContents contents = readArchive(file->get(), parts, workDir_);
    if (!contents.error.empty())
        return Status{error::failed, std::move(contents.error)};
    return std::move(contents.members);
}

std::string Backups::workPath(std::string_view member) const {
    return fmt::format("{}/{}", workDir_, member);
}

std::string Backups::packagePath(std::string_view name) const {
    return fmt::format("{}/{}", packageDir_, name);
}

}  // namespace varnel::db
