/*
 * Adds up usage, combines the limits of several profile parts and tells when usage has reached a
 * limit, where a limit of 0 means none.
 */
#include "platform/dbservice/accounting/Limits.h"

#include <algorithm>

namespace varnel::db {

Usage& Usage::operator+=(Usage const& more) {
    // Uptime shares the cap on bytes, so one loop serves all three counters.
    for (auto const amount : {&Usage::download, &Usage::upload, &Usage::uptime})
        this->*amount = std::min(this->*amount + more.*amount, kMaxBytes);
    return *this;
}

void Limits::merge(Limits const& other) {
    for (auto const limit : {&Limits::download, &Limits::upload, &Limits::transfer, &Limits::uptime})
        this->*limit = stricterLimit(this->*limit, other.*limit);
    rate.merge(other.rate);
    // Texts have no stricter one, so the first that is set stays and the order of merging matters.
    for (auto const text : {&Limits::groupName, &Limits::ipPool, &Limits::addressList}) {
        if ((this->*text).empty())
            this->*text = other.*text;
    }
}

bool Limits::isExhaustedBy(Usage const& used) const {
    // Meeting a limit exactly is enough: a transfer of 100 is reached by 60 down and 40 up.
    auto const isReached = [](std::uint64_t limit, std::uint64_t amount) { return limit != 0 && amount >= limit; };
    return isReached(download, used.download) || isReached(upload, used.upload) ||
           isReached(transfer, used.download + used.upload) || isReached(uptime, used.uptime);
}

}  // namespace varnel::db
