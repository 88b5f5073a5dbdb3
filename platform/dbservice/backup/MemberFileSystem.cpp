/*
 * Lets SQLite write a database straight into a stretch of another open file, which begins at a
 * given offset and runs to the end of that file. The constructor registers a copy of the default
 * file system under a name of its own. `open` recognises the one database by its path and attaches
 * `Region`, whose methods add the offset to each position; journals and other files go to the
 * default file system. The object must outlive every connection that uses its name, because SQLite
 * keeps pointers into it.
 */
#include "platform/dbservice/backup/MemberFileSystem.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/storage/DurableFiles.h"

namespace varnel::db {
namespace {

constexpr int kSectorSize = 4096;

// SQLite finds a file system by its name, so each instance needs a different one, even when
// several exist at once.
std::atomic<unsigned> nextNumber{0};

}  // namespace

/// The database file, as the methods of an open file.
struct MemberFileSystem::Region {
    // Must stay the first member: SQLite passes a pointer to it, which `ownerOf` casts back to the
    // whole region.
    sqlite3_file file;
    MemberFileSystem* owner;

    static sqlite3_io_methods const kMethods;

    static MemberFileSystem& ownerOf(sqlite3_file* file) { return *reinterpret_cast<Region*>(file)->owner; }

    // The descriptor was handed in from outside and stays open for whoever owns it.
    static int close(sqlite3_file*) { return SQLITE_OK; }

    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 at) {
        MemberFileSystem const& owner = ownerOf(file);
        auto* const bytes = static_cast<char*>(buffer);
        for (int done = 0; done < amount;) {
            // With an offset of 1536, a read at 4096 starts at byte 5632 of the file. pread may
            // return less than asked, hence the loop.
            ssize_t const count = pread(owner.file_, bytes + done, amount - done, owner.offset_ + at + done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return SQLITE_IOERR_READ;
            if (count == 0) {
                // SQLite requires the missing rest of a short read to be zeroed, and may treat the
                // database as corrupt otherwise.
                std::memset(bytes + done, 0, amount - done);
                return SQLITE_IOERR_SHORT_READ;
            }
            done += static_cast<int>(count);
        }
        return SQLITE_OK;
    }

    static int write(sqlite3_file* file, void const* buffer, int amount, sqlite3_int64 at) {
        MemberFileSystem& owner = ownerOf(file);
        std::string_view const bytes(static_cast<char const*>(buffer), static_cast<std::size_t>(amount));
        if (writeAt(owner.file_, bytes, owner.offset_ + at) != 0)
            return SQLITE_IOERR_WRITE;
        owner.unsynced_ += amount;
        // Flushing whenever `kSyncStep` bytes have gathered spreads the disk work over the copy.
        // `snapshot` turns SQLite's own syncs off, so a write may report a sync error here.
        return owner.unsynced_ < kSyncStep ? SQLITE_OK : sync(file, 0);
    }

    // Cuts the whole file after the region, so nothing may be stored behind the database while it
    // is open. A size of 0 keeps what lies before the offset.
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        MemberFileSystem const& owner = ownerOf(file);
        return ftruncate(owner.file_, owner.offset_ + size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
    }

    static int sync(sqlite3_file* file, int) {
        MemberFileSystem& owner = ownerOf(file);
        owner.unsynced_ = 0;
        return fdatasync(owner.file_) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
    }

    static int size(sqlite3_file* file, sqlite3_int64* size) {
        MemberFileSystem const& owner = ownerOf(file);
        struct stat status {};
        if (fstat(owner.file_, &status) != 0)
            return SQLITE_IOERR_FSTAT;
        *size = std::max<sqlite3_int64>(status.st_size - owner.offset_, 0);
        return SQLITE_OK;
    }

    // Serves for unlocking too. Nothing is really locked, so a region must have a single
    // connection.
    static int lock(sqlite3_file*, int) { return SQLITE_OK; }

    static int checkReservedLock(sqlite3_file*, int* isReserved) {
        *isReserved = 0;
        return SQLITE_OK;
    }

    static int control(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
    static int sectorSize(sqlite3_file*) { return kSectorSize; }
    static int characteristics(sqlite3_file*) { return 0; }
};

// Version 1 has no methods for shared memory or memory mapping, so SQLite does not look for them.
sqlite3_io_methods const MemberFileSystem::Region::kMethods{
    .iVersion = 1,
    .xClose = close,
    .xRead = read,
    .xWrite = write,
    .xTruncate = truncate,
    .xSync = sync,
    .xFileSize = size,
    .xLock = lock,
    .xUnlock = lock,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = control,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = characteristics,
};

MemberFileSystem::MemberFileSystem(int file, std::int64_t offset, std::string const& path)
    : file_(file), offset_(offset), name_(fmt::format("member-{}", nextNumber++)), base_(sqlite3_vfs_find(nullptr)) {
    // SQLite gives a journal the mode of its database, and needs a file there to learn it; without one, the journal
    // cannot be opened, and the copy fails.
    if (FileDescriptor const standIn(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)); standIn)
        standIn_ = path;
    // It names a file by its full path when it opens it.
    std::vector<char> full(static_cast<std::size_t>(base_->mxPathname) + 1);
    // On failure `path_` stays empty, and `open` then hands every file to the default file system.
    if (base_->xFullPathname(base_, path.c_str(), static_cast<int>(full.size()), full.data()) == SQLITE_OK)
        path_ = full.data();

    vfs_ = *base_;
    // Version 3 adds methods for system calls, which are not forwarded here.
    vfs_.iVersion = std::min(vfs_.iVersion, 2);
    // SQLite allocates this much for each open file, and either a `Region` or a file of the
    // default system has to fit.
    vfs_.szOsFile = std::max(base_->szOsFile, static_cast<int>(sizeof(Region)));
    vfs_.pNext = nullptr;
    vfs_.zName = name_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = open;
    // The copied pointers cannot stay: they would receive this structure, whose `pAppData` is no
    // longer the one that the default file system expects.
    vfs_.xDelete = forward<&sqlite3_vfs::xDelete>;
    vfs_.xAccess = forward<&sqlite3_vfs::xAccess>;
    vfs_.xFullPathname = forward<&sqlite3_vfs::xFullPathname>;
    vfs_.xDlOpen = forward<&sqlite3_vfs::xDlOpen>;
    vfs_.xDlError = forward<&sqlite3_vfs::xDlError>;
    vfs_.xDlSym = forward<&sqlite3_vfs::xDlSym>;
    vfs_.xDlClose = forward<&sqlite3_vfs::xDlClose>;
    vfs_.xRandomness = forward<&sqlite3_vfs::xRandomness>;
    vfs_.xSleep = forward<&sqlite3_vfs::xSleep>;
    vfs_.xCurrentTime = forward<&sqlite3_vfs::xCurrentTime>;
    vfs_.xGetLastError = forward<&sqlite3_vfs::xGetLastError>;
    vfs_.xCurrentTimeInt64 = forward<&sqlite3_vfs::xCurrentTimeInt64>;
    // The 0 keeps the default file system the default, so this one is used only by name.
    sqlite3_vfs_register(&vfs_, 0);
}

MemberFileSystem::~MemberFileSystem() {
    sqlite3_vfs_unregister(&vfs_);
    // Set only if the constructor itself created the file, so one that was there before is not
    // deleted.
    if (!standIn_.empty())
        unlink(standIn_.c_str());
}

// The method is a template argument, so each one becomes a plain function with the signature that
// SQLite calls.
template <auto method, typename... Args>
auto MemberFileSystem::forward(sqlite3_vfs* self, Args... arguments)
    -> decltype((std::declval<sqlite3_vfs&>().*method)(self, arguments...)) {
    sqlite3_vfs* const base = static_cast<MemberFileSystem*>(self->pAppData)->base_;
    return (base->*method)(base, arguments...);
}

int MemberFileSystem::open(sqlite3_vfs* self, char const* path, sqlite3_file* file, int flags, int* outFlags) {
    auto& owner = *static_cast<MemberFileSystem*>(self->pAppData);
    // Temporary files may come without a path. The database that is being copied is a main
    // database as well, so the path has to decide.
    if (!path || !(flags & SQLITE_OPEN_MAIN_DB) || owner.path_.empty() || owner.path_ != path)
        return owner.base_->xOpen(owner.base_, path, file, flags, outFlags);

    *reinterpret_cast<Region*>(file) = {.file = {.pMethods = &Region::kMethods}, .owner = &owner};
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

}  // namespace varnel::db
