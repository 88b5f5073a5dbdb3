/*
 * Serves HTTP on loopback from one thread, a connection at a time. `serve` reads a request, files
 * it in `requests_`, and waits until `response_` is not empty before it answers. `mutex_` guards
 * both, and `changed_` announces new requests as well as new answers.
 */
#include "tests/support/service/ScriptedGateway.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>

namespace varnel::test {
namespace {

// The body's length is taken from the head: with the blank line at offset 80 and "Content-Length:
// 5", the request is complete at 80 + 4 + 5 = 89 bytes. A request without that header never counts
// as complete.
bool isComplete(std::string const& request) {
    constexpr std::string_view kLength = "Content-Length: ", kEndOfHead = "\r\n\r\n";
    auto const length = request.find(kLength), head = request.find(kEndOfHead);
    return length != request.npos && head != request.npos &&
           request.size() >= head + kEndOfHead.size() + std::stoul(request.substr(length + kLength.size()));
}

}  // namespace

ScriptedGateway::ScriptedGateway() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port is left at zero, so the system picks a free one, which `getsockname` reads back for
    // the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(listen(listener_.get(), SOMAXCONN), 0);
    getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &size);
    url_ = fmt::format("http://127.0.0.1:{}/verify", ntohs(address.sin_port));

    answerWith("VERIFIED");
    thread_ = std::thread([this] {
        while (FileDescriptor const connection{accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)})
            serve(connection.get());
    });
}

ScriptedGateway::~ScriptedGateway() {
    // Frees a request that is still held; otherwise `serve` would wait on and the join would never
    // return.
    answerWith("closing", 503);
    // Wakes the thread from `accept4`, whose failure ends its loop.
    shutdown(listener_.get(), SHUT_RDWR);
    thread_.join();
}

void ScriptedGateway::answerWith(std::string body, int status) {
    std::lock_guard const lock(mutex_);
    response_ =
        fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
    changed_.notify_all();
}

void ScriptedGateway::hold() {
    std::lock_guard const lock(mutex_);
    response_.clear();
}

std::string ScriptedGateway::awaitRequest(std::size_t count) {
    std::unique_lock lock(mutex_);
    // `count` starts at 1: for 2, this waits for two requests and returns `requests_[1]`.
    if (changed_.wait_for(lock, std::chrono::seconds(30), [&] { return requests_.size() >= count; }))
        return requests_[count - 1];
    ADD_FAILURE() << "request " << count << " never came";
    return {};
}

void ScriptedGateway::serve(int connection) {
    std::string request;
    while (!isComplete(request)) {
        std::array<char, 4096> block;
        ssize_t const count = recv(connection, block.data(), block.size(), 0);
        if (count <= 0)
            return;
        request.append(block.data(), count);
    }

    std::unique_lock lock(mutex_);
    requests_.push_back(std::move(request));
    changed_.notify_all();
    // The wait releases the mutex, so `answerWith` and `awaitRequest` can go on while a request is
    // held.
    changed_.wait(lock, [&] { return !response_.empty(); });
    send(connection, response_.data(), response_.size(), MSG_NOSIGNAL);
}

}  // namespace varnel::test
