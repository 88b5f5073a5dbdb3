/*
 * Keeps answers in two generations, the newer of which becomes the older after 30 seconds or 8192
 * entries, so that old ones go without a scan.
 */
#include "platform/dbservice/radius/RecentRequests.h"

#include <cstdlib>
#include <utility>

#include "platform/dbservice/Digest.h"

namespace varnel::db::radius {
namespace {

constexpr Time kGenerationTime = 30;
constexpr std::size_t kGenerationSize = 8192;

}  // namespace

RecentRequests::Id::Id(Endpoint sender, Packet const& request)
    : slot(std::uint64_t{sender.address.value} << 32 | std::uint64_t{sender.port} << 16 | request.identifier()),
      digest(md5(request.bytes())) {}

std::string const* RecentRequests::find(Id const& id, Time now) {
    Time const age = std::abs(now - newerSince_);
    if (age >= kGenerationTime || newer_.size() >= kGenerationSize) {
        older_ = std::exchange(newer_, {});
        // After 60 seconds without a turn even the newer entries have expired.
        if (age >= 2 * kGenerationTime)
            older_.clear();
        newerSince_ = now;
    }
    for (auto const* const generation : {&newer_, &older_}) {
        auto const found = generation->find(id.slot);
        // A reused identifier with different bytes counts as a new request.
        if (found != generation->end() && found->second.digest == id.digest)
            return &found->second.answer;
    }
    return nullptr;
}

void RecentRequests::remember(Id const& id, std::string answer) {
    newer_[id.slot] = {id.digest, std::move(answer)};
}

void RecentRequests::forget(Id const& id) {
    newer_.erase(id.slot);
    older_.erase(id.slot);
}

}  // namespace varnel::db::radius
