#pragma once

#include <sqlite3.h>

namespace varnel::db {

class Database;

/// While it lives, one of a connection's open files has this object's methods. They start out as the file's own, and a
/// derived class replaces some.
class FileOverride : public sqlite3_io_methods {
public:
    enum class File { Database = SQLITE_FCNTL_FILE_POINTER, Log = SQLITE_FCNTL_JOURNAL_POINTER };

    FileOverride(FileOverride const&) = delete;
    FileOverride& operator=(FileOverride const&) = delete;

protected:
    FileOverride(Database& database, File which);
    ~FileOverride();

    /// The object whose method has been called on a file.
    template <typename Derived>
    static Derived& of(sqlite3_file* file) {
        return static_cast<Derived&>(const_cast<sqlite3_io_methods&>(*file->pMethods));
    }

    /// Calls one of the methods that the file had before this object. Another override may have them, and finds
    /// itself through `of`; so for the call it is the file's again.
    template <auto method, typename... Args>
    int own(Args... arguments) {
        file_->pMethods = ownMethods_;
        int const outcome = (ownMethods_->*method)(file_, arguments...);
        file_->pMethods = this;
        return outcome;
    }

    sqlite3_file* file_ = nullptr;
    sqlite3_io_methods const* ownMethods_ = nullptr;  ///< Null when the file is not open; then nothing is overridden.
};

}  // namespace varnel::db
