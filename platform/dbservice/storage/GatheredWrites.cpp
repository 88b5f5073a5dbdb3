#include "platform/dbservice/storage/GatheredWrites.h"

namespace varnel::db {
namespace {

/// SQLite's files take no more than its largest page in one write.
constexpr std::size_t kLargestWrite = 65536;

}  // namespace

GatheredWrites::GatheredWrites(Database& database) : FileOverride(database, File::Log) {
    // On other devices a commit pads the log after its sync.
    if (!ownMethods_ || !(xDeviceCharacteristics(file_) & SQLITE_IOCAP_POWERSAFE_OVERWRITE))
        return;

    xWrite = [](sqlite3_file* file, void const* bytes, int size, sqlite3_int64 offset) {
        return of<GatheredWrites>(file).write(static_cast<char const*>(bytes), size, offset);
    };
    xRead = afterFlush<&sqlite3_io_methods::xRead>;
    xSync = afterFlush<&sqlite3_io_methods::xSync>;
    xTruncate = afterFlush<&sqlite3_io_methods::xTruncate>;
    xFileSize = afterFlush<&sqlite3_io_methods::xFileSize>;
}

template <auto method, typename... Args>
int GatheredWrites::afterFlush(sqlite3_file* file, Args... arguments) {
    auto& self = of<GatheredWrites>(file);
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
