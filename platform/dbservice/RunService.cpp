#include "platform/dbservice/RunService.h"

#include <fmt/core.h>

#include <csignal>

#include "platform/base/Dates.h"
#include "platform/dbservice/Server.h"

namespace varnel::db {
namespace {

void warnOfMissingPasswords(Database& database) {
    Rows rows = database.query("SELECT login FROM customers WHERE password_hash = '' AND NOT disabled");
    for (std::string login; rows.next(login);) {
        fmt::print(stderr,
                   "varnel: warning: other machines can connect, and the administrator \"{}\" has no password\n",
                   login);
    }
}

}  // namespace

std::string runService(ServiceOptions const& options, std::function<void()> const& onReady) {
    // A peer that hangs up and a file that reaches its size limit are errors of one write, not the end of the service.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    auto started = Server::start(options, currentTime);
    if (!started.ok())
        return started.status().text;
    Server& server = **started;
    if (options.isWebExposed || !options.radius.address.isLoopback())
        warnOfMissingPasswords(server.service().database());

    server.stopOnSignals();
    onReady();
    server.run();
    return {};
}

}  // namespace varnel::db
