/*
 * Runs libmicrohttpd from the caller's thread. `start` opens the socket and the daemon; the caller
 * then calls `serve` again and again, which polls, lets the library work and ticks the servlet.
 * During MHD_run the library calls back: an `Exchange` is made from a request's head, fed its
 * body, asked for the answer and deleted when the request ends. The same steps move the deadline
 * that `peers_` keeps for the connection, and `cutOverdue` shuts the sockets that pass it. No
 * thread is started here, so this state needs no lock.
 */
#include "platform/webserver/WebServer.h"

#include <fmt/core.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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
/// The slowest upload that is waited for, in bytes a second.
constexpr std::uint64_t kSlowestBody = 16 << 10;
/// The longest that any body may take, however large it is.
constexpr std::chrono::seconds kLongestBody = std::chrono::hours(24);

/// Listens on `endpoint` and fills in the port that was taken. Returns the empty text or the reason of a failure.
std::string listenOn(Endpoint& endpoint, FileDescriptor& listener) {
    // Non-blocking, because an accept that waits would hold up the one thread that serves
    // everybody.
    listener = FileDescriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    int const on = 1;
    setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(listener.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // Accepted sockets inherit it.

    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(endpoint.port), .sin_addr = {htonl(endpoint.address.value)}};
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // With port 0 the system picks the port at bind, and getsockname writes it back into
    // `address`, from where it reaches `endpoint`.
    if (bind(listener.get(), generic, size) != 0 || listen(listener.get(), SOMAXCONN) != 0 ||
        getsockname(listener.get(), generic, &size) != 0) {
        // Taken before the message is put together, since later calls may change errno.
        char const* const reason = std::strerror(errno);
        return fmt::format("cannot listen for HTTP on {}: {}", endpoint.toString(), reason);
    }
    endpoint.port = ntohs(address.sin_port);
    return {};
}

/// The time that the servlet took over its answer must not count as the client's silence.
void restartIdleTimer(MHD_Connection* connection) {
    // Zero means no timeout; going through it is what makes the count begin anew.
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, 0u);
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, kIdleSeconds);
}

}  // namespace

struct WebServer::Callbacks {
    static MHD_Result mayConnect(void* self, sockaddr const* address, socklen_t /*size*/) {
        // The cast holds because the listening socket is AF_INET.
        IPAddr const peer{ntohl(reinterpret_cast<sockaddr_in const*>(address)->sin_addr.s_addr)};
        return static_cast<WebServer*>(self)->admits(peer) ? MHD_YES : MHD_NO;
    }

    static void onConnection(void* self, MHD_Connection* connection, void** /*state*/,
                             MHD_ConnectionNotificationCode code) {
        auto& server = *static_cast<WebServer*>(self);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            server.opened(connection);
        else
            server.closed(connection);
    }

    /// Called for a request's head, then for each piece of its body, and last with no data.
    static MHD_Result onRequest(void* self, MHD_Connection* connection, char const* path, char const* method,
                                char const* /*version*/, char const* data, std::size_t* size, void** state) {
        auto& server = *static_cast<WebServer*>(self);
        auto* exchange = static_cast<Exchange*>(*state);
        // The state is null only on a request's first call, which brings the head and no body.
        if (!exchange) {
            Request head = readRequestHead(connection, method, path, server.options_.trustedProxies);
            // Must come before the head is moved into the exchange, as it reads Content-Length
            // from it.
            server.headArrived(connection, head);
            *state = exchange = new Exchange(server.servlet_, server.context_, std::move(head));
            // A request that is too large falls through and is answered on its head alone, without
            // waiting for its body.
            if (!exchange->isTooLarge())
                return MHD_YES;
        } else if (*size != 0) {
            // The library reads `size` back as the number of bytes left over, so setting it to
            // zero says that the whole piece was taken.
            exchange->receive({data, std::exchange(*size, 0)});
            return MHD_YES;
        }

        Response response = exchange->answer();
        restartIdleTimer(connection);
        // Lifts the deadline, so that a long download is not cut; `onRequestEnded` sets the next
        // one. Meanwhile only the idle timeout ends a connection whose client has stopped reading.
        server.answerQueued(connection);
        return queueResponse(connection, std::move(response)) ? MHD_YES : MHD_NO;
    }

    static void onRequestEnded(void* self, MHD_Connection* connection, void** state, MHD_RequestTerminationCode) {
        delete static_cast<Exchange*>(std::exchange(*state, nullptr));
        static_cast<WebServer*>(self)->answerSent(connection);
    }
};

WebServer::~WebServer() {
    if (!daemon_)
        return;
    // Stopping ends the open requests through the callbacks, which still use this object and the
    // servlet. So it happens here, while the members live, and before the servlet is told of the
    // shutdown.
    MHD_stop_daemon(daemon_);
    servlet_.onShutdown(context_);
}

std::string WebServer::start(WebOptions const& options) {
    options_ = options;
    bool const isSecure = !options.tlsCertFile.empty();
    // The SIGPIPE entry promises the library that the application deals with that signal; the
    // promise is kept below, before the daemon starts.
    std::vector<MHD_OptionItem> settings{
        {MHD_OPTION_CONNECTION_LIMIT, kMaxConnections},
        {MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory},
        {MHD_OPTION_SIGPIPE_HANDLED_BY_APP, true},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<std::intptr_t>(&Callbacks::onConnection), this},
    };
    if (isSecure) {
        // Kept in members, so that the pointers in `settings` stay valid for as long as the daemon
        // runs.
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
    // Without a flag for an internal thread the library works only when MHD_run is called, so the
    // callbacks run inside `serve`.
    daemon_ = MHD_start_daemon(MHD_USE_EPOLL | (isSecure ? MHD_USE_TLS : MHD_NO_FLAG), 0, Callbacks::mayConnect, this,
                               Callbacks::onRequest, this, MHD_OPTION_NOTIFY_COMPLETED, Callbacks::onRequestEnded, this,
                               MHD_OPTION_LISTEN_SOCKET, listener.release(), MHD_OPTION_ARRAY, settings.data(),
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
        {.fd = context_.replyDescriptor(), .events = POLLIN},
    };
    // A wake-up returns early and leaves `nextTick_` alone, so frequent wake-ups cannot put the
    // tick off: the next call goes on with the time that is left, or ticks at once if none is.
    while (Clock::now() < nextTick_) {
        if (poll(watched, std::size(watched), millisecondsToWait()) > 0 && watched[0].revents)
            return;
        if (watched[2].revents)
            context_.deliverReplies();
        // Runs also when poll has merely timed out, since the library may have connections to time
        // out.
        MHD_run(daemon_);
    }
    cutOverdue();
    servlet_.onTick(context_);
    // Counted from the end of the tick, so a slow one is not followed by a burst to catch up.
    nextTick_ = Clock::now() + kTickInterval;
}

bool WebServer::isTrustedProxy(IPAddr address) const {
    return std::ranges::find(options_.trustedProxies, address) != options_.trustedProxies.end();
}

bool WebServer::admits(IPAddr address) const {
    auto const open = openByAddress_.find(address.value);
    // With a limit of 64, an address that has 63 open gets its 64th, and the next is refused until
    // one closes.
    return open == openByAddress_.end() || open->second < options_.connectionsPerAddress || isTrustedProxy(address);
}

void WebServer::opened(MHD_Connection* connection) {
    IPAddr const address = peerOf(connection);
    int const socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
    peers_[connection] = {.address = address, .socket = socket, .deadline = Clock::now() + options_.requestTime};
    ++openByAddress_[address.value];
}

// `opened` adds the entry and the count together, so a known peer always has a count to lower. An
// address whose count reaches zero is dropped, which keeps the map to addresses with open
// connections.
void WebServer::closed(MHD_Connection* connection) {
    auto const peer = peers_.find(connection);
    if (peer == peers_.end())
        return;
    auto const open = openByAddress_.find(peer->second.address.value);
    if (--open->second == 0)
        openByAddress_.erase(open);
    peers_.erase(peer);
}

void WebServer::headArrived(MHD_Connection* connection, Request const& head) {
    std::string const announced(head.headers.get("Content-Length"));
    // A body of 1 MiB adds 1048576 / 16384 = 64 seconds to the request's time; one below 16 KiB
    // adds none, as does a missing or unreadable length. An absurdly large number is held to
    // `kLongestBody`, so the sum cannot overflow.
    auto const bodySeconds = std::chrono::seconds(std::strtoull(announced.c_str(), nullptr, 10) / kSlowestBody);
    if (auto const peer = peers_.find(connection); peer != peers_.end())
        peer->second.deadline += std::min(bodySeconds, kLongestBody);
}

void WebServer::answerQueued(MHD_Connection* connection) {
    if (auto const peer = peers_.find(connection); peer != peers_.end())
        peer->second.deadline = Clock::time_point::max();
}

void WebServer::answerSent(MHD_Connection* connection) {
    // The time for the next request starts now, so a kept connection on which none arrives is cut
    // as well.
    if (auto const peer = peers_.find(connection); peer != peers_.end())
        peer->second.deadline = Clock::now() + options_.requestTime;
}

void WebServer::cutOverdue() {
    auto const now = Clock::now();
    for (auto& [connection, peer] : peers_) {
        // The socket belongs to the library, so it is shut but not closed here. The entry stays
        // until `closed` removes it, and `isCut` keeps later ticks from shutting it again.
        if (peer.deadline <= now && !peer.isCut) {
            shutdown(peer.socket, SHUT_RDWR);
            peer.isCut = true;
        }
    }
}

int WebServer::millisecondsToWait() const {
    // Rounded up: with 0.4 ms left, rounding down would give 0 and make `serve` spin until the
    // tick.
    auto const untilTick = std::chrono::ceil<std::chrono::milliseconds>(nextTick_ - Clock::now()).count();
    MHD_UNSIGNED_LONG_LONG untilWork = 0;
    // MHD_NO means that the library has no timeout pending, and then only the tick counts. The
    // comparison is safe for a negative `untilTick`, which ends as 0 below.
    if (MHD_get_timeout(daemon_, &untilWork) == MHD_YES && std::cmp_less(untilWork, untilTick))
        return static_cast<int>(untilWork);
    return std::max(static_cast<int>(untilTick), 0);
}

}  // namespace varnel::web
