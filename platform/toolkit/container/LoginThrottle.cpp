#include "platform/toolkit/container/LoginThrottle.h"

#include <algorithm>

namespace varnel {
namespace {

/// Beyond this many doublings the longest wait has long been reached.
constexpr unsigned kMostDoublings = 30;

}  // namespace

std::chrono::seconds FailureBackoff::waitFor(std::string const& key, SessionTime now) const {
    auto const entry = entries_.find(key);
    if (entry == entries_.end() || entry->second.failures < rules_.freeFailures ||
        now - entry->second.last >= rules_.forgetAfter)
        return {};

    unsigned const doublings = std::min(entry->second.failures - rules_.freeFailures, kMostDoublings);
    auto const wait = std::min(rules_.firstWait * (std::int64_t{1} << doublings), rules_.longestWait);
    auto const left = std::chrono::ceil<std::chrono::seconds>(entry->second.last + wait - now);
    return std::max(left, std::chrono::seconds::zero());
}

void FailureBackoff::fail(std::string const& key, SessionTime now) {
    auto [entry, isNew] = entries_.try_emplace(key);
    if (isNew) {
        if (entries_.size() > rules_.capacity) {
            entries_.erase(byAge_.back());
            byAge_.pop_back();
        }
        byAge_.push_front(key);
    } else {
        byAge_.splice(byAge_.begin(), byAge_, entry->second.age);
    }
    if (!isNew && now - entry->second.last >= rules_.forgetAfter)
        entry->second.failures = 0;
    ++entry->second.failures;
    entry->second.last = now;
    entry->second.age = byAge_.begin();
}

void FailureBackoff::forget(std::string const& key) {
    auto const entry = entries_.find(key);
    if (entry == entries_.end())
        return;
    byAge_.erase(entry->second.age);
    entries_.erase(entry);
}

std::chrono::seconds LoginThrottle::waitBefore(std::string_view address, std::string_view account,
                                               SessionTime now) const {
    return std::max(byAddress_.waitFor(std::string(address), now),
                    byAccount_.waitFor(accountKey(address, account), now));
}

void LoginThrottle::noteFailure(std::string_view address, std::string_view account, SessionTime now) {
    byAddress_.fail(std::string(address), now);
    byAccount_.fail(accountKey(address, account), now);
}

void LoginThrottle::noteSuccess(std::string_view address, std::string_view account) {
    byAccount_.forget(accountKey(address, account));
}

std::string LoginThrottle::accountKey(std::string_view address, std::string_view account) {
    std::string key(address);
    key += '\n';
    key += account;
    return key;
}

}  // namespace varnel
