/*
 * Runs requests against two stores, the main database and the log. A request enters through
 * `dispatch`, which finds its command, identifies the caller and calls the command; one that
 * writes can use `transact`, which holds the reply back until the store reports the work durable.
 * The stores' callbacks feed two pieces of shared state: a flag that gathers many changes into one
 * commit, and a stale mark that has the catalog read again at its next use.
 */
#include "platform/dbservice/Service.h"

#include "platform/dbservice/records/RecordType.h"
#include "platform/dbservice/rights/Passwords.h"
#include "platform/dbservice/storage/DurableFiles.h"
#include "platform/message/RecordKeys.h"
#include "platform/message/RecordValues.h"

namespace varnel::db {
namespace {

constexpr std::uint32_t kFirstCustomerId = 1;

void addFirstCustomer(Database& database, std::string const& password) {
    oz::message admin;
    admin.insert(key::owner, kFirstCustomerId)
        .insert(key::customer::login, "admin")
        .insert(key::customer::password, hashPassword(password).value())
        .insert(key::customer::level, level::owner)
        .insert(key::customer::objectAccess, kAllOwnRights)
        .insert(key::customer::backupAllowed, true);
    recordType(handler::customers).insert(database, admin);
    // A password of its own is no sign that the system has been set up.
    if (!password.empty()) {
        oz::message pending;
        pending.insert(key::owner, kFirstCustomerId)
            .insert(key::nameValue::name, std::string(setting::setupPending))
            .insert(key::nameValue::value, "1");
        recordType(handler::settings).insert(database, pending);
    }
}

}  // namespace

// Only the main store invalidates the catalog, which is read from that store alone. In the lambdas
// `this->post` is the method; a bare `post` would name the constructor's parameter.
Service::Service(ServiceOptions options, Clock clock, std::function<void(Task)> post)
    : options_(std::move(options)),
      clock_(std::move(clock)),
      post_(std::move(post)),
      main_(kMainSchema, options_.dataDir,
            {[this] { scheduleCommit(); }, [this] { invalidateCatalog(); },
             [this](Task task) { this->post(std::move(task)); }}),
      log_(kLogSchema, options_.dataDir,
           {[this] { scheduleCommit(); }, [] {}, [this](Task task) { this->post(std::move(task)); }}) {}

// The order matters: the sorted copy starts from the main file, and the readers attach to both
// files. The first failure skips every later step.
Status Service::open() {
    Status status = main_.open([this](Database& database) { addFirstCustomer(database, options_.initialPassword); });
    if (status.ok())
        status = sorted_.start(main_.path());
    if (status.ok())
        readers_.attach(main_.path(), SortedSessions::kName, sorted_.path());
    return status.ok() ? log_.open() : status;
}

// A second registration for the same pair replaces the first.
void Service::on(std::uint32_t handler, std::uint32_t command, Command action) {
    commands_[{handler, command}] = std::move(action);
}

Result<Caller> Service::identify(oz::message const& request) {
    auto const current = checkedCatalog();
    return current.ok() ? identifier_.identify(request, *current, database()) : current.status();
}

void Service::dispatch(Request request) {
    auto const& destination = request.body.get(key::destination);
    // Anything but two numbers that begin with this service's own becomes handler 0, so a
    // malformed destination is refused as an unknown command.
    std::uint32_t const handler = destination.size() == 2 && destination[0] == kDatabaseService ? destination[1] : 0;
    auto const command = commands_.find({handler, request.body.get(key::command)});
    if (command == commands_.end())
        return request.reply(Status{error::invalidRequest, "the database service does not know this command"});

    // Comes before the caller is identified, so that the tasks of this second have run before the
    // request reads anything. A clock set back counts as a change too.
    if (now() != lastTick_)
        tick();
    Result<Caller> caller = identify(request.body);
    if (!caller.ok())
        return request.reply(caller.status());
    request.caller = std::move(*caller);
    command->second(request);
}

// The status that `work` returns decides whether the store keeps or undoes the changes, so the
// reply is carried out of the lambda separately.
void Service::transact(Store& store, Request const& request, std::function<Answer()> const& work) {
    oz::message reply;
    Status const status = store.transact([&] {
        Answer answer = work();
        if (answer.ok())
            reply = std::move(*answer);
        return answer.status();
    });
    if (!status.ok())
        return request.reply(status);
    // The callback may run after `request` is gone, so it owns its reply function and message. If
    // the sync fails, the client gets that failure although the work itself succeeded.
    store.whenDurable([send = request.reply, reply = std::move(reply)](Status const& outcome) {
        send(outcome.ok() ? Answer(reply) : Answer(outcome));
    });
}

void Service::tick() {
    // Set before the tasks run, because a task may call `requestTick`, whose 0 would otherwise be
    // overwritten and the request lost.
    lastTick_ = now();
    for (Task const& task : tickTasks_)
        task();
}

void Service::requestTick() {
    lastTick_ = 0;
    post([this] {
        // A request that came first has already ticked through `dispatch` and left the time here,
        // so the tasks do not run twice.
        if (lastTick_ == 0)
            tick();
    });
}

void Service::scheduleCommit() {
    if (std::exchange(isCommitScheduled_, true))
        return;
    post([this] {
        // Cleared before the commit, so that a change made during it schedules another.
        isCommitScheduled_ = false;
        commit();
    });
}

Store& Service::storeOf(RecordType const& type) {
    return type.handler == handler::logs ? log_ : main_;
}

void Service::commit() {
    // The log's sync begins first, and goes on while the main store's does.
    log_.commit();
    main_.commit();
    sorted_.nudge();
}

Status Service::replace(Store& store, std::string const& path) {
    commit();
    Status status;
    readers_.whileClosed([&] {
        // The copy reads the main file too, which cannot be closed while it does.
        bool const isMain = &store == &main_;
        if (isMain)
            sorted_.stop();
        status = store.close();
        // Says that the store was closed, and stays true if the rename then fails; the reopening
        // and the copy's start go by it.
        bool const isReplaced = status.ok();
        if (isReplaced)
            status = renameDurably(path, store.path());
        // The store is opened in the initialiser, whatever became of the rename, so a failed one
        // brings the old file back. The earliest failure is the one returned.
        if (Status reopened = isReplaced ? store.open() : Status{}; status.ok())
            status = std::move(reopened);
        if (Status restarted = isMain ? sorted_.start(main_.path(), isReplaced) : Status{}; status.ok())
            status = std::move(restarted);
    });
    invalidateCatalog();
    requestTick();
    return status;
}

std::shared_ptr<Catalog const> const& Service::catalog() {
    if (isCatalogStale_) {
        auto fresh = std::make_shared<Catalog const>(database());
        // After a failed read the earlier catalog stays in use and stale, so the next call tries
        // again.
        isCatalogStale_ = database().hasFailed();
        if (!isCatalogStale_)
            catalog_ = std::move(fresh);
    }
    return catalog_;
}

Result<std::shared_ptr<Catalog const>> Service::checkedCatalog() {
    auto current = catalog();
    if (database().hasFailed())
        return database().takeFailure();
    return current;
}

}  // namespace varnel::db
