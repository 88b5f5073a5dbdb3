#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/dbservice/Request.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/backup/Backups.h"
#include "platform/dbservice/backup/History.h"

namespace varnel::db {

class Service;
class Store;

/// The commands of `handler::database`. Rebuild, save and load are answered at once and then run in the background,
/// one at a time. Meanwhile the status is an error; afterwards it says how the latest one ended.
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

    Status start(Result<Job> const& job);
    void finish(Job const& job, Status const& outcome);

    Service& service_;
    Backups const backups_;
    History history_;
    bool isBusy_ = false;
    std::string outcome_;
    std::atomic<bool> isStopping_ = false;
    StopTest const shouldStop_ = [this] { return isStopping_.load(); };
    /// One thread for the job, and one so that archives are listed meanwhile.
    Worker worker_{2};
};

}  // namespace varnel::db
