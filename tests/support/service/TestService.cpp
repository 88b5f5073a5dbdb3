/*
 * Runs the database service for tests, either on a thread of this process or as a separate process
 * on the same data directory. `start` and `startProcess` bring up one or the other, and `stop`
 * ends whichever is running. Requests go through `client_`, and the helpers for records build on
 * each other: `add`, `set`, `get` and `list` call `expect`, which calls `send` as the
 * administrator.
 */
#include "tests/support/service/TestService.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <future>
#include <random>

#include "platform/dbservice/Server.h"

namespace varnel::test {
namespace {

constexpr int kPortAttempts = 50;

/// By default below the range from which the system hands out ports. Authorisation takes the port and accounting the
/// next, so the last of the range is never drawn.
std::atomic<std::uint16_t> firstPort = 10000, lastPort = 32000;

std::uint16_t anyPort() {
    // The upper bound is inclusive, hence the minus one: by default the highest port drawn is
    // 31999, which leaves 32000 for accounting.
    std::random_device random;
    return std::uniform_int_distribution<std::uint16_t>(firstPort, lastPort - 1)(random);
}

}  // namespace

TestService::TestService(db::ServiceOptions options) : options_(std::move(options)) {
    // Writing to a connection whose other end has gone then returns an error instead of ending the
    // test program.
    std::signal(SIGPIPE, SIG_IGN);
    options_.dataDir = dataDir();
    options_.radius = {IPAddr{kLoopback}, anyPort()};
    start();
}

void TestService::start() {
    // A failed start is tried again on another port, since the one drawn may be in use; the
    // failure of the last attempt is reported. Call this only while no server is running, as
    // assigning to a `thread_` that has not been joined ends the program.
    for (int attempt = 1; !server_; ++attempt) {
        // The service reads the clock from its own thread while the test sets it, which is why
        // `now_` is atomic.
        auto started = db::Server::start(options_, [this] { return now(); });
        if (started.ok()) {
            server_ = std::move(*started);
        } else if (attempt < kPortAttempts) {
            options_.radius.port = anyPort();
        } else {
            ADD_FAILURE() << "the service does not start: " << started.status().text;
            return;
        }
    }
    thread_ = std::thread([this] { server_->run(); });
}

void TestService::startProcess() {
    // The server in this process has to let go of the data directory before another process takes
    // it over.
    stop();
    for (int attempt = 1; attempt <= kPortAttempts; ++attempt) {
        if (spawnProcess())
            return;
        // Nothing was started, and another port would not help.
        if (process_ == 0)
            break;
        // The process ends before it is ready when its port was taken in the meantime.
        int status = 0;
        // Reaps the ended process and clears `process_`, so that `stop` does not later signal an
        // id that is no longer ours.
        waitpid(std::exchange(process_, 0), &status, 0);
        options_.radius.port = anyPort();
    }
    ADD_FAILURE() << "the service's process does not start";
}

bool TestService::spawnProcess() {
    int ends[2];
    // Close-on-exec keeps both ends out of the new process; only the copy made as its standard
    // output stays open there.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    FileDescriptor const ready(ends[0]);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, ends[1], STDOUT_FILENO);

    // Named variables, because `arguments` points into them until `posix_spawn` has returned. The
    // time is handed over once, so later calls of `setTime` or `advance` do not reach the process.
    std::string const port = std::to_string(radiusPort()), time = std::to_string(now());
    char const* const arguments[] = {
        SERVICE_PROCESS, dataDir().c_str(), port.c_str(), time.c_str(), options_.gateways.payPalVerify.c_str(),
        nullptr};
    // After a failure the id is unspecified, and `startProcess` relies on 0 to tell that nothing
    // was started.
    if (posix_spawn(&process_, SERVICE_PROCESS, &files, nullptr, const_cast<char**>(arguments), environ) != 0)
        process_ = 0;
    posix_spawn_file_actions_destroy(&files);
    // Without this the pipe would keep a writer here, and the read below would block for good if
    // the process ended early.
    close(ends[1]);

    char sign = 0;
    // Blocks until the process writes a byte, which means it is ready, or ends, which gives 0 for
    // end of file.
    return read(ready.get(), &sign, 1) == 1;
}

void TestService::crashAndRestart() {
    stop();
    start();
    // The stores are used on the service's thread, so the check runs there too. SQLite answers
    // with the single row "ok" when a database is intact.
    inside([](db::Service& service) {
        for (db::Store* const store : {&service.mainStore(), &service.logStore()}) {
            std::string verdict;
            store->database().query("PRAGMA integrity_check").next(verdict);
            EXPECT_EQ(verdict, "ok") << store->path();
        }
    });
}

// Does nothing when neither form is running, so the destructor may call it after a test already
// has.
void TestService::stop() {
    if (pid_t const process = std::exchange(process_, 0)) {
        kill(process, SIGKILL);
        int status = 0;
        waitpid(process, &status, 0);
        // A process that had ended before the signal would report another status, which exposes a
        // crash the test did not ask for.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the service's process ended by itself";
    }
    if (!server_)
        return;
    // The order matters: `run` has to return before the join can, and the server may be destroyed
    // only once its thread no longer uses it.
    server_->stop();
    thread_.join();
    server_.reset();
}

// Needs the server in this process, so it must not be called after `stop` or `startProcess`.
void TestService::inside(std::function<void(db::Service&)> const& action) {
    // Shared with the posted closure, so the promise outlives `set_value` even if the waiting
    // thread returns first. `action` can be taken by reference because this call waits until it
    // has run.
    auto const done = std::make_shared<std::promise<void>>();
    auto const finished = done->get_future();
    server_->service().post([&, done] {
        action(server_->service());
        done->set_value();
    });
    finished.wait();
}

void TestService::usePorts(std::uint16_t first, std::uint16_t last) {
    firstPort = first;
    // Keeps room for a pair of ports: 12000 to 12000 becomes 12000 to 12001, from which 12000 is
    // drawn. The range is shared by all instances, and a service already running keeps its port.
    lastPort = std::max<std::uint16_t>(last, first + 1);
}

oz::message TestService::administrator(std::uint32_t customerId, std::string login) {
    return fields(key::adminLogin, std::move(login), key::customerId, customerId);
}

oz::message TestService::subscriber(std::uint32_t userId, std::uint32_t ownerId) {
    return fields(key::customerId, ownerId, key::userId, userId, key::permissions, permission::login);
}

oz::message TestService::visitor(std::uint32_t customerId) {
    return fields(key::customerId, customerId);
}

oz::message TestService::exchange(oz::message const& request, std::uint32_t timeoutMs) {
    return client_.exchange(request, timeoutMs);
}

oz::message TestService::send(oz::message const& caller, std::uint32_t handler, std::uint32_t command,
                              oz::message const& body) {
    oz::message request = caller;
    request.merge(body);
    return exchange(request.insert(key::destination, {kDatabaseService, handler}).insert(key::command, command));
}

oz::message TestService::expect(std::uint32_t handler, std::uint32_t command, oz::message const& body) {
    oz::message reply = send(administrator(), handler, command, body);
    // The test goes on after a refusal, so callers still get the reply, and `add` returns `kNoId`
    // if that holds no id.
    EXPECT_EQ(oz::getError(reply), "") << "handler " << handler << ", command " << command;
    return reply;
}

std::uint32_t TestService::add(std::uint32_t handler, oz::message const& values) {
    return expect(handler, command::add, values).get(key::id, kNoId);
}

std::uint32_t TestService::add(std::uint32_t handler, oz::message values, oz::message const& more) {
    values.merge(more);
    return add(handler, values);
}

void TestService::set(std::uint32_t handler, std::uint32_t id, oz::message values) {
    expect(handler, command::set, values.insert(key::id, id));
}

void TestService::remove(std::uint32_t handler, std::uint32_t id) {
    expect(handler, command::remove, fields(key::id, id));
}

oz::message TestService::get(std::uint32_t handler, std::uint32_t id) {
    return expect(handler, command::get, fields(key::id, id));
}

std::vector<oz::message> TestService::list(std::uint32_t handler, oz::message const& having) {
    oz::message request;
    // Each field becomes a condition with an operator at the same index, so a name and a flag make
    // two conditions and two operators. With no fields the request has no conditions and lists
    // everything.
    for (auto const& field : having.fields()) {
        request[key::conditions].emplace_back().set(field);
        request[key::operators].push_back(op::equal);
    }
    std::vector<oz::message> records;
    for (;;) {
        oz::message const reply = expect(handler, command::list, request);
        records.insert(records.end(), reply.get(key::objects).begin(), reply.get(key::objects).end());
        // A position in the reply means that more records follow. It goes into the next request,
        // and the first reply without one ends the list.
        if (!reply.has(key::position))
            return records;
        request.insert(key::position, reply.get(key::position));
    }
}

std::uint32_t TestService::addCustomer(std::string login, std::uint32_t customerLevel, oz::message const& more) {
    return add(handler::customers, fields(key::customer::login, std::move(login), key::customer::level, customerLevel),
               more);
}

std::uint32_t TestService::addUser(std::string name, std::string password, oz::message const& more) {
    return add(handler::users, fields(key::user::name, std::move(name), key::user::password, std::move(password)),
               more);
}

std::uint32_t TestService::addProfile(std::string name, oz::message const& more) {
    return add(handler::profiles,
               fields(key::profile::name, std::move(name), key::profile::startsAt, profileStart::now), more);
}

std::uint32_t TestService::limit(std::uint32_t profileId, oz::message const& limitation, oz::message const& period) {
    // The counter keeps names apart within one service: "limitation 1", "limitation 2" and so on.
    std::string const name = "limitation " + std::to_string(++limitationCount_);
    std::uint32_t const id = add(handler::limitations, fields(key::limitation::name, name), limitation);
    // The limitation has no effect on the profile by itself; this second record ties the two
    // together and carries the fields of `period`.
    add(handler::profileParts, fields(key::profilePart::profileId, profileId, key::profilePart::limitationId, id),
        period);
    return id;
}

std::uint32_t TestService::giveProfile(std::uint32_t userId, std::uint32_t profileId, oz::message const& more) {
    return add(handler::userProfiles, fields(key::userProfile::userId, userId, key::userProfile::profileId, profileId),
               more);
}

std::uint32_t TestService::addRouter(std::string secret, oz::message const& more) {
    return add(handler::routers, fields(key::router::address, kLoopback, key::router::secret, std::move(secret)), more);
}

std::uint32_t TestService::addSession(std::uint32_t userId, oz::message const& more) {
    return add(handler::sessions, fields(key::userId, userId), more);
}

}  // namespace varnel::test
