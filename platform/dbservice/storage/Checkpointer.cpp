#include "platform/dbservice/storage/Checkpointer.h"

#include <sqlite3.h>

#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/FileOverride.h"

namespace varnel::db {
namespace {

/// The log starts over only once all of it is copied, which a busy writer never lets happen. So the writer copies the
/// rest itself when that is no more than one part in this many.
constexpr int kPartsOfLog = 32;
constexpr int kPagesInSync = 128;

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

}  // namespace

void Checkpointer::attach(Database& writer) {
    writer_ = &writer;
    auto const hook = [](void* self, sqlite3*, char const*, int frames) {
        static_cast<Checkpointer*>(self)->afterCommit(frames);
        return SQLITE_OK;
    };
    sqlite3_wal_hook(writer.handle(), hook, this);
}

void Checkpointer::pause() {
    std::lock_guard const lock(copying_);
    isWanted_ = false;
    framesCopied_ = 0;
}

void Checkpointer::afterCommit(int frames) {
    if (isWanted_)
        return;
    int const rest = frames - framesCopied_.exchange(0);
    if (frames < framesBeforeCopying_)
        return;
    if (rest <= frames / kPartsOfLog) {
        sqlite3_wal_checkpoint(writer_->handle(), nullptr);
        return;
    }
    isWanted_ = true;
    worker_.run([this] { copy(); });
}

/// A failure loses nothing: the log keeps the changes, and a later commit asks again.
void Checkpointer::copy() {
    std::lock_guard const lock(copying_);
    Database database;
    if (isWanted_ && database.open(path_, Database::Mode::ReadWrite).ok()) {
        int isBusy = 0, frames = 0, copied = 0;
        // It writes the file and reads the log, and needs no mapping of the file: made and dropped on every pass, up to
        // hundreds of times a second in a flood, one as large as the file took the kernel up to 13 ms each time.
        database.script("PRAGMA mmap_size = 0; PRAGMA synchronous = FULL");
        SyncsInSteps const steps(database);
        database.query("PRAGMA wal_checkpoint(PASSIVE)").next(isBusy, frames, copied);
        framesCopied_ = copied;
    }
    isWanted_ = false;
}

}  // namespace varnel::db
