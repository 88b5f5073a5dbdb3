/*
 * Puts this object in place of an open file's method table, and takes it out again.
 */
#include "platform/dbservice/storage/FileOverride.h"

#include <utility>

#include "platform/dbservice/storage/Database.h"

namespace varnel::db {

FileOverride::FileOverride(Database& database, File which) : sqlite3_io_methods{} {
    sqlite3_file_control(database.handle(), "main", static_cast<int>(which), &file_);
    if (!file_ || !file_->pMethods)
        return;
    // SQLite looks the methods up through this pointer, so what a derived constructor replaces
    // later takes effect too.
    ownMethods_ = std::exchange(file_->pMethods, this);
    static_cast<sqlite3_io_methods&>(*this) = *ownMethods_;
}

FileOverride::~FileOverride() {
    if (ownMethods_ && file_->pMethods == this)
        file_->pMethods = ownMethods_;
}

}  // namespace varnel::db
