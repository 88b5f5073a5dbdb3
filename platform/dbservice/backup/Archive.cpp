/*
 * Writes backup archives as tar files and reads them back under the same limits on names, sizes
 * and number of members. The writer places all bytes by offset: `end_` marks where the next member
 * starts, and the first failure stays in `failure_` and stops every later write. A member is
 * either copied from a file, header first, or written in place by SQLite behind a gap that gets
 * its header afterwards. The reader checks each member before it unpacks it, and accepts the
 * archive only when its end mark is there.
 */
#include "platform/dbservice/backup/Archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <set>
#include <system_error>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "platform/dbservice/storage/DurableFiles.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

// Writer and reader share these limits, so change them for both: a lower one makes the reader
// refuse archives that were written before.
constexpr std::size_t kMaxMembers = 256;
constexpr std::int64_t kMaxLanguageSize = std::int64_t{4} << 20;
constexpr std::int64_t kMaxDatabaseSize = std::int64_t{256} << 30;
constexpr std::size_t kCopySize = 65536;
constexpr std::int64_t kBlockSize = 512;
/// Two empty blocks close a tar file. Only they tell a complete archive from one that was cut between two members.
constexpr std::int64_t kEndMarkSize = 1024;
constexpr mode_t kPrivate = 0600;

constexpr char const* kDamaged = "the archive is damaged or incomplete, or is not a tar file";

using Handle = std::unique_ptr<archive, decltype(&archive_free)>;

std::string reason(int number) {
    return std::generic_category().message(number);
}

FileDescriptor createPrivateFile(std::string const& path, int access = O_WRONLY) {
    // O_EXCL makes this fail when the path exists, even as a symbolic link, so no file is
    // overwritten and the mode applies from the start.
    return FileDescriptor(open(path.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC, kPrivate));
}

std::string checkSize(std::string const& name, std::int64_t size) {
    // Anything that is not a language file gets the larger limit, members that belong to no part
    // included.
    std::int64_t const limit = partOf(name) == backup::languages ? kMaxLanguageSize : kMaxDatabaseSize;
    return size >= 0 && size <= limit ? "" : name + " is too large";
}

/// What libarchive writes in front of a member's contents: its header, and for a long name another before that.
std::string headerOf(std::string const& name, std::int64_t size, time_t modified, std::string& header) {
    struct Collected {
        std::string& bytes;
        bool isComplete = false;
    } collected{header};
    // The contents go elsewhere: what libarchive writes in their place when it closes is refused, which ends it there.
    auto const collect = [](archive*, void* target, void const* bytes, std::size_t count) -> la_ssize_t {
        auto& into = *static_cast<Collected*>(target);
        if (into.isComplete)
            return ARCHIVE_FATAL;
        into.bytes.append(static_cast<char const*>(bytes), count);
        return static_cast<la_ssize_t>(count);
    };
    Handle const writer(archive_write_new(), archive_free);
    archive_write_set_format_gnutar(writer.get());
    // Each piece goes straight to the callback, not padded to a block.
    archive_write_set_bytes_per_block(writer.get(), 0);
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> const entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_mode(entry.get(), S_IFREG | kPrivate);
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), modified, 0);
    bool const isWritten =
        archive_write_open2(writer.get(), &collected, nullptr, collect, nullptr, nullptr) == ARCHIVE_OK &&
        archive_write_header(writer.get(), entry.get()) == ARCHIVE_OK;
    collected.isComplete = true;
    // Read before the close below, which fails on purpose and would leave an error of its own.
    char const* const error = archive_error_string(writer.get());
    std::string const failure = isWritten ? "" : error ? error : reason(archive_errno(writer.get()));
    archive_write_close(writer.get());
    return failure;
}

std::string checkEntry(archive_entry* entry, std::string const& name) {
    if (!isBareName(name))
        return "the archive holds a member whose name is not a bare file name";
    // The type alone does not tell of links or holes, so these are asked for separately.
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
    // Zero ends the loop at the member's end; an error is negative, which counts as true here and
    // so reaches the check inside.
    for (std::int64_t at = 0; ssize_t const count = archive_read_data(reader, block.data(), block.size());
         at += count) {
        if (count < 0)
            return kDamaged;
        if (int const number = writeAt(target.get(), {block.data(), static_cast<std::size_t>(count)}, at))
            return reason(number);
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

// SQLite reads back what it has written of a database.
ArchiveWriter::ArchiveWriter(std::string const& path) : file_(createPrivateFile(path, O_RDWR)) {
    // The constructor cannot return the reason, so the first step that follows does.
    if (!file_)
        failure_ = reason(errno);
}

std::string ArchiveWriter::add(ArchiveMember const& member) {
    if (auto error = beginMember(); !error.empty())
        return error;
    FileDescriptor const source(open(member.path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!source || fstat(source.get(), &status) != 0)
        return fail(member.name + ": " + reason(errno));
    if (auto error = checkSize(member.name, status.st_size); !error.empty())
        return fail(error);
    // The header states the size found above, so exactly that many bytes must follow. If the file
    // grows meanwhile, the rest is left out; if it shrinks, the copy fails.
    std::string header;
    if (auto error = headerOf(member.name, status.st_size, status.st_mtime, header); !error.empty())
        return fail(error);
    if (auto error = append(header); !error.empty())
        return error;

    std::vector<char> block(kCopySize);
    std::int64_t unsynced = 0;
    for (std::int64_t left = status.st_size; left > 0;) {
        ssize_t const count = read(source.get(), block.data(), std::min<std::size_t>(block.size(), left));
        if (count <= 0)
            return fail(member.name + " could not be read to its end");
        if (auto error = append({block.data(), static_cast<std::size_t>(count)}); !error.empty())
            return error;
        left -= count;
        unsynced += count;
        // Flushing in steps keeps unwritten data from piling up until the one long flush in
        // `finish`.
        if (unsynced >= MemberFileSystem::kSyncStep) {
            if (fdatasync(file_.get()) != 0)
                return fail(reason(errno));
            unsynced = 0;
        }
    }
    return endContents();
}

std::unique_ptr<MemberFileSystem> ArchiveWriter::beginDatabase(std::string const& path) {
    // Its header comes once its size is known.
    if (!beginMember().empty())
        return nullptr;
    // With `end_` at 1024 the contents start at 1536, and the block at 1024 stays free for the
    // header. `end_` does not move before `endDatabase`, so no other member may be added in
    // between.
    return std::make_unique<MemberFileSystem>(file_.get(), end_ + kBlockSize, path);
}

std::string ArchiveWriter::endDatabase(std::string const& name) {
    struct stat status {};
    if (!failure_.empty())
        return failure_;
    if (fstat(file_.get(), &status) != 0)
        return fail(reason(errno));
    // Whatever lies behind the gap is the database, which must therefore be the last thing in the
    // file: with `end_` at 1024 and a file of 9728 bytes, its size is 8192.
    std::int64_t const size = std::max<std::int64_t>(status.st_size - end_ - kBlockSize, 0);
    // No database is empty: SQLite wrote elsewhere.
    if (size == 0)
        return fail(name + " was not written into the archive");
    if (auto error = checkSize(name, size); !error.empty())
        return fail(error);
    std::string header;
    if (auto error = headerOf(name, size, time(nullptr), header); !error.empty())
        return fail(error);
    // Only one block was left free. A long name needs further blocks, and these would overwrite
    // the start of the database.
    if (header.size() != kBlockSize)
        return fail("the name " + name + " does not fit in a header");
    // Goes back into the gap, so `end_` is moved by hand below, over header and contents together.
    if (auto error = writeAt(end_, header); !error.empty())
        return error;
    end_ += kBlockSize + size;
    return endContents();
}

std::string ArchiveWriter::finish() {
    // `finish` must come last: a reader stops at the end mark and would not see a member behind
    // it.
    if (auto error = append(std::string(kEndMarkSize, '\0')); !error.empty())
        return error;
    return fsync(file_.get()) == 0 ? "" : fail(reason(errno));
}

std::string ArchiveWriter::beginMember() {
    // After a failure nothing is counted any more, and the first reason is returned again.
    if (failure_.empty() && ++memberCount_ > kMaxMembers)
        failure_ = "there are too many language files";
    return failure_;
}

std::string ArchiveWriter::writeAt(std::int64_t at, std::string_view bytes) {
    if (failure_.empty()) {
        // Qualified, because this method hides the free function of the same name, which returns
        // an error number, or 0 when all is written.
        if (int const number = db::writeAt(file_.get(), bytes, at))
            failure_ = reason(number);
    }
    return failure_;
}

std::string ArchiveWriter::append(std::string_view bytes) {
    std::string error = writeAt(end_, bytes);
    // Moves on even when the write failed; that does no harm, since `failure_` then holds back all
    // further writes.
    end_ += static_cast<std::int64_t>(bytes.size());
    return error;
}

std::string ArchiveWriter::endContents() {
    // Headers start on block boundaries. With `end_` at 100512, 160 bytes of the last block are
    // used and 352 zeros follow; the outer remainder turns a full 512 into 0 when the block is
    // already full.
    return append(std::string(static_cast<std::size_t>((kBlockSize - end_ % kBlockSize) % kBlockSize), '\0'));
}

std::string ArchiveWriter::fail(std::string reason) {
    if (failure_.empty())
        failure_ = std::move(reason);
    return failure_;
}

std::string writeArchive(std::string const& path, std::vector<ArchiveMember> const& members) {
    ArchiveWriter archive(path);
    for (ArchiveMember const& member : members) {
        // Returning here skips `finish`, so an archive that lacks a member gets no end mark
        // either.
        if (auto error = archive.add(member); !error.empty())
            return error;
    }
    return archive.finish();
}

ArchiveContents readArchive(int file, std::uint32_t parts, std::string const& directory) {
    Handle const reader(archive_read_new(), archive_free);
    // Only plain tar is enabled, without any decompression, so a compressed archive is refused as
    // well.
    archive_read_support_format_tar(reader.get());
    struct stat status {};
    // Reading goes on from the descriptor's current offset, which must be 0 for the positions to
    // match the file's size. The descriptor stays open and remains the caller's.
    if (fstat(file, &status) != 0 || archive_read_open_fd(reader.get(), file, kCopySize) != ARCHIVE_OK)
        return {.error = kDamaged};

    ArchiveContents contents;
    std::set<std::string> seen;
    archive_entry* entry = nullptr;
    int result = ARCHIVE_OK;
    // Moving to the next header skips contents that were not read. A mere warning from libarchive
    // also ends the loop, and is then refused below because it is not the end of the file.
    while ((result = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        std::string const name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        // Must come before `unpack`, which creates a file under this name in `directory`.
        if (auto error = checkEntry(entry, name); !error.empty())
            return {.error = error};
        if (!seen.insert(name).second)
            return {.error = "the archive holds " + name + " twice"};
        // Members that belong to no part count too, which bounds both the set and the work.
        if (seen.size() > kMaxMembers)
            return {.error = "the archive holds too many members"};

        // With `parts` at 0 nothing is unpacked, only listed. After a later refusal, members
        // unpacked by then are still in `directory`.
        if (partOf(name) & parts) {
            if (auto error = unpack(reader.get(), directory + '/' + name); !error.empty())
                return {.error = error};
        }
        if (partOf(name) != 0)
            contents.members.push_back(name);
    }
    // At the end this position is where the end mark should begin. If the last member ends at
    // 2048, the file must have at least 3072 bytes; one cut at 2048 would otherwise pass as
    // complete.
    if (result != ARCHIVE_EOF || archive_read_header_position(reader.get()) + kEndMarkSize > status.st_size)
        return {.error = kDamaged};
    return contents;
}

}  // namespace varnel::db
