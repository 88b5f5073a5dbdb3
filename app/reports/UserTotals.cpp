/*
 * Adds up a user's lines: the price and the outermost dates at once, the sessions only when their
 * total is asked for, by merging all that were collected.
 */
#include "app/reports/UserTotals.h"

#include <algorithm>

#include "app/records/billing/UserProfile.h"
#include "app/records/profiles/Profile.h"

namespace varnel {

Reference<Session> mergeSessions(SessionList sessions) {
    // The list is a copy of its own, so sorting it leaves the caller's order alone.
    std::ranges::stable_sort(sessions, {}, [](auto const& session) { return session->getFromTime(); });
    auto merged = makeRef<Session>();
    // The sum is the upper bound for the merged uptime: sessions of 3600 and 1800 seconds cannot
    // make more than 5400.
    std::uint64_t counted = 0;
    for (auto const& session : sessions) {
        merged->merge(*session);
        counted += session->getUptime();
    }
    // A span includes both of its ends, so an hour from 12:00:00 to 13:00:00 would count a second too many.
    merged->limitUptime(counted);
    return merged;
}

void UserTotals::add(UserProfile const& userProfile, Profile const* profile) {
    // 0 means that there is no start yet; without this test, no later start could be smaller.
    if (profileStart_ == 0 || userProfile.getActivated() < profileStart_)
        profileStart_ = userProfile.getActivated();
    profileEnd_ = std::max(profileEnd_, userProfile.getEndTime());
    if (profile)
        price_ += profile->getPrice();
}

void UserTotals::add(SessionList const& sessions) {
    sessions_.insert(sessions_.end(), sessions.begin(), sessions.end());
}

}  // namespace varnel
