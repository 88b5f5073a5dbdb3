#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dbservice/Request.h"
#include "platform/dbservice/ServiceOptions.h"
#include "platform/dbservice/Worker.h"
#include "platform/dbservice/accounting/Accounts.h"
#include "platform/dbservice/rights/Identifier.h"
#include "platform/dbservice/storage/Readers.h"
#include "platform/dbservice/storage/SortedSessions.h"
#include "platform/dbservice/storage/Store.h"

namespace varnel::db {

struct RecordType;

/// Seconds since 1970.
using Clock = std::function<std::uint32_t()>;

/// What the parts of the database service share: the stores, the catalog, the clock and the table of commands.
///
/// All of it belongs to one thread, which also answers RADIUS and so must never wait for long. Slow work goes to a
/// `Worker` or to the `readers`, and comes back through `post`, the one member that any thread may call.
class Service {
public:
    using Command = std::function<void(Request const&)>;

    /// `post` queues a task for the service's thread, from any thread.
    Service(ServiceOptions options, Clock clock, std::function<void(Task)> post);

    /// Opens the databases; a new one gets its first customer.
    Status open();

    ServiceOptions const& options() const { return options_; }
    Time now() const { return clock_(); }
    void post(Task task) const { post_(std::move(task)); }

    // Requests.

    /// A command is called once the caller is known. It checks the caller's rights itself, and replies now or later.
    void on(std::uint32_t handler, std::uint32_t command, Command action);
    Result<Caller> identify(oz::message const& request);
    /// Identifies the caller and runs the command; `request.caller` need not be set.
    void dispatch(Request request);
    /// Does `work` in a transaction of the store, and replies with its answer once that is on disk. Work that fails is
    /// undone.
    void transact(Store& store, Request const& request, std::function<Answer()> const& work);

    // Time.

    /// Has a task run about once a second, and before any request that finds the clock moved on.
    void onTick(Task task) { tickTasks_.push_back(std::move(task)); }
    void tick();
    /// Has the tasks run again soon, and before the next request.
    void requestTick();

    // Storage.

    Store& mainStore() { return main_; }
    Store& logStore() { return log_; }
    Store& storeOf(RecordType const& type);
    /// The connection of the main store.
    Database& database() { return main_.database(); }
    Readers& readers() { return readers_; }
    SortedSessions& sortedSessions() { return sorted_; }
    /// Commits all work now; otherwise that happens when the thread has nothing else to do. The main store's work is on
    /// disk when it returns, the log's a little later, in the background; `Store::whenDurable` tells when.
    void commit();

    /// Puts the database file `path`, which is checked, synced and on the same file system, in the place of a store's
    /// in one step. On failure the old one stays in use.
    Status replace(Store& store, std::string const& path);

    /// Inside a transaction, where a failure to read it fails the work.
    std::shared_ptr<Catalog const> const& catalog();
    /// Outside of one.
    Result<std::shared_ptr<Catalog const>> checkedCatalog();
    /// To be called after a change to customers, routers, profiles, their parts or limitations.
    void invalidateCatalog() { isCatalogStale_ = true; }

    Accounts& accounts() { return accounts_; }

private:
    void scheduleCommit();

    ServiceOptions options_;
    Clock clock_;
    std::function<void(Task)> post_;

    std::map<std::pair<std::uint32_t, std::uint32_t>, Command> commands_;
    Identifier identifier_;
    std::vector<Task> tickTasks_;
    Time lastTick_ = 0;

    Store main_;
    Store log_;
    SortedSessions sorted_{options_.dataDir};
    bool isCommitScheduled_ = false;
    std::shared_ptr<Catalog const> catalog_ = std::make_shared<Catalog>();
    bool isCatalogStale_ = true;
    Accounts accounts_{*this};
    Readers readers_;
};

}  // namespace varnel::db
