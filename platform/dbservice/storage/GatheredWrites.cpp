#include "platform/dbservice/storage/GatheredWrites.h"

#include <utility>

#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/DurableFiles.h"

namespace varnel::db {
namespace {

/// SQLite's files take no more than its largest page in one write.
constexpr std::size_t kLargestWrite = 65536;
/// The log begins with a header of its own, and then each frame with one of its own, which for the last frame of a
/// commit holds the database's size in pages at bytes 4 to 7, and zero for the others.
constexpr sqlite3_int64 kLogHeaderSize = 32;
constexpr sqlite3_int64 kFrameHeaderSize = 24;

}  // namespace

GatheredWrites::GatheredWrites(Database& database, int pageSize)
    : FileOverride(database, File::Log), frameSize_(kFrameHeaderSize + pageSize) {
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
    return outcome == SQLITE_OK ? self.own<method>(arguments...) : outcome;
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
    // Once SQLite has written a commit's last frame, others may read all of its frames from the file.
    bool const beginsFrame = offset >= kLogHeaderSize && (offset - kLogHeaderSize) % frameSize_ == 0;
    if (beginsFrame && size >= 8 && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0)
        commitEnd_ = offset + frameSize_;
    if (commitEnd_ == 0 || offset_ + std::ssize(gathered_) < commitEnd_)
        return SQLITE_OK;
    commitEnd_ = 0;
    return flush();
}

int GatheredWrites::flush() {
    if (gathered_.empty())
        return SQLITE_OK;
    int const outcome = own<&sqlite3_io_methods::xWrite>(gathered_.data(), static_cast<int>(gathered_.size()), offset_);
    gathered_.clear();
    return outcome;
}

Status commitGathered(Database& database, int pageSize) {
    int leftOver = SQLITE_OK;
    {
        GatheredWrites gathering(database, pageSize);
        database.run("COMMIT");
        leftOver = gathering.finish();
    }
    if (database.hasFailed())
        return database.takeFailure();
    if (leftOver != SQLITE_OK)
        return fileFailure("cannot write the write-ahead log");
    return {};
}

}  // namespace varnel::db
