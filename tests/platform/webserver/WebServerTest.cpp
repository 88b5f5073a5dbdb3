/*
 * Tests the web server over real loopback sockets, with an echo servlet that reports what it was
 * given. The constructor points the file roots into a temporary directory, and tests write files
 * there. start() then runs the server on a thread of its own until the fixture is destroyed. fetch
 * makes complete requests, while stallAfter leaves a connection hanging so that limits and
 * deadlines can be observed. Many tests bind clients to different 127.x.x.x addresses, which the
 * server sees as different hosts.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <thread>

#include "platform/base/Files.h"
#include "platform/message/Protocol.h"
#include "platform/webserver/Exchange.h"
#include "platform/webserver/LoadServlet.h"
#include "platform/webserver/ServiceContext.h"
#include "platform/webserver/WebServer.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempDir.h"
#include "tests/support/http/HttpClient.h"

namespace varnel::web {
namespace {

using testing::HasSubstr;

class WebServerTest : public testing::Test {
protected:
    WebServerTest() { setFileRoots(dir_ / "assets", dir_ / "pckg"); }

    void start(WebOptions options = {}) {
        // Port 0 lets the system pick a free one; fetch and stallAfter read it back from
        // server_.origin().
        options.http.port = 0;
        ASSERT_EQ(server_.start(options), "");
        thread_ = std::jthread([this](std::stop_token const& stop) {
            // A stop request sets the flag and also writes to wake_, so that a serve() waiting for
            // events returns and the loop sees the flag.
            std::stop_callback const wake(stop, [this] { eventfd_write(wake_.get(), 1); });
            while (!stop.stop_requested())
                server_.serve(wake_.get());
        });
    }

    Response fetch(std::string const& path, test::FetchOptions const& options = {}) const {
        return test::fetch(server_.origin() + path, options);
    }

    /// A client from the address `from` that sends `bytes`, and then neither sends nor reads.
    FileDescriptor stallAfter(std::string_view bytes, std::string_view from = "127.0.0.1") const {
        // The last piece of the origin between slashes is its address and port.
        auto const endpoint = Endpoint::fromStr(split(server_.origin(), '/').back()).value();
        sockaddr_in const address{AF_INET, htons(endpoint.port), {htonl(endpoint.address.value)}};
        sockaddr_in const local{AF_INET, 0, {htonl(IPAddr::fromStr(from)->value)}};
        FileDescriptor client(socket(AF_INET, SOCK_STREAM, 0));
        EXPECT_EQ(bind(client.get(), reinterpret_cast<sockaddr const*>(&local), sizeof local), 0);
        EXPECT_EQ(connect(client.get(), reinterpret_cast<sockaddr const*>(&address), sizeof address), 0);
        EXPECT_EQ(write(client.get(), bytes.data(), bytes.size()), std::ssize(bytes));
        return client;
    }

    /// Whether the server has closed the client's connection, waiting for that at most `patience`.
    static bool isClosed(FileDescriptor const& client, std::chrono::milliseconds patience) {
        pollfd watched{.fd = client.get(), .events = POLLIN};
        char byte = 0;
        // Readable with nothing to read means closed or reset. If the server has sent data
        // instead, one byte is consumed and the answer is false.
        return poll(&watched, 1, static_cast<int>(patience.count())) == 1 && read(client.get(), &byte, 1) <= 0;
    }

    test::TempDir dir_;
    std::string error_;
    ServiceContext context_{dir_.path()};
    // error_ and context_ are handed over here, so they have to be declared before server_.
    WebServer server_{*loadServlet(ECHO_SERVLET, error_), context_};
    FileDescriptor wake_{eventfd(0, 0)};
    // Declared last and so destroyed first: its destructor requests the stop and joins while
    // server_ and wake_ still exist.
    std::jthread thread_;
};

TEST_F(WebServerTest, LeadsTheTwoBasePathsToTheServlet) {
    start();
    // The answer's fields, split at the bars, are method and base path, sub-path, q, cookie c,
    // client address, transport and body. Here %20 becomes a space and "1+%262" becomes "1 &2".
    EXPECT_EQ(fetch("/user/a%20b?q=1+%262&flag", {.headers = {"Cookie: a=1; c=2"}}).body,
              "GET user|a b|1 &2|2|127.0.0.1|plain|");
    // Giving a body, even an empty one, turns the fetch into a POST. The body comes back
    // undecoded.
    EXPECT_EQ(fetch("/varnel", {.body = "x=%20"}).body, "POST varnel||||127.0.0.1|plain|x=%20");
    EXPECT_EQ(fetch("/varnel").headers.get("Cache-Control"), "no-store");
    EXPECT_EQ(fetch("/").headers.get("Location"), "/user");
    // A base path has to end at a segment boundary; a longer word that begins with it does not
    // match.
    EXPECT_EQ(fetch("/varnelx").status, httpStatus::notFound);
    EXPECT_EQ(fetch("/vn/a.css", {.body = ""}).status, httpStatus::methodNotAllowed);
}

TEST_F(WebServerTest, ServesStaticFilesAndPrefersTheOperatorsCopy) {
    // The upper-case extension must still give image/gif.
    dir_.write("assets/web/vn/img/logo.GIF", "GIF89a");
    dir_.write("assets/web/vnfiles/report.css", "built in");
    start();

    Response const logo = fetch("/vn/img/logo.GIF");
    EXPECT_EQ(logo.body, "GIF89a");
    EXPECT_EQ(logo.headers.get("Content-Type"), "image/gif");
    EXPECT_EQ(logo.headers.get("X-Content-Type-Options"), "nosniff");

    Response const sheet = fetch("/vnfiles/report.css");
    EXPECT_EQ(sheet.body, "built in");
    test::FetchOptions const ifChanged{.headers = {"If-None-Match: " + std::string(sheet.headers.get("ETag"))}};
    EXPECT_EQ(fetch("/vnfiles/report.css", ifChanged).status, httpStatus::notModified);
    // The operator's copy now hides the built-in one. Its ETag differs, so the same conditional
    // request gets a full answer instead of 304.
    dir_.write("pckg/vnfiles/report.css", "the operator's");
    EXPECT_EQ(fetch("/vnfiles/report.css", ifChanged).body, "the operator's");
}

TEST_F(WebServerTest, RefusesPathsThatLeaveTheirDirectory) {
    // These files exist, so a 404 for a path that leads to one comes from the refusal and not from
    // a missing file.
    for (auto const* file :
         {"main.db", "pckg/backup.tar", "pckg/vnfiles/.hidden", "assets/web/vn/img/a", "assets/web/b"})
        dir_.write(file, "secret");
    start();
    for (auto const* path :
         {"/vnfiles/../backup.tar", "/vnfiles/%2e%2e/backup.tar", "/vnfiles/..%2f..%2fmain.db", "/vnfiles/.hidden",
          "/vn/img/../../b", "/vn//etc/passwd", "/vn/img", "/vn/", "/b", "/backup.tar",
          "/user/download?file=/var/pckg/../main.db", "/user/download?file=/etc/passwd"})
        EXPECT_EQ(fetch(path).status, httpStatus::notFound) << path;
}

TEST_F(WebServerTest, BoundsEveryRequestButAnUpload) {
    start();
    std::string const tooMuch(kMaxBodySize + 1, 'x');
    // Dropping one character leaves exactly kMaxBodySize, which is still accepted.
    EXPECT_EQ(fetch("/user", {.body = tooMuch.substr(1)}).status, httpStatus::ok);
    // The declared length alone is enough for a refusal; no such body is ever sent.
    EXPECT_EQ(fetch("/user", {.body = "", .headers = {"Content-Length: 9999999999"}}).status, httpStatus::tooLarge);
    // A chunked body declares no length, so the limit has to apply to the bytes as they arrive.
    EXPECT_EQ(fetch("/user", {.body = tooMuch, .headers = {"Transfer-Encoding: chunked"}}).status,
              httpStatus::tooLarge);
    EXPECT_NE(fetch("/user", {.headers = {"Cookie: " + tooMuch.substr(0, 50'000)}}).status, httpStatus::ok);
    EXPECT_EQ(fetch("/user/upload", {.body = std::string(20'000'000, 'x')}).body, "20000000");
}

TEST_F(WebServerTest, StreamsADownload) {
    // Zero bytes show that the content is not treated as a C string, and the ending shows that the
    // last part arrives.
    std::string const archive = std::string(5'000'000, '\0') + "end";
    dir_.write("pckg/backup.tar", archive);
    start();
    // Comparing inside EXPECT_TRUE keeps a failure from printing five megabytes.
    EXPECT_TRUE(fetch("/user/download?file=/var/pckg/backup.tar").body == archive);

    Response const missing = fetch("/user/download?file=/var/pckg/missing.tar");
    EXPECT_EQ(missing.status, httpStatus::notFound);
    EXPECT_EQ(missing.headers.get("Content-Disposition"), "");
}

TEST_F(WebServerTest, StalledClientsHoldNobodyUpAndABrokenUploadIsDropped) {
    dir_.write("pckg/backup.tar", std::string(30'000'000, 'x'));
    start();
    // Four clients stall at different stages: within the head, within the body, without reading a
    // download, and three bytes into a huge upload. That the server still answers shows that none
    // of them blocks it.
    auto const inHead = stallAfter("GET /user HTTP/1.1\r\nHo");
    auto const inBody = stallAfter("POST /user HTTP/1.1\r\nHost: a\r\nContent-Length: 9\r\n\r\nabc");
    auto inDownload = stallAfter("GET /user/download?file=/var/pckg/backup.tar HTTP/1.1\r\nHost: a\r\n\r\n");
    auto inUpload = stallAfter("POST /user/upload HTTP/1.1\r\nHost: a\r\nContent-Length: 9999999999\r\n\r\nabc");
    // One sink is open, that of the unfinished upload. The loop waits because the server may not
    // have read that request yet.
    EXPECT_TRUE(test::eventually([&] { return fetch("/user/sinks").body == "1"; }));

    // Assigning an empty descriptor closes the connection. The broken upload must then release its
    // sink.
    inDownload = {};
    inUpload = {};
    EXPECT_TRUE(test::eventually([&] { return fetch("/user/sinks").body == "0"; }));
}

TEST_F(WebServerTest, OneAddressCannotTakeTheConnectionsOfOthers) {
    start();
    // Holding the descriptors keeps the connections open while the other addresses try theirs.
    std::vector<FileDescriptor> tricklers;
    for (int i = 0; i < 1100; ++i)
        tricklers.push_back(stallAfter("GET /user HTTP/1.1\r\nX-Slow: a", "127.0.0.2"));

    for (auto const* other : {"127.0.0.3", "127.9.8.7"})
        EXPECT_EQ(fetch("/user", {.from = other, .timeoutMs = 1000}).status, httpStatus::ok) << other;
    // The limit turns the newcomer away and leaves connections already accepted alone.
    EXPECT_TRUE(isClosed(tricklers.back(), std::chrono::seconds(5)));
    EXPECT_FALSE(isClosed(tricklers.front(), std::chrono::milliseconds(0)));
}

TEST_F(WebServerTest, ARequestThatTricklesInIsCutAtItsDeadline) {
    start({.requestTime = std::chrono::seconds(1)});
    for (std::string_view const start : {"GET /user HTTP/1.1\r\nX-Slow: ",
                                         "POST /user HTTP/1.1\r\nHost: a\r\n"
                                         "Content-Length: 9000\r\n\r\n"}) {
        // The first start trickles within a header, the second within a body, so the deadline has
        // to cover both.
        FileDescriptor const trickler = stallAfter(start, "127.0.0.5");
        // A byte each tenth of a second renews any idle time-out; the request would take a quarter of an hour.
        int sent = 0;
        // Each round waits up to 100 ms and sends a byte. A hundred rounds take about ten seconds
        // against a deadline of one, so the server should close after roughly ten bytes.
        while (sent < 100 && !isClosed(trickler, std::chrono::milliseconds(100)))
            sent += static_cast<int>(write(trickler.get(), "a", 1));
        EXPECT_LT(sent, 100) << start;
    }
    EXPECT_EQ(fetch("/user", {.from = "127.0.0.5"}).status, httpStatus::ok);
}

TEST_F(WebServerTest, BelievesForwardedAddressesOnlyFromATrustedProxy) {
    IPAddr const proxy = *IPAddr::fromStr("127.0.0.7");
    start({.trustedProxies = {proxy}, .connectionsPerAddress = 2});
    auto const remoteHost = [&](std::string const& from, std::string const& forwarded) {
        auto const answer = fetch("/user", {.headers = {"X-Forwarded-For: " + forwarded}, .from = from}).body;
        return std::string(split(answer, '|').at(4));
    };
    // The last address in the list counts, being the one the proxy itself added. Below, a trusted
    // proxy at the end is skipped, an unreadable entry falls back to the connection's address, and
    // an untrusted sender's header is ignored.
    EXPECT_EQ(remoteHost("127.0.0.7", "10.1.1.1, 10.2.2.2"), "10.2.2.2");
    EXPECT_EQ(remoteHost("127.0.0.7", "10.1.1.1,127.0.0.7"), "10.1.1.1");
    EXPECT_EQ(remoteHost("127.0.0.7", "unknown"), "127.0.0.7");
    EXPECT_EQ(remoteHost("127.0.0.8", "10.2.2.2"), "127.0.0.8");

    // The proxy carries everybody's connections, so it has no limit of its own.
    auto const first = stallAfter("GET /user HTTP/1.1\r\nX-Slow: a", "127.0.0.7");
    auto const second = stallAfter("GET /user HTTP/1.1\r\nX-Slow: a", "127.0.0.7");
    // The two stalled connections already use up the limit of two, so this third one succeeds only
    // through the exemption.
    EXPECT_EQ(fetch("/user", {.from = "127.0.0.7"}).status, httpStatus::ok);
}

TEST_F(WebServerTest, HandsTheServletTheRepliesItWaitsForOnItsOwnThread) {
    start();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fetch("/user/later").status, httpStatus::ok);
    std::string const lost = std::to_string(+error::noConnection);
    // The requests were answered before their replies came in, so the test polls until all three
    // are listed, each with the same connection error.
    EXPECT_TRUE(test::eventually([&] { return fetch("/user/replies").body == fmt::format("{0},{0},{0}", lost); }))
        << fetch("/user/replies").body;
}

TEST_F(WebServerTest, SpeaksTls) {
    std::string const cert = dir_ / "cert.pem";
    std::string const key = dir_ / "key.pem";
    std::string const command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=varnel "
        "-addext subjectAltName=IP:127.0.0.1 2>/dev/null -out " +
        cert + " -keyout " + key;
    ASSERT_EQ(std::system(command.c_str()), 0);
    dir_.write("pckg/backup.tar", std::string(1'000'000, 'x'));

    // Key and certificate are swapped here, so the start has to fail with a message. The same
    // server object must then start with the right pair.
    EXPECT_THAT(server_.start({{IPAddr{INADDR_LOOPBACK}, 0}, key, cert}), HasSubstr("not a PEM certificate"));
    start({.tlsCertFile = cert, .tlsKeyFile = key});
    EXPECT_THAT(fetch("/user", {.trustedCertFile = cert}).body, HasSubstr("|secure|"));
    // A TLS record carries at most 16 KiB, so this download and the upload below span many
    // records.
    EXPECT_EQ(fetch("/user/download?file=/var/pckg/backup.tar", {.trustedCertFile = cert}).body.size(), 1'000'000);
    EXPECT_EQ(fetch("/user/upload", {.body = std::string(3'000'000, 'x'), .trustedCertFile = cert}).body, "3000000");
}

}  // namespace
}  // namespace varnel::web
