#include "platform/webserver/WebServer.h"

#include <fmt/core.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "platform/webserver/Connection.h"
#include "platform/webserver/Exchange.h"

namespace varnel::web {
namespace {

constexpr unsigned kMaxConnections = 1000;
constexpr unsigned kIdleSeconds = 30;
/// A connection's buffer, which also bounds a request's line and headers.
constexpr std::intptr_t kConnectionMemory = 32 << 10;
constexpr char const* kTlsPriorities = "NORMAL:-VERS-TLS1.0:-VERS-TLS1.1";
constexpr std::chrono::seconds kTickInterval{1};

/// Listens on `endpoint` and fills in the port that was taken. Returns the empty text or the reason of a failure.
std::string listenOn(Endpoint& endpoint, FileDescriptor& listener) {
    listener = FileDescriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    int const on = 1;
    setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(listener.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // Accepted sockets inherit it.

    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(endpoint.port), .sin_addr = {htonl(endpoint.address.value)}};
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener.get(), generic, size) != 0 || listen(listener.get(), SOMAXCONN) != 0 ||
        getsockname(listener.get(), generic, &size) != 0) {
        char const* const reason = std::strerror(errno);
        return fmt::format("cannot listen for HTTP on {}: {}", endpoint.toString(), reason);
    }
    endpoint.port = ntohs(address.sin_port);
    return {};
}

/// The time that the servlet took over its answer must not count as the client's silence.
void restartIdleTimer(MHD_Connection* connection) {
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, 0u);
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, kIdleSeconds);
}

}  // namespace

struct WebServer::Callbacks {
    /// Called for a request's head, then for each piece of its body, and last with no data.
    static MHD_Result onRequest(void* self, MHD_Connection* connection, char const* path, char const* method,
                                char const* /*version*/, char const* data, std::size_t* size, void** state) {
        auto* exchange = static_cast<Exchange*>(*state);
        if (!exchange) {
            auto& server = *static_cast<WebServer*>(self);
            *state = exchange =
                new Exchange(server.servlet_, server.context_, readRequestHead(connection, method, path));
            if (!exchange->isTooLarge())
                return MHD_YES;
        } else if (*size != 0) {
            exchange->receive({data, std::exchange(*size, 0)});
            return MHD_YES;
        }

        Response response = exchange->answer();
        restartIdleTimer(connection);
        return queueResponse(connection, std::move(response)) ? MHD_YES : MHD_NO;
    }

    static void onRequestEnded(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
        delete static_cast<Exchange*>(std::exchange(*state, nullptr));
    }
};

WebServer::~WebServer() {
    if (!daemon_)
        return;
    MHD_stop_daemon(daemon_);
    servlet_.onShutdown(context_);
}

std::string WebServer::start(WebOptions const& options) {
    bool const isSecure = !options.tlsCertFile.empty();
    std::vector<MHD_OptionItem> settings{
        {MHD_OPTION_CONNECTION_LIMIT, kMaxConnections},
        {MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory},
        {MHD_OPTION_SIGPIPE_HANDLED_BY_APP, true},
    };
    if (isSecure) {
        tlsCert_ = readLocalFile(options.tlsCertFile).value_or("");
        tlsKey_ = readLocalFile(options.tlsKeyFile).value_or("");
        if (tlsCert_.empty() || tlsKey_.empty())
            return "cannot read " + (tlsCert_.empty() ? options.tlsCertFile : options.tlsKeyFile);
        settings.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, tlsCert_.data()});
        settings.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, tlsKey_.data()});
        settings.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>(kTlsPriorities)});
    }
    settings.push_back({MHD_OPTION_END});

    Endpoint endpoint = options.http;
    FileDescriptor listener;
    if (std::string error = listenOn(endpoint, listener); !error.empty())
        return error;

    // Files go out through sendfile, which raises this signal when the client has gone.
    std::signal(SIGPIPE, SIG_IGN);
    daemon_ = MHD_start_daemon(MHD_USE_EPOLL | (isSecure ? MHD_USE_TLS : MHD_NO_FLAG), 0, nullptr, nullptr,
                               Callbacks::onRequest, this, MHD_OPTION_NOTIFY_COMPLETED, Callbacks::onRequestEnded,
                               nullptr, MHD_OPTION_LISTEN_SOCKET, listener.release(), MHD_OPTION_ARRAY, settings.data(),
                               MHD_OPTION_END);
    if (!daemon_ && isSecure)
        return fmt::format("{} and {} are not a PEM certificate and its key", options.tlsCertFile, options.tlsKeyFile);
    if (!daemon_)
        return "cannot start the web server";

    origin_ = (isSecure ? "https://" : "http://") + endpoint.toString();
    nextTick_ = Clock::now() + kTickInterval;
    servlet_.onNotify({}, notification::serverStarted);
    return {};
}

void WebServer::serve(int wakeDescriptor) {
    pollfd watched[] = {
        {.fd = wakeDescriptor, .events = POLLIN},
        {.fd = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD)->epoll_fd, .events = POLLIN},
    };
    while (Clock::now() < nextTick_) {
        if (poll(watched, std::size(watched), millisecondsToWait()) > 0 && watched[0].revents)
            return;
        MHD_run(daemon_);
    }
    servlet_.onTick(context_);
    nextTick_ = Clock::now() + kTickInterval;
}

int WebServer::millisecondsToWait() const {
    auto const untilTick = std::chrono::ceil<std::chrono::milliseconds>(nextTick_ - Clock::now()).count();
    MHD_UNSIGNED_LONG_LONG untilWork = 0;
    if (MHD_get_timeout(daemon_, &untilWork) == MHD_YES && std::cmp_less(untilWork, untilTick))
        return static_cast<int>(untilWork);
    return std::max(static_cast<int>(untilTick), 0);
}

}  // namespace varnel::web
