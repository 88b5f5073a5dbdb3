#include "platform/dbservice/backup/Archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <set>
#include <system_error>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

constexpr std::size_t kMaxMembers = 256;
constexpr std::int64_t kMaxLanguageSize = std::int64_t{4} << 20;
constexpr std::int64_t kMaxDatabaseSize = std::int64_t{256} << 30;
constexpr std::size_t kCopySize = 65536;
/// An archive goes to the disk in steps of this size. All at once, it would keep accounting's commits waiting behind
/// it.
constexpr std::int64_t kSyncStep = 1 << 20;
/// Two empty blocks close a tar file. Only they tell a complete archive from one that was cut between two members.
constexpr std::int64_t kEndMarkSize = 1024;
constexpr mode_t kPrivate = 0600;

constexpr char const* kDamaged = "the archive is damaged or incomplete, or is not a tar file";

using Handle = std::unique_ptr<archive, decltype(&archive_free)>;

std::string reason(int number) {
    return std::generic_category().message(number);
}

FileDescriptor createPrivateFile(std::string const& path) {
    return FileDescriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivate));
}

std::string checkSize(std::string const& name, std::int64_t size) {
    std::int64_t const limit = partOf(name) == backup::languages ? kMaxLanguageSize : kMaxDatabaseSize;
    return size >= 0 && size <= limit ? "" : name + " is too large";
}

std::string append(archive* writer, FileDescriptor const& file, ArchiveMember const& member) {
    FileDescriptor const source(open(member.path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!source || fstat(source.get(), &status) != 0)
        return member.name + ": " + reason(errno);
    if (auto error = checkSize(member.name, status.st_size); !error.empty())
        return error;

    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> const entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), member.name.c_str());
    archive_entry_set_mode(entry.get(), S_IFREG | kPrivate);
    archive_entry_set_size(entry.get(), status.st_size);
    archive_entry_set_mtime(entry.get(), status.st_mtime, 0);
    if (archive_write_header(writer, entry.get()) != ARCHIVE_OK)
        return reason(archive_errno(writer));

    std::vector<char> block(kCopySize);
    for (std::int64_t left = status.st_size; left > 0;) {
        ssize_t const count = read(source.get(), block.data(), block.size());
        if (count <= 0)
            return member.name + " could not be read to its end";
        if (archive_write_data(writer, block.data(), count) < 0)
            return reason(archive_errno(writer));
        if (left / kSyncStep != (left - count) / kSyncStep && fdatasync(file.get()) != 0)
            return reason(errno);
        left -= count;
    }
    return {};
}

std::string checkEntry(archive_entry* entry, std::string const& name) {
    if (!isBareName(name))
        return "the archive holds a member whose name is not a bare file name";
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
        archive_entry_sparse_count(entry) != 0)
        return "the archive holds a member that is not a regular file";
    return checkSize(name, archive_entry_size(entry));
}

std::string unpack(archive* reader, std::string const& path) {
    FileDescriptor const target = createPrivateFile(path);
    if (!target)
        return reason(errno);

    std::vector<char> block(kCopySize);
    while (ssize_t const count = archive_read_data(reader, block.data(), block.size())) {
        if (count < 0)
            return kDamaged;
        for (ssize_t done = 0; done < count;) {
            ssize_t const written = write(target.get(), block.data() + done, count - done);
            if (written < 0)
                return reason(errno);
            done += written;
        }
    }
    return {};
}

}  // namespace

std::uint32_t partOf(std::string_view name) {
    if (name == backup::kMainMember)
        return backup::mainDatabase;
    if (name == backup::kLogMember)
        return backup::logDatabase;
    if (isBareName(name) && name.ends_with(".lng"))
        return backup::languages;
    return 0;
}

std::string writeArchive(std::string const& path, std::vector<ArchiveMember> const& members) {
    if (members.size() > kMaxMembers)
        return "there are too many language files";
    FileDescriptor const file = createPrivateFile(path);
    if (!file)
        return reason(errno);

    Handle const writer(archive_write_new(), archive_free);
    archive_write_set_format_gnutar(writer.get());
    if (archive_write_open_fd(writer.get(), file.get()) != ARCHIVE_OK)
        return reason(archive_errno(writer.get()));
    for (ArchiveMember const& member : members) {
        if (auto error = append(writer.get(), file, member); !error.empty())
            return error;
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return reason(archive_errno(writer.get()));
    return fsync(file.get()) == 0 ? "" : reason(errno);
}

ArchiveContents readArchive(int file, std::uint32_t parts, std::string const& directory) {
    Handle const reader(archive_read_new(), archive_free);
    archive_read_support_format_tar(reader.get());
    struct stat status {};
    if (fstat(file, &status) != 0 || archive_read_open_fd(reader.get(), file, kCopySize) != ARCHIVE_OK)
        return {.error = kDamaged};

    ArchiveContents contents;
    std::set<std::string> seen;
    archive_entry* entry = nullptr;
    int result = ARCHIVE_OK;
    while ((result = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        std::string const name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        if (auto error = checkEntry(entry, name); !error.empty())
            return {.error = error};
        if (!seen.insert(name).second)
            return {.error = "the archive holds " + name + " twice"};
        if (seen.size() > kMaxMembers)
            return {.error = "the archive holds too many members"};

        if (partOf(name) & parts) {
            if (auto error = unpack(reader.get(), directory + '/' + name); !error.empty())
                return {.error = error};
        }
        if (partOf(name) != 0)
            contents.members.push_back(name);
    }
    if (result != ARCHIVE_EOF || archive_read_header_position(reader.get()) + kEndMarkSize > status.st_size)
        return {.error = kDamaged};
    return contents;
}

}  // namespace varnel::db
