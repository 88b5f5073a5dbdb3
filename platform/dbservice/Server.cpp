/*
 * Assembles the database service and runs it on one Asio loop. Starting claims the data directory,
 * builds the modules around one shared Service, opens that, and only then listens for routers and
 * on the local socket. Tasks that the service hands out are posted to the loop, and so run on the
 * thread that called run(). Handling of signals has to be asked for before run(), which blocks
 * until stop().
 */
#include "platform/dbservice/Server.h"

#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "platform/base/FileDescriptor.h"
#include "platform/dbservice/Asio.h"
#include "platform/dbservice/SocketServer.h"
#include "platform/dbservice/accounting/RouterCounters.h"
#include "platform/dbservice/accounting/Timekeeper.h"
#include "platform/dbservice/backup/Maintenance.h"
#include "platform/dbservice/payments/Payments.h"
#include "platform/dbservice/radius/RadiusServer.h"
#include "platform/dbservice/records/RecordCommands.h"
#include "platform/dbservice/records/SpecialCommands.h"
#include "platform/dbservice/rights/Logins.h"
#include "platform/message/Wire.h"

namespace varnel::db {
namespace {

constexpr std::chrono::seconds kTickInterval{1};

/// The lock lasts as long as the descriptor, so it cannot outlive the process.
Result<FileDescriptor> claimDataDir(std::string const& path) {
    std::error_code failure;
    // True only if the directory was made just now, so one that the operator set up keeps its
    // permissions.
    if (std::filesystem::create_directories(path, failure))
        chmod(path.c_str(), S_IRWXU);
    mkdir(fmt::format("{}/{}", path, kPackageDirName).c_str(), S_IRWXU);

    FileDescriptor directory(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory) {
        // If creating the directory failed, that error says more than the one from open, which may
        // tell only that the path is missing.
        std::string const reason = failure ? failure.message() : std::generic_category().message(errno);
        return Status{error::failed, fmt::format("cannot use the data directory {}: {}", path, reason)};
    }
    // Refuses at once instead of waiting for the other process to end.
    if (flock(directory.get(), LOCK_EX | LOCK_NB) != 0)
        return Status{error::busy, fmt::format("the data directory {} is in use by another Varnel", path)};
    return directory;
}

}  // namespace

// Has to stay at one address, since the task function and the timer's handler keep `this`.
struct Server::Parts {
    Parts(FileDescriptor lock, ServiceOptions const& options, Clock clock)
        : dataDirLock(std::move(lock)),
          service(options, std::move(clock), [this](Task task) { asio::post(loop, std::move(task)); }) {}

    void keepTicking() {
        service.tick();
        // Set after the tick, so ticks cannot overlap: one that takes 0.3 s puts the next 1.3 s
        // after its own start.
        ticker.expires_after(kTickInterval);
        ticker.async_wait([this](std::error_code cancelled) {
            if (!cancelled)
                keepTicking();
        });
    }

    // Members are destroyed from the last to the first, so their order is part of the design. The
    // lock is released after everything else has closed, and the loop and the service outlast the
    // modules that refer to them.
    FileDescriptor dataDirLock;
    asio::io_context loop;
    asio::steady_timer ticker{loop};
    // Empty until stopOnSignals, so a server run without that leaves the process's signal handling
    // alone.
    std::optional<asio::signal_set> signals;
    Service service;

    // Each of these enters its commands and tasks with the service.
    Timekeeper timekeeper{service};
    RouterCounters counters{service};
    Logins logins{service};
    RecordCommands records{service, logins, counters};
    SpecialCommands specialCommands{service, counters};
    radius::RadiusServer radius{loop, service, counters};
    SocketServer socket{loop, service};
    Payments payments{service};
    Maintenance maintenance{service};
};

Result<std::unique_ptr<Server>> Server::start(ServiceOptions const& options, Clock clock) {
    Result<FileDescriptor> lock = claimDataDir(options.dataDir);
    if (!lock.ok())
        return lock.status();

    // Building the parts enters all commands, so they are known before the first request can
    // arrive.
    auto parts = std::make_unique<Parts>(std::move(*lock), options, std::move(clock));
    Status status = parts->service.open();
    // Each step runs only if those before it worked. After a failure `parts` is destroyed on
    // return, which closes what was opened and frees the lock.
    if (status.ok())
        status = parts->radius.listen(options.radius);
    if (status.ok())
        status = parts->socket.listen(fmt::format("{}/{}", options.dataDir, oz::kSocketName));
    if (!status.ok())
        return status;
    return std::unique_ptr<Server>(new Server(std::move(parts)));
}

Server::Server(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defined here because the unique_ptr can delete Parts only where the type is complete.
Server::~Server() = default;

void Server::run() {
    // Ticks at once and sets the timer, whose pending wait also keeps the loop from running out of
    // work.
    parts_->keepTicking();
    parts_->loop.run();
    // Catches up on the time since the last tick and commits before run() returns.
    parts_->service.tick();
    parts_->service.commit();
}

void Server::stop() {
    parts_->loop.stop();
}

void Server::stopOnSignals() {
    // The handler runs on the loop like any other, not in signal context, so it may call stop(). A
    // signal that arrives before run() is kept until then.
    parts_->signals.emplace(parts_->loop, SIGTERM, SIGINT).async_wait([this](std::error_code, int) { stop(); });
}

Service& Server::service() {
    return parts_->service;
}

}  // namespace varnel::db
