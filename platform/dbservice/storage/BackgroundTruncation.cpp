#include "platform/dbservice/storage/BackgroundTruncation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/base/Trace.h"

namespace varnel::db {
namespace {

/// A cut of this much takes the system about a millisecond.
constexpr sqlite3_int64 kStep = 1 << 20;
constexpr std::chrono::milliseconds kPause{10};
/// More than the writer adds during a cut.
constexpr sqlite3_int64 kMargin = 16 << 20;

}  // namespace

BackgroundTruncation::BackgroundTruncation(Database& writer, std::string logPath)
    : FileOverride(writer, File::Log), logPath_(std::move(logPath)) {
    if (!ownMethods_)
        return;
    worker_ = std::make_unique<Worker>();
    xWrite = [](sqlite3_file* file, void const* bytes, int size, sqlite3_int64 offset) {
        return of<BackgroundTruncation>(file).write(bytes, size, offset);
    };
    xTruncate = [](sqlite3_file* file, sqlite3_int64 size) { return of<BackgroundTruncation>(file).truncate(size); };
}

BackgroundTruncation::~BackgroundTruncation() {
    stopCutting();
}

/// A cut under way ends after its step, before the file gets its own methods back.
void BackgroundTruncation::stopCutting() {
    isStopping_ = true;
    worker_.reset();
    isStopping_ = false;
}

int BackgroundTruncation::write(void const* bytes, int size, sqlite3_int64 offset) {
    sqlite3_int64 const end = offset + size;
    for (;;) {
        std::shared_lock lock(writing_);
        sqlite3_int64 const cutting = cuttingAt_;
        if (cutting == 0 || end <= cutting) {
            sqlite3_int64 known = end_;
            while (known < end && !end_.compare_exchange_weak(known, end)) {
            }
            return own<&sqlite3_io_methods::xWrite>(bytes, size, offset);
        }
        lock.unlock();
        cuttingAt_.wait(cutting);
    }
}

/// Called on the writer's thread once all that the log still holds lies before `size`; so what is written from
/// then on marks the place where a cut may be made.
int BackgroundTruncation::truncate(sqlite3_int64 size) {
    // Emptying the log, on closing, is quick, and what follows may count on it.
    if (size == 0) {
        stopCutting();
        worker_ = std::make_unique<Worker>();
        return own<&sqlite3_io_methods::xTruncate>(size);
    }
    end_ = size;
    worker_->run([this, size] { cut(size); });
    return SQLITE_OK;
}

/// In small steps, with a pause after each: the system holds every write to the file while it cuts, also one before
/// the place of the cut. The cut stays well past what the writer has reached, so that it need not wait for one.
void BackgroundTruncation::cut(sqlite3_int64 size) {
    FileDescriptor const log(::open(logPath_.c_str(), O_WRONLY | O_CLOEXEC));
    struct stat status {};
    if (!log || fstat(log.get(), &status) != 0)
        return;
    for (sqlite3_int64 length = status.st_size;; std::this_thread::sleep_for(kPause)) {
        {
            // Waits for the writes under way; later ones that reach past the cut wait for it.
            std::unique_lock const lock(writing_);
            cuttingAt_ = std::max({size, length - kStep, end_ + kMargin});
        }
        bool const isDue = cuttingAt_ < length;
        bool const isCut = isDue && ftruncate(log.get(), cuttingAt_) == 0;
        if (isDue && !isCut)
            tdout("BackgroundTruncation: cannot shorten {}: {}", logPath_, std::strerror(errno));
        length = cuttingAt_;
        cuttingAt_ = 0;
        cuttingAt_.notify_all();
        if (!isCut || length <= size || isStopping_)
            return;
    }
}

}  // namespace varnel::db
