/*
 * Runs the database service in this process, the web server alone, or both, with the database
 * service as a child. Settings of the whole process come first, then the signal descriptor, then
 * the servers. In the combined run the web server's loop also revives the child, and the child is
 * stopped only after the web server is gone.
 */
#include <fmt/core.h>
#include <malloc.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "platform/base/Files.h"
#include "platform/base/Trace.h"
#include "platform/cli/Console.h"
#include "platform/cli/Options.h"
#include "platform/cli/ServiceProcess.h"
#include "platform/dbservice/RunService.h"
#include "platform/webserver/LoadServlet.h"
#include "platform/webserver/ServiceContext.h"

namespace varnel::cli {
namespace {

namespace fs = std::filesystem;

int runDatabase(db::ServiceOptions const& options) {
    // Blocks until the service ends. The line announced here is also what ServiceProcess::start
    // waits for at the other end of the pipe, so nothing else may be printed to standard output
    // before it.
    std::string const error = db::runService(options, [&] {
        announce(fmt::format("The database service is ready, with RADIUS on {}.", options.radius.toString()));
    });
    return error.empty() ? EXIT_SUCCESS : fail(error);
}

/// Serves browsers until a stop is requested. `service` is null when someone else runs the database service.
int runWebServer(Options const& options, fs::path const& prefix, Signals& signals, ServiceProcess* service) {
    std::string const& dataDir = options.service.dataDir;
    setFileRoots((prefix / "share/varnel").native(), dataDir + '/' + db::kPackageDirName);

    std::string error;
    std::string const installedServlet = prefix / "lib/varnel/varnel_servlet.so";
    Servlet* const servlet =
        web::loadServlet(options.servletFile.empty() ? installedServlet : options.servletFile, error);
    if (!servlet)
        return fail(error);

    web::ServiceContext context(dataDir);
    web::WebServer server(*servlet, context);
    // Comes before the child is started, so a web server that cannot start leaves no database
    // service to end.
    if (error = server.start(options.web); !error.empty())
        return fail(error);
    if (service && !service->start())
        return EXIT_FAILURE;
    // start() also gives true when a stop request cut it short, and then nothing is ready to
    // announce.
    if (signals.isStopRequested())
        return EXIT_SUCCESS;

    announce(fmt::format("Varnel is ready.\n  Administrators: {0}/{1}\n  Subscribers:    {0}/{2}", server.origin(),
                         kAdminBasePath, kSubscriberBasePath));
    while (!signals.isStopRequested()) {
        if (service)
            service->keepRunning();
        server.serve(signals.descriptor());
    }
    return EXIT_SUCCESS;
}

/// Left to itself, the allocator hands a list reply's memory back to the system each time and faults it in again for
/// the next, which costs the service as much as the reading does.
void keepFreedMemory() {
    // Blocks under 4 MiB come from the heap, which grows by 2 MiB more than asked and is trimmed
    // once over 8 MiB lie free at its top. Setting these also ends glibc's own adjusting of the
    // thresholds.
    constexpr int kMiB = 1 << 20;
    mallopt(M_TOP_PAD, 2 * kMiB);
    mallopt(M_MMAP_THRESHOLD, 4 * kMiB);
    mallopt(M_TRIM_THRESHOLD, 8 * kMiB);
}

int run(Options const& options) {
    keepFreedMemory();
    setTracing(options.trace);
    // Takes all rights from group and others: a file created with 0666 gets 0600.
    umask(S_IRWXG | S_IRWXO);
    std::signal(SIGPIPE, SIG_IGN);
    if (options.side == Side::Database)
        return runDatabase(options.service);

    std::error_code error;
    fs::path const executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fail("cannot find where it is installed: " + error.message());
    // From /usr/bin/varnel this gives /usr, under which the shared files and the servlet are
    // looked up.
    fs::path const prefix = executable.parent_path().parent_path();

    // Declared before the service, whose destructor may still wait on this descriptor. The
    // database side has returned by now and handles its signals itself.
    Signals signals;
    if (options.side == Side::Web)
        return runWebServer(options, prefix, signals, nullptr);

    ServiceProcess service(executable, options, signals);
    int const status = runWebServer(options, prefix, signals, &service);
    // The web server was destroyed when runWebServer returned, so the service ends last. If it
    // ends badly, a good run still counts as failed.
    return service.stop() ? status : EXIT_FAILURE;
}

}  // namespace
}  // namespace varnel::cli

int main(int argc, char** argv) {
    auto const parsed = varnel::cli::parseOptions(argc, argv);
    if (auto const* status = std::get_if<int>(&parsed))
        return *status;
    return varnel::cli::run(std::get<varnel::cli::Options>(parsed));
}
