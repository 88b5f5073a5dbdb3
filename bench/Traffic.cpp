#include "bench/Traffic.h"

#include <fmt/core.h>

#include <algorithm>

#include "bench/Population.h"
#include "platform/dbservice/Digest.h"
#include "platform/dbservice/radius/Packet.h"

namespace varnel::bench {
namespace {

using namespace db::radius;

constexpr std::uint32_t kOverlappingSessions = 1000;
constexpr std::uint32_t kUserNetwork = 0x0b000000;
constexpr std::uint32_t kBytesPerSecond = 50'000;
constexpr std::size_t kSignatureSize = 16;

struct Report {
    std::uint32_t status;
    std::uint32_t uptime;
};

constexpr Report kReports[Traffic::kReportsPerSession] = {
    {acctStatus::start, 0}, {acctStatus::interim, 300}, {acctStatus::stop, 450}};

std::uint32_t userOf(std::uint32_t serial) {
    return offlineUsers()[serial % offlineUsers().size()];
}

PacketWriter begin(Code code, std::size_t place, std::uint32_t serial) {
    PacketWriter packet(code, static_cast<std::uint8_t>(place % kIdentifierCount));
    packet.add(Attribute::UserName, userName(userOf(serial)))
        .add(Attribute::CallingStationId, "02:00:00:00:00:01")
        .add(Attribute::NasPort, 1)
        .add(Attribute::AcctSessionId, fmt::format("load-{:08x}", serial));
    return packet;
}

/// By CHAP, with a Message-Authenticator.
std::string logon(std::size_t place, std::uint32_t serial, std::string_view wrongness = {}) {
    std::string const chapId = "1";
    std::string const challenge = db::md5(std::to_string(serial));
    std::string bytes = begin(Code::AccessRequest, place, serial)
                            .add(Attribute::ChapChallenge, challenge)
                            .add(Attribute::ChapPassword, chapId + db::md5(chapId + userPassword(userOf(serial)) +
                                                                           std::string(wrongness) + challenge))
                            .add(Attribute::MessageAuthenticator, std::string(kSignatureSize, '\0'))
                            .signAsRequest(kRouterSecret);
    return bytes.replace(bytes.size() - kSignatureSize, kSignatureSize, db::hmacMd5(kRouterSecret, bytes));
}

std::string accounting(std::size_t place, std::uint32_t serial, Report report) {
    return begin(Code::AccountingRequest, place, serial)
        .add(Attribute::AcctStatusType, report.status)
        .add(Attribute::FramedIpAddress, kUserNetwork + serial)
        .add(Attribute::AcctSessionTime, report.uptime)
        .add(Attribute::AcctInputOctets, report.uptime * kBytesPerSecond)
        .add(Attribute::AcctOutputOctets, report.uptime * kBytesPerSecond)
        .signAsRequest(kRouterSecret);
}

}  // namespace

Traffic::Requests Traffic::logons(std::size_t count) {
    Requests requests;
    while (requests.size() < count)
        requests.push_back(logon(requests.size(), nextSerial_++));
    return requests;
}

Traffic::Requests Traffic::refusedLogons(std::size_t count) {
    Requests requests;
    while (requests.size() < count)
        requests.push_back(logon(requests.size(), nextSerial_++, "-wrong"));
    return requests;
}

Traffic::Requests Traffic::sessions(std::size_t count) {
    return generate(count, false);
}

Traffic::Requests Traffic::mixed(std::size_t sessionCount) {
    return generate(sessionCount, true);
}

Traffic::Requests Traffic::generate(std::size_t sessionCount, bool withLogons) {
    Requests requests;
    for (auto const end = static_cast<std::uint32_t>(nextSerial_ + sessionCount); nextSerial_ < end;) {
        std::uint32_t const first = nextSerial_;
        nextSerial_ = std::min(first + kOverlappingSessions, end);
        for (Report const& report : kReports) {
            for (std::uint32_t serial = first; serial < nextSerial_; ++serial) {
                // For a user whose session is yet to come, so that it does not race the start of that session.
                if (withLogons && report.status == acctStatus::start)
                    requests.push_back(logon(requests.size(), serial + kOverlappingSessions));
                requests.push_back(accounting(requests.size(), serial, report));
            }
        }
    }
    return requests;
}

}  // namespace varnel::bench
