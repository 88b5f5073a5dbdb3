#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dbservice/ServiceOptions.h"
#include "platform/message/Error.h"
#include "platform/message/Protocol.h"
#include "platform/message/RecordKeys.h"
#include "platform/message/RecordValues.h"
#include "platform/message/SocketClient.h"
#include "tests/support/TempDir.h"

namespace varnel::db {
class Server;
class Service;
}  // namespace varnel::db

namespace varnel::test {

/// A message of the given keys and values: `fields(key::user::name, "ann", key::disabled, true)`.
inline oz::message fields() {
    return {};
}

template <typename Id, typename... Rest>
oz::message fields(Id id, typename Id::value_type value, Rest&&... rest) {
    oz::message message;
    message.insert(id, std::move(value)).merge(fields(std::forward<Rest>(rest)...));
    return message;
}

/// The real database service on a thread of its own, with a temporary data directory, free loopback ports and a clock
/// that moves only when told.
class TestService {
public:
    /// The customer "admin" of a new database, which has no password.
    static constexpr std::uint32_t kAdminId = 1;
    /// Wednesday, 15 January 2025, 12:00:00 UTC.
    static constexpr std::uint32_t kStartTime = 1736942400;
    static constexpr std::uint32_t kLoopback = 0x7f000001;

    /// The options' data directory and RADIUS endpoint are replaced.
    explicit TestService(db::ServiceOptions options = {});
    ~TestService() { stop(); }

    void stop();
    /// Starts again on the same data.
    void start();

    /// Goes on with the same data in a process of its own, where the clock stands still and `inside` does not reach.
    void startProcess();
    /// Ends that process with SIGKILL, starts again, and checks the integrity of both databases.
    void crashAndRestart();

    std::string const& dataDir() const { return directory_.path(); }
    std::string packageDir() const { return directory_ / db::kPackageDirName; }
    std::string socketPath() const { return directory_ / oz::kSocketName; }
    /// For authorisation; accounting is on the next.
    std::uint16_t radiusPort() const { return options_.radius.port; }
    /// Has the services that start after it draw their RADIUS ports from `first` to `last`.
    static void usePorts(std::uint16_t first, std::uint16_t last);

    std::uint32_t now() const { return now_; }
    /// What has become due is done before the next request is answered.
    void setTime(std::uint32_t time) { now_ = time; }
    void advance(std::uint32_t seconds) { now_ += seconds; }

    /// Runs `action` on the service's thread and waits for it.
    void inside(std::function<void(db::Service&)> const& action);

    // Requests, from one thread at a time.

    /// The start of the requests of an administrator's session, a subscriber's, and a visitor's.
    static oz::message administrator(std::uint32_t customerId = kAdminId, std::string login = "admin");
    static oz::message subscriber(std::uint32_t userId, std::uint32_t ownerId = kAdminId);
    static oz::message visitor(std::uint32_t customerId = kAdminId);

    oz::message exchange(oz::message const& request, std::uint32_t timeoutMs = 30000);
    oz::message send(oz::message const& caller, std::uint32_t handler, std::uint32_t command,
                     oz::message const& body = {});

    // These act as "admin". A refusal fails the test.

    std::uint32_t add(std::uint32_t handler, oz::message const& values);
    void set(std::uint32_t handler, std::uint32_t id, oz::message values);
    void remove(std::uint32_t handler, std::uint32_t id);
    oz::message get(std::uint32_t handler, std::uint32_t id);
    /// All records whose fields equal those of `having`, by id.
    std::vector<oz::message> list(std::uint32_t handler, oz::message const& having = {});

    // Each takes further fields, which hold over its own.

    /// Its password is empty unless one is given, since hashing takes time.
    std::uint32_t addCustomer(std::string login, std::uint32_t customerLevel = level::full,
                              oz::message const& more = {});
    std::uint32_t addUser(std::string name, std::string password = "secret", oz::message const& more = {});
    /// A profile without limits or end that starts at once.
    std::uint32_t addProfile(std::string name, oz::message const& more = {});
    /// Adds a limitation, and a part that applies it to the profile. Returns the limitation.
    std::uint32_t limit(std::uint32_t profileId, oz::message const& limitation, oz::message const& period = {});
    /// Returns the user profile.
    std::uint32_t giveProfile(std::uint32_t userId, std::uint32_t profileId, oz::message const& more = {});
    /// A router at 127.0.0.1.
    std::uint32_t addRouter(std::string secret = "secret", oz::message const& more = {});
    std::uint32_t addSession(std::uint32_t userId, oz::message const& more = {});

private:
    /// Starts the process on `radiusPort()`; false when it ends before it is ready, or cannot be started (then
    /// `process_` is 0).
    bool spawnProcess();
    oz::message expect(std::uint32_t handler, std::uint32_t command, oz::message const& body);
    std::uint32_t add(std::uint32_t handler, oz::message values, oz::message const& more);

    TempDir directory_;
    db::ServiceOptions options_;
    std::atomic<std::uint32_t> now_ = kStartTime;
    std::shared_ptr<db::Server> server_;
    std::thread thread_;
    pid_t process_ = 0;
    oz::SocketClient client_{socketPath()};
    unsigned limitationCount_ = 0;
};

}  // namespace varnel::test
