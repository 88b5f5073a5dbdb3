#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>

namespace varnel::db {

/// While it lives, SQLite has a file system of this object's `name()` under which the database file at `path` is a
/// region of another file, open as `file`, from `offset` to its end: a member of an archive, written in place. Every
/// other file is the default file system's.
///
/// What is written there reaches the disk a step at a time. A copy of a large database would otherwise pile up in the
/// system's cache until the system writes it out all at once, and every commit of the service would wait behind it.
///
/// The region is one connection's alone: it has no locks.
class MemberFileSystem {
public:
    /// Written a step of this size at a time, a copy keeps the system's cache of unwritten pages small, and each sync
    /// short.
    static constexpr std::int64_t kSyncStep = 1 << 20;

    MemberFileSystem(int file, std::int64_t offset, std::string const& path);
    ~MemberFileSystem();
    MemberFileSystem(MemberFileSystem const&) = delete;
    MemberFileSystem& operator=(MemberFileSystem const&) = delete;

    char const* name() const { return name_.c_str(); }

private:
    struct Region;

    static int open(sqlite3_vfs* self, char const* path, sqlite3_file* file, int flags, int* outFlags);
    /// Calls the default file system's method in place of this one's.
    template <auto method, typename... Args>
    static auto forward(sqlite3_vfs* self, Args... arguments)
        -> decltype((std::declval<sqlite3_vfs&>().*method)(self, arguments...));

    int file_;
    std::int64_t offset_;
    std::int64_t unsynced_ = 0;
    std::string path_;     ///< As SQLite names it when it opens the file.
    std::string standIn_;  ///< The empty file at `path`, when this made it.
    std::string name_;
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
};

}  // namespace varnel::db
