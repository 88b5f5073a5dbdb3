#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/storage/Database.h"

namespace varnel::db {

/// A copy of the closed sessions in a file of its own, with an index for each column that their pages are sorted by,
/// kept on a thread and a connection of its own. So a close costs accounting one entry in one index of the main file,
/// in place of one in each of those.
///
/// The main file numbers each change of a closed session, its removal included, in `closed_change`, in the order of
/// their transactions. The copy has taken every change up to a number (`progress.upto`), and none after it. A reader
/// that looks at the copy first and at the main file after sees in the main file all that the copy has taken; it
/// reads the sessions changed after that number from the main file, and the others from the copy.
///
/// The copy is made again when it is missing, of another layout, ahead of the main file (which has then been replaced
/// or has lost its last transactions), or was not closed cleanly: its commits are not synced, so it may be torn. Until
/// it has taken the sessions, readers find them in the main file.
class SortedSessions {
public:
    static constexpr char const* kFileName = "sorted.db";
    /// What readers attach the copy as.
    static constexpr char const* kName = "sorted";

    explicit SortedSessions(std::string const& dataDir);
    ~SortedSessions() { stop(); }
    SortedSessions(SortedSessions const&) = delete;
    SortedSessions& operator=(SortedSessions const&) = delete;

    std::string const& path() const { return path_; }

    /// Opens the copy of the main file at `mainPath`, or makes it anew, and starts following the main file.
    Status start(std::string const& mainPath, bool isAfresh = false);
    /// Returns once the thread has ended and the file is closed.
    void stop();
    /// The main file has committed: there may be more to take.
    void nudge();
    /// Returns once the copy has taken all that the main file had committed when this was called, or has failed. With
    /// `isMemoryFreed`, its connection then gives up the pages that it holds.
    Status catchUp(bool isMemoryFreed = false);

private:
    Status open(bool isAfresh);
    void follow();
    /// Takes the next changes, in one transaction of its own. Returns whether more are waiting.
    Result<bool> takeChanges();
    /// Whether the copy is being made anew.
    bool isFilling();
    /// A round of making the copy anew.
    void fill();

    std::string path_;
    std::string mainPath_;
    Database database_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    /// Asked by the copy's connection too, between steps of a statement.
    std::atomic<bool> isStopping_ = false;
    bool isNudged_ = false;
    bool isIdle_ = false;  ///< Waiting for a nudge.
    bool isMemoryToFree_ = false;
    /// For `catchUp`: rounds completed, whether one is under way, and how the last one ended.
    std::uint64_t rounds_ = 0;
    bool isInRound_ = false;
    bool isCaughtUp_ = false;
    Status lastFailure_;
    std::condition_variable roundDone_;
};

}  // namespace varnel::db
