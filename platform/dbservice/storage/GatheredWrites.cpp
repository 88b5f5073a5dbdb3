#include "platform/dbservice/storage/GatheredWrites.h"

#include "platform/dbservice/storage/Database.h"

namespace varnel::db {
namespace {

/// SQLite's files take no more than its largest page in one write.
constexpr std::size_t kLargestWrite = 65536;

}  // namespace

GatheredWrites::GatheredWrites(Database& database) : sqlite3_io_methods{} {
    sqlite3_file_control(database.handle(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &file_);
    // On other devices a commit pads the log after its sync.
    if (!file_ || !file_->pMethods ||
        !(file_->pMethods->xDeviceCharacteristics(file_) & SQLITE_IOCAP_POWERSAFE_OVERWRITE))
        return;

    ownMethods_ = file_->pMethods;
    static_cast<sqlite3_io_methods&>(*this) = *ownMethods_;
    xWrite = [](sqlite3_file* file, void const* bytes, int size, sqlite3_int64 offset) {
        return of(file).write(static_cast<char const*>(bytes), size, offset);
    };
    xRead = afterFlush<&sqlite3_io_methods::xRead>;
    xSync = afterFlush<&sqlite3_io_methods::xSync>;
    xTruncate = afterFlush<&sqlite3_io_methods::xTruncate>;
    xFileSize = afterFlush<&sqlite3_io_methods::xFileSize>;
    file_->pMethods = this;
}

GatheredWrites::~GatheredWrites() {
    if (ownMethods_ && file_->pMethods == this)
        file_->pMethods = ownMethods_;
}

GatheredWrites& GatheredWrites::of(sqlite3_file* file) {
    return static_cast<GatheredWrites&>(const_cast<sqlite3_io_methods&>(*file->pMethods));
}

template <auto method, typename... Args>
int GatheredWrites::afterFlush(sqlite3_file* file, Args... arguments) {
    GatheredWrites& self = of(file);
    int const outcome = self.flush();
    return outcome == SQLITE_OK ? (self.ownMethods_->*method)(file, arguments...) : outcome;
}

int GatheredWrites::write(char const* bytes, int size, sqlite3_int64 offset) {
    auto const count = static_cast<std::size_t>(size);
    if (offset != offset_ + std::ssize(gathered_) || gathered_.size() + count > kLargestWrite) {
        if (int const outcome = flush(); outcome != SQLITE_OK)
            return outcome;
    }
    if (gathered_.empty()) {
        gathered_.reserve(kLargestWrite);
        offset_ = offset;
    }
    gathered_.append(bytes, count);
    return SQLITE_OK;
}

int GatheredWrites::flush() {
    if (gathered_.empty())
        return SQLITE_OK;
    int const outcome = ownMethods_->xWrite(file_, gathered_.data(), static_cast<int>(gathered_.size()), offset_);
    gathered_.clear();
    return outcome;
}

}  // namespace varnel::db
