#include "platform/dbservice/storage/Checkpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/dbservice/storage/FileOverride.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

/// The log starts over only once all of it is copied, which a busy writer never lets happen. So the writer copies the
/// rest itself when that is no more than one part in this many.
constexpr int kPartsOfLog = 32;
constexpr int kPagesInSync = 128;
/// Where SQLite's header keeps the versions of the file format: 2 for a database with a write-ahead log, 1 without.
constexpr std::int64_t kFormatVersions = 18;
constexpr char kWithoutLog = 1;

/// Syncs the database file every few pages. One sync of them all would fill the disk's queue, and a commit would wait
/// behind it.
class SyncsInSteps : public FileOverride {
public:
    explicit SyncsInSteps(Database& database) : FileOverride(database, File::Database) { xWrite = write; }

private:
    static int write(sqlite3_file* file, void const* bytes, int size, sqlite3_int64 offset) {
        auto& self = of<SyncsInSteps>(file);
        int const outcome = self.own<&sqlite3_io_methods::xWrite>(bytes, size, offset);
        bool const endsStep = outcome == SQLITE_OK && ++self.pages_ % kPagesInSync == 0;
        return endsStep ? self.own<&sqlite3_io_methods::xSync>(SQLITE_SYNC_NORMAL | SQLITE_SYNC_DATAONLY) : outcome;
    }

    int pages_ = 0;
};

/// The lock that every checkpoint of the file at `path` takes.
std::shared_ptr<std::mutex> copyingOf(std::string const& path) {
    static std::mutex registry;
    static std::map<std::string, std::weak_ptr<std::mutex>, std::less<>> locks;
    std::error_code failure;
    std::filesystem::path const full = std::filesystem::weakly_canonical(path, failure);
    std::string const key = failure ? path : full.string();

    std::lock_guard const lock(registry);
    std::erase_if(locks, [](auto const& entry) { return entry.second.expired(); });
    std::weak_ptr<std::mutex>& known = locks[key];
    std::shared_ptr<std::mutex> shared = known.lock();
    if (!shared)
        known = shared = std::make_shared<std::mutex>();
    return shared;
}

/// Copies what no reader still needs of the log, through a connection of its own. Returns the frames copied.
Result<int> checkpoint(Database& database, std::string const& path) {
    if (Status failure = database.open(path, Database::Mode::ReadWrite); !failure.ok())
        return failure;
    int isBusy = 0, frames = 0, copied = 0;
    database.script("PRAGMA synchronous = FULL");
    {
        SyncsInSteps const steps(database);
        database.query("PRAGMA wal_checkpoint(PASSIVE)").next(isBusy, frames, copied);
    }
    if (database.hasFailed())
        return database.takeFailure();
    if (isBusy)
        return Status{error::busy, "another program is copying the log into the database"};
    return copied;
}

}  // namespace

Checkpointer::Checkpointer(std::string path, int framesBeforeCopying)
    : path_(std::move(path)), framesBeforeCopying_(framesBeforeCopying), copying_(copyingOf(path_)) {}

void Checkpointer::attach(Database& writer) {
    writer_ = &writer;
    auto const hook = [](void* self, sqlite3*, char const*, int frames) {
        static_cast<Checkpointer*>(self)->afterCommit(frames);
        return SQLITE_OK;
    };
    sqlite3_wal_hook(writer.handle(), hook, this);
}

std::unique_lock<std::mutex> Checkpointer::pause() {
    std::unique_lock lock(*copying_);
    isWanted_ = false;
    framesCopied_ = 0;
    return lock;
}

void Checkpointer::afterCommit(int frames) {
    if (isWanted_)
        return;
    int const rest = frames - framesCopied_.exchange(0);
    if (frames < framesBeforeCopying_)
        return;
    if (rest <= frames / kPartsOfLog) {
        // The writer does not wait for a copy of the file, nor for another checkpointer's copy.
        if (std::unique_lock const lock(*copying_, std::try_to_lock); lock.owns_lock())
            sqlite3_wal_checkpoint(writer_->handle(), nullptr);
        return;
    }
    isWanted_ = true;
    worker_.run([this] { copy(); });
}

/// A failure loses nothing: the log keeps the changes, and a later commit asks again.
void Checkpointer::copy() {
    std::lock_guard const lock(*copying_);
    if (isWanted_) {
        Database database;
        Result<int> const copied = checkpoint(database, path_);
        framesCopied_ = copied.ok() ? *copied : 0;
    }
    isWanted_ = false;
}

Result<std::unique_ptr<FrozenDatabaseFile>> FrozenDatabaseFile::take(std::string const& path) {
    std::unique_ptr<FrozenDatabaseFile> frozen(new FrozenDatabaseFile);
    frozen->copying_ = copyingOf(path);
    frozen->hold_ = std::unique_lock(*frozen->copying_);
    // Whatever a reader kept in the log is a later state; the file holds the last one copied in whole.
    if (Result<int> const copied = checkpoint(frozen->database_, path); !copied.ok())
        return copied.status();

    sqlite3_file_control(frozen->database_.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &frozen->file_);
    sqlite3_int64 size = 0;
    if (!frozen->file_ || !frozen->file_->pMethods || frozen->file_->pMethods->xFileSize(frozen->file_, &size) != 0)
        return Status{error::failed, "cannot find the size of " + path};
    frozen->size_ = size;
    return frozen;
}

bool FrozenDatabaseFile::read(std::span<char> bytes, std::int64_t offset) {
    if (offset < 0 || offset + static_cast<std::int64_t>(bytes.size()) > size_ ||
        file_->pMethods->xRead(file_, bytes.data(), static_cast<int>(bytes.size()), offset) != SQLITE_OK)
        return false;
    for (std::int64_t at = kFormatVersions; at < kFormatVersions + 2; ++at) {
        if (at >= offset && at < offset + static_cast<std::int64_t>(bytes.size()))
            bytes[at - offset] = kWithoutLog;
    }
    return true;
}

}  // namespace varnel::db
