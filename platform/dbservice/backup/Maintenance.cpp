/*
 * Answers the maintenance commands and runs at most one rebuild, save or load at a time. A plan
 * method checks the order and returns a `Job`; `start` prepares it and hands its work to the
 * worker, and `finish` records the result back on the service's thread. `isBusy_`, `history_` and
 * the noted outcomes are plain members, so background code gets copies or posts back to the
 * service instead of touching them. `isBusy_` stays set until the cleanup after the job is done as
 * well.
 */
#include "platform/dbservice/backup/Maintenance.h"

#include <algorithm>

#include "platform/base/Trace.h"
#include "platform/dbservice/Service.h"

namespace varnel::db {
namespace {

constexpr std::uint32_t kAnyDatabase = backup::mainDatabase | backup::logDatabase;
constexpr std::uint32_t kAnyPart = kAnyDatabase | backup::languages;
constexpr std::int64_t kBytesPerKiB = 1024;
/// Each browser asks for its outcome within seconds, so these are plenty.
constexpr std::size_t kNotedJobs = 64;

Status busy() {
    return {error::busy, "the database is being rebuilt, saved or loaded; wait until that has finished"};
}

Status noPart() {
    return {error::invalidRequest, "choose at least one part: the main database, the log database or the languages"};
}

}  // namespace

// The work directory exists from the start of a job until its cleanup, so finding one here means
// that an earlier run was cut off in between.
Maintenance::Maintenance(Service& service)
    : service_(service), backups_(service.options().dataDir), history_(History::read(service.options().dataDir)) {
    // A browser may still be waiting for that job, and must not be told that it went well.
    wasInterrupted_ = backups_.endWork();

    onCommand(command::status, [this](Request const& request) {
        Answer answer = status();
        // While a job runs the status is an error and carries no outcome, so the browser has to
        // ask again later.
        if (answer.ok() && request.body.has(key::database::job))
            answer->insert(key::database::outcome, outcomeOf(request.body.get(key::database::job)));
        request.reply(std::move(answer));
    });
    onCommand(command::listMembers, [this](Request const& request) { listMembers(request); });
    onJob(command::rebuild, &Maintenance::planRebuild);
    onJob(command::saveAll, &Maintenance::planSave);
    onJob(command::loadAll, &Maintenance::planLoad);
}

// Registers a command behind the check of the caller's backup right, so that no action has to
// repeat it.
void Maintenance::onCommand(std::uint32_t command, std::function<void(Request const&)> action) {
    service_.on(handler::database, command, [action = std::move(action)](Request const& request) {
        if (Status refusal = request.caller.requireBackupFlag(); !refusal.ok())
            return request.reply(std::move(refusal));
        action(request);
    });
}

void Maintenance::onJob(std::uint32_t command, Result<Job> (Maintenance::*plan)(oz::message const&)) {
    onCommand(command, [this, plan](Request const& request) {
        std::uint64_t const jobId = request.body.get(key::database::job);
        // The plan is not even called while another job runs. Success here means only that the job
        // has begun; its end is learned from a later status.
        Status const started = isBusy_ ? busy() : start((this->*plan)(request.body), jobId);
        // The sender waits only briefly, so the status of its job repeats a refusal.
        if (!started.ok())
            note(jobId, started.text);
        request.reply(toAnswer(started));
    });
}

Answer Maintenance::status() {
    if (isBusy_)
        return busy();

    std::int64_t size = 0, unused = 0;
    for (ArchivedDatabase const& part : kArchivedDatabases) {
        Database& database = store(part).database();
        std::int64_t const pageSize = database.number("PRAGMA page_size");
        size += pageSize * database.number("PRAGMA page_count");
        unused += pageSize * database.number("PRAGMA freelist_count");
        if (database.hasFailed())
            return database.takeFailure();
    }
    // Both databases are added up. With pages of 4096 bytes, 1000 in all and 250 of them free,
    // this gives 4000 KiB and 75 percent in use. The lower bound of 1 avoids a division by zero.
    return oz::message()
        .insert(key::database::sizeKiB, size / kBytesPerKiB)
        .insert(key::database::percentInUse, 100 * (size - unused) / std::max<std::int64_t>(size, 1))
        .insert(key::database::lastRebuild, history_.rebuild)
        .insert(key::database::lastBackup, history_.backup)
        .insert(key::database::lastRestore, history_.restore);
}

void Maintenance::note(std::uint64_t jobId, std::string outcome) {
    if (jobId == 0)
        return;
    // An id enters the queue once, so queue and map hold the same jobs. Noting a job again
    // replaces its text but not its age.
    if (!outcomes_.contains(jobId))
        noted_.push_back(jobId);
    outcomes_[jobId] = std::move(outcome);
    // One call adds at most one entry, so dropping one is enough: the 65th job pushes out the
    // first.
    if (noted_.size() > kNotedJobs) {
        outcomes_.erase(noted_.front());
        noted_.pop_front();
    }
}

std::string Maintenance::outcomeOf(std::uint64_t jobId) const {
    if (auto const noted = outcomes_.find(jobId); noted != outcomes_.end())
        return noted->second;
    // Outcomes are held in memory only, so after a restart an unknown job is taken for the
    // interrupted one, until the next job starts.
    if (wasInterrupted_)
        return "the service stopped before the last rebuild, save or load had finished";
    return "the database service has no record of this job; it may never have arrived";
}

void Maintenance::listMembers(Request const& request) {
    worker_.run([this, name = request.body.get(key::database::archive), reply = request.reply] {
        // The capture is evaluated on the worker, so the archive is read there and only the reply
        // runs on the service's thread.
        service_.post([reply, members = backups_.list(name)] {
            reply(members.ok() ? Answer(oz::message().insert(key::database::members, *members)) : members.status());
        });
    });
}

// `compact` needs a database that nobody writes to, so both stores are frozen before the work and
// thawed after it, whether it succeeded or not. The paths are fetched now because the worker must
// not touch the stores.
Result<Maintenance::Job> Maintenance::planRebuild(oz::message const&) {
    auto const freeze = [this](bool isFrozen) {
        for (ArchivedDatabase const& part : kArchivedDatabases)
            store(part).setFrozen(isFrozen);
    };
    auto const compactBoth = [this, main = service_.mainStore().path(), log = service_.logStore().path()] {
        Status const status = compact(main, shouldStop_);
        return status.ok() ? compact(log, shouldStop_) : status;
    };
    auto const thaw = [freeze](Status outcome) {
        freeze(false);
        return outcome;
    };
    return Job{.time = &History::rebuild, .work = compactBoth, .before = [freeze] { freeze(true); }, .after = thaw};
}

// Refuses what can be seen at once, before a job exists. `save` checks again, since files may
// change meanwhile. Capturing by value copies the name itself, so the job does not depend on the
// request.
Result<Maintenance::Job> Maintenance::planSave(oz::message const& request) {
    std::string const& name = request.get(key::database::archive);
    std::uint32_t const parts = request.get(key::database::parts);
    // `replaceLanguages` is not among these parts, so that flag alone is refused.
    if (!(parts & kAnyPart))
        return noPart();
    if (Status refusal = backups_.checkNewName(name); !refusal.ok())
        return refusal;
    if (!(parts & kAnyDatabase) && !backups_.hasLanguages())
        return Status{error::invalidRequest, std::string(kNoLanguages)};
    return Job{.time = &History::backup, .work = [=, this] { return backups_.save(name, parts, shouldStop_); }};
}

Result<Maintenance::Job> Maintenance::planLoad(oz::message const& request) {
    std::string const& name = request.get(key::database::archive);
    std::uint32_t const parts = request.get(key::database::parts);
    if (!(parts & kAnyPart))
        return noPart();
    // Only a test that the archive can be opened; the descriptor closes at once, and `unpack`
    // opens the file anew.
    if (auto const file = backups_.open(name); !file.ok())
        return file.status();

    auto const unpack = [=, this] {
        auto const members = backups_.unpack(name, parts, shouldStop_);
        return members.ok() ? backups_.installLanguages(*members, parts) : members.status();
    };
    // Languages are installed in the background, but the databases are exchanged on the service's
    // thread, and only if everything before went well.
    auto const replace = [=, this](Status unpacked) { return unpacked.ok() ? replaceDatabases(parts) : unpacked; };
    return Job{.time = &History::restore, .work = unpack, .after = replace};
}

Status Maintenance::replaceDatabases(std::uint32_t parts) {
    service_.commit();
    for (ArchivedDatabase const& database : kArchivedDatabases) {
        if (!(parts & database.part))
            continue;
        std::string const path = backups_.workPath(database.member);
        // Ids are raised just before the exchange. If a live table has reached id 120 and the
        // archive's 80, the loaded one goes on with 121.
        Status status = continueIds(path, store(database).database());
        if (status.ok())
            status = service_.replace(store(database), path);
        // The databases are exchanged in turn, so a failure at the second leaves the first already
        // replaced.
        if (!status.ok())
            return {status.code, std::string(database.member) + ": " + status.text};
    }
    return {};
}

Store& Maintenance::store(ArchivedDatabase const& database) {
    return database.part == backup::mainDatabase ? service_.mainStore() : service_.logStore();
}

Status Maintenance::start(Result<Job> const& job, std::uint64_t jobId) {
    // Nothing is marked as busy until the work directory exists, so a refused order leaves no
    // state behind.
    Status status = job.ok() ? backups_.beginWork() : job.status();
    if (!status.ok())
        return status;

    isBusy_ = true;
    wasInterrupted_ = false;
    job->before();
    worker_.run([this, job = *job, jobId] {
        // `job.work()` runs on the worker while the capture is made; `after` and `finish` run
        // later, on the service's thread.
        service_.post([this, job, jobId, outcome = job.work()] { finish(job, jobId, job.after(outcome)); });
    });
    return {};
}

void Maintenance::finish(Job const& job, std::uint64_t jobId, Status const& outcome) {
    tdout("Maintenance::finish() {}", outcome.ok() ? "done" : outcome.text);
    // The outcome is noted before `isBusy_` is cleared, so the first status that succeeds can
    // already report it.
    note(jobId, outcome.text);
    if (outcome.ok())
        history_.*job.time = service_.now();

    // Removing large files takes time as well.
    worker_.run([this, history = history_, dataDir = service_.options().dataDir] {
        // This must be over before another job may start, or it would delete the new job's work
        // directory.
        backups_.endWork();
        if (Status const failure = history.write(dataDir); !failure.ok())
            tdout("Maintenance::finish() {}", failure.text);
        service_.post([this] { isBusy_ = false; });
    });
}

}  // namespace varnel::db
