/*
 * Hands reads to worker threads, each with its own connections by path, and ends each read's
 * transaction with a rollback. `whileClosed` raises `isClosing_` to interrupt the reads, then
 * locks each connection before closing it. The locks are held until `action` has returned.
 */
#include "platform/dbservice/storage/Readers.h"

#include <fmt/core.h>

#include <vector>

namespace varnel::db {

Readers::Readers() : worker_(kThreadCount) {}

void Readers::run(std::string path, std::function<bool()> isAbandoned, std::function<void(Database&)> read) {
    worker_.run([this, path = std::move(path), isAbandoned = std::move(isAbandoned), read = std::move(read)] {
        thread_local unsigned const threadIndex = threadsSeen_++;
        Connection& connection = connections_[threadIndex];
        std::lock_guard const lock(connection.inUse);

        // A file that cannot be opened fails the read's first statement, and is tried again for the next.
        Database& database = connection.byPath[path];
        auto const attachment = attachments_.find(path);
        if (!database.isOpen() && database.open(path, Database::Mode::ReadOnly).ok() &&
            attachment != attachments_.end())
            database.run(fmt::format("ATTACH DATABASE ? AS {}", attachment->second.name), attachment->second.path);

        // BEGIN alone fixes no state; for each file that happens at its first read. The count
        // below therefore settles the attached file before `read` touches `path`.
        database.run("BEGIN");
        if (attachment != attachments_.end())
            static_cast<void>(
                database.number(fmt::format("SELECT count(*) FROM {}.sqlite_schema", attachment->second.name)));
        database.interruptWhen([&] { return isClosing_ || isAbandoned(); });
        read(database);
        database.interruptWhen({});
        // While a failure stands, ROLLBACK would do nothing, so the read's own is dropped first.
        // If ROLLBACK then fails, the connection is closed, and the next read opens it again.
        static_cast<void>(database.takeFailure());
        database.run("ROLLBACK");
        if (database.hasFailed())
            database.close();
    });
}

void Readers::attach(std::string const& path, std::string name, std::string attachedPath) {
    attachments_[path] = {std::move(name), std::move(attachedPath)};
}

void Readers::whileClosed(std::function<void()> const& action) {
    isClosing_ = true;
    std::vector<std::unique_lock<std::mutex>> locks;
    for (Connection& connection : connections_) {
        locks.emplace_back(connection.inUse);
        connection.byPath.clear();
    }
    action();
    isClosing_ = false;
}

}  // namespace varnel::db
