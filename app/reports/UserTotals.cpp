#include "app/reports/UserTotals.h"

#include <algorithm>

#include "app/records/billing/UserProfile.h"
#include "app/records/profiles/Profile.h"

namespace varnel {

Reference<Session> mergeSessions(SessionList sessions) {
    if (sessions.empty())
        return makeRef<Session>();
    std::ranges::stable_sort(sessions, {}, [](auto const& session) { return session->getFromTime(); });
    auto merged = makeRef<Session>(*sessions.front());
    std::for_each(sessions.begin() + 1, sessions.end(), [&](auto const& session) { merged->merge(*session); });
    return merged;
}

void UserTotals::add(UserProfile const& userProfile, Profile const* profile) {
    if (profileStart_ == 0 || userProfile.getActivated() < profileStart_)
        profileStart_ = userProfile.getActivated();
    profileEnd_ = std::max(profileEnd_, userProfile.getEndTime());
    if (profile)
        price_ += profile->getPrice();
}

void UserTotals::add(SessionList const& sessions) {
    sessions_.insert(sessions_.end(), sessions.begin(), sessions.end());
}

Reference<Session> UserTotals::getSession() const {
    // A total starts from nothing, so that every session counts with its span.
    SessionList sessions = sessions_;
    sessions.insert(sessions.begin(), makeRef<Session>());
    return mergeSessions(std::move(sessions));
}

}  // namespace varnel
