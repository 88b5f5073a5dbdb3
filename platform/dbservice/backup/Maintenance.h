#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/dbservice/Request.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/backup/Backups.h"
#include "platform/dbservice/backup/History.h"

namespace varnel::db {

class Service;
class Store;

/// The commands of `handler::database`. Rebuild, save and load are answered at once and then run in the background,
/// one at a time. Meanwhile the status is an error. Each order names its job, and the status of that job says how it
/// ended or why it was refused, so that administrators who act at the same time each learn their own outcome.
class Maintenance {
public:
    /// The data directory must be locked: what an earlier run left unfinished is removed.
    explicit Maintenance(Service& service);
    ~Maintenance() { isStopping_ = true; }

private:
    struct Job {
        std::uint32_t History::*time;  ///< Noted when the job succeeds.
        std::function<Status()> work;  ///< Runs in the background.
        std::function<void()> before = [] {};
        /// Runs on the service's thread with the work's result, and returns the job's.
        std::function<Status(Status)> after = std::identity();
    };

    void onCommand(std::uint32_t command, std::function<void(Request const&)> action);
    void onJob(std::uint32_t command, Result<Job> (Maintenance::*plan)(oz::message const&));

    Answer status();
    void listMembers(Request const& request);

    Result<Job> planRebuild(oz::message const& request);
    Result<Job> planSave(oz::message const& request);
    Result<Job> planLoad(oz::message const& request);
    Status replaceDatabases(std::uint32_t parts);
    Store& store(ArchivedDatabase const& database);

    Status start(Result<Job> const& job, std::uint64_t jobId);
    void finish(Job const& job, std::uint64_t jobId, Status const& outcome);
    /// Keeps the outcome of the latest jobs; zero names none.
    void note(std::uint64_t jobId, std::string outcome);
    std::string outcomeOf(std::uint64_t jobId) const;

    Service& service_;
    Backups const backups_;
    History history_;
    bool isBusy_ = false;
    /// Whether the service stopped during the job before the first one that began since.
    bool wasInterrupted_ = false;
    std::map<std::uint64_t, std::string> outcomes_;
    std::deque<std::uint64_t> noted_;  ///< The jobs of `outcomes_`, the oldest first.
    std::atomic<bool> isStopping_ = false;
    StopTest const shouldStop_ = [this] { return isStopping_.load(); };
    /// One thread for the job, and one so that archives are listed meanwhile.
    Worker worker_{2};
};

}  // namespace varnel::db
