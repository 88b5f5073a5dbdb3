#include "bench/LoadGenerator.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>

#include <algorithm>

#include "bench/Population.h"
#include "bench/Ports.h"
#include "platform/dbservice/radius/Packet.h"

namespace varnel::bench {
namespace {

using namespace db::radius;

constexpr std::chrono::seconds kPatience{10};
constexpr int kReceiveBufferBytes = 1 << 20;

bool isLogon(std::string_view request) {
    return static_cast<Code>(request.front()) == Code::AccessRequest;
}

bool deserves(Packet const& answer, std::string_view request, LoadGenerator::Expect expected) {
    bool isRight = answer.code() == Code::AccountingResponse;
    if (isLogon(request)) {
        // The session time-out shows that the user's profile was consulted.
        isRight = expected == LoadGenerator::Expect::Acceptance
                      ? answer.code() == Code::AccessAccept && answer.has(Attribute::SessionTimeout)
                      : answer.code() == Code::AccessReject;
    }
    return isRight && answer.answers(*Packet::parse(request), kRouterSecret);
}

}  // namespace

LoadGenerator::LoadGenerator(std::uint16_t radiusPort, Traffic::Requests const& requests, Pace pace, Expect expected)
    : radiusPort_(radiusPort),
      requests_(requests),
      pace_(pace),
      expected_(expected),
      socket_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    setsockopt(socket_.get(), SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
    EXPECT_TRUE(bindInRange(socket_.get())) << "every port of the range is taken";
    latencies_.reserve(requests.size());
}

LoadGenerator::Outcome LoadGenerator::run(std::uint16_t radiusPort, Traffic::Requests const& requests, Pace pace,
                                          Expect expected) {
    LoadGenerator load(radiusPort, requests, pace, expected);
    while (load.latencies_.size() < requests.size() && !testing::Test::HasFailure()) {
        auto const due = load.nextDue();
        if (due && *due <= Clock::now())
            load.send(*due);
        else if (!load.receive() && !load.awaitAnswer(due.value_or(Clock::now() + kPatience)) && !due)
            ADD_FAILURE() << load.sent_ - load.latencies_.size() << " RADIUS requests got no answer";
    }
    std::chrono::duration<double> const time = Clock::now() - load.start_;
    return {static_cast<double>(requests.size()) / time.count(), std::move(load.latencies_)};
}

std::optional<Clock::time_point> LoadGenerator::nextDue() const {
    if (sent_ == requests_.size() || sent_ - latencies_.size() >= pace_.mostInFlight ||
        inFlight_[sent_ % kIdentifierCount])
        return std::nullopt;
    return pace_.interval == Clock::duration::zero() ? Clock::now()
                                                     : start_ + pace_.interval * static_cast<long>(sent_);
}

void LoadGenerator::send(Clock::time_point due) {
    std::string const& request = requests_[sent_];
    inFlight_[sent_++ % kIdentifierCount] = {request, due};
    sockaddr_in const server{
        AF_INET, htons(isLogon(request) ? radiusPort_ : radiusPort_ + 1), {htonl(INADDR_LOOPBACK)}};
    sendto(socket_.get(), request.data(), request.size(), 0, reinterpret_cast<sockaddr const*>(&server), sizeof server);
}

bool LoadGenerator::receive() {
    char datagram[kMaxPacketSize];
    ssize_t const size = recv(socket_.get(), datagram, sizeof datagram, MSG_DONTWAIT);
    if (size < 0)
        return false;

    auto const answer = Packet::parse({datagram, static_cast<std::size_t>(size)});
    auto const asked = answer ? std::exchange(inFlight_[answer->identifier()], std::nullopt) : std::nullopt;
    if (asked && deserves(*answer, asked->request, expected_))
        latencies_.push_back(millisecondsSince(asked->due));
    else
        ADD_FAILURE() << "a RADIUS answer is not the one that its request deserves";
    return true;
}

bool LoadGenerator::awaitAnswer(Clock::time_point until) const {
    auto const left = std::max(until - Clock::now(), Clock::duration::zero());
    auto const seconds = std::chrono::floor<std::chrono::seconds>(left);
    timespec const timeout{seconds.count(), std::chrono::nanoseconds(left - seconds).count()};
    pollfd watched{socket_.get(), POLLIN};
    return ppoll(&watched, 1, &timeout, nullptr) > 0;
}

}  // namespace varnel::bench
