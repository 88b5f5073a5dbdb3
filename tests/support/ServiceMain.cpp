// The database service as a process that a test can kill. `TestService::startProcess` runs it as
//     test_service_process DATA-DIR RADIUS-PORT TIME PAYPAL-VERIFY-URL
// and waits for one byte on its standard output.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/dbservice/Server.h"

int main(int, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::signal(SIGPIPE, SIG_IGN);

    varnel::db::ServiceOptions options{.dataDir = argv[1]};
    options.radius.port = static_cast<std::uint16_t>(std::stoul(argv[2]));
    options.gateways.payPalVerify = argv[4];
    auto const time = static_cast<std::uint32_t>(std::stoul(argv[3]));

    auto server = varnel::db::Server::start(options, [time] { return time; });
    if (!server.ok()) {
        std::fprintf(stderr, "%s\n", server.status().text.c_str());
        return 1;
    }
    if (write(STDOUT_FILENO, "\n", 1) == 1)
        (*server)->run();
}
