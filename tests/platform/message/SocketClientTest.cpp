/*
 * Tests the client of a Unix domain socket against a small service on a thread of its own, which
 * holds its replies back until a test lets them go. This makes a request time out for certain,
 * after which the client has to tell a late reply from the one it is waiting for. The socket file
 * sits in a temporary directory, and the service must be listening before the client asks.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <functional>
#include <future>
#include <thread>

#include "platform/message/Protocol.h"
#include "platform/message/SocketClient.h"
#include "tests/support/Eventually.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDir.h"

namespace varnel {
namespace {

/// Serves one connection: waits for `requests` requests and for `release`, then echoes them all and leaves.
std::jthread echoAfter(
    std::string const& path, int requests, std::function<void()> release = [] {}) {
    sockaddr_un address{.sun_family = AF_UNIX};
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // bind fails when the path exists, and an earlier service leaves its socket file behind.
    unlink(path.c_str());
    FileDescriptor listener(socket(AF_UNIX, SOCK_STREAM, 0));
    EXPECT_EQ(bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    listen(listener.get(), 1);

    // Listening has begun before the thread starts, so a client can connect at once. The returned
    // thread joins when destroyed, which waits for ever if nobody connects.
    return std::jthread([listener = std::move(listener), requests, release = std::move(release)]() mutable {
        FileDescriptor const peer(accept(listener.get(), nullptr, nullptr));
        oz::FrameReader reader;
        std::string replies;
        for (char byte = 0; requests > 0 && read(peer.get(), &byte, 1) == 1;) {
            reader.feed({&byte, 1});
            if (auto const frame = reader.next()) {
                replies += oz::encodeFrame(frame->number, *frame->body);
                --requests;
            }
        }
        release();
        // The client may have gone already; without the flag, the signal for a broken connection
        // would end the whole test program.
        send(peer.get(), replies.data(), replies.size(), MSG_NOSIGNAL);
    });
}

TEST(SocketClient, OutlivesItsServiceAndNeverReadsALateReply) {
    test::TempDir const dir;
    oz::SocketClient client(dir / "db.sock");
    auto const ask = [&](std::uint32_t id, std::uint32_t timeoutMs) {
        return client.exchange(oz::message().insert(key::id, id), timeoutMs);
    };

    EXPECT_EQ(ask(1, 5000).get(key::errorCode), error::noConnection);
    {
        auto const service = echoAfter(dir / "db.sock", 2);
        // The service replies only after two requests, so this one must time out. The next
        // exchange then gets both replies in one go and has to skip the one for id 2.
        EXPECT_EQ(ask(2, 10).get(key::errorCode), error::timeout);
        EXPECT_TRUE(client.awaitsLateReply());
        EXPECT_EQ(ask(3, 5000).get(key::id), 3U);
        EXPECT_FALSE(client.awaitsLateReply());
    }
    // The first service has been joined and its connection closed, so the client must connect
    // anew.
    auto const restarted = echoAfter(dir / "db.sock", 1);
    EXPECT_EQ(ask(4, 5000).get(key::id), 4U);
}

TEST(SocketClient, TellsWhenALateReplyHasComeWithoutAskingAgain) {
    test::TempDir const dir;
    oz::SocketClient client(dir / "db.sock");
    std::promise<void> answer;
    auto const service = echoAfter(dir / "db.sock", 1, [&] { answer.get_future().wait(); });

    // These checks must not leave the test early: the service is joined before `answer` is
    // destroyed and would wait for a value that never comes.
    EXPECT_EQ(client.exchange(oz::message(), 10).get(key::errorCode), error::timeout);
    EXPECT_TRUE(client.awaitsLateReply());
    answer.set_value();
    EXPECT_TRUE(test::eventually([&] { return !client.awaitsLateReply(); }));
}

}  // namespace
}  // namespace varnel
