#pragma once

#include <vector>

#include "app/records/network/Session.h"

namespace varnel {

class Profile;

using SessionList = std::vector<Reference<Session>>;

/// The sessions as one, in which each second counts once however they overlap. The originals stay as they are.
Reference<Session> mergeSessions(SessionList sessions);

/// What one user's lines of a report add up to.
class UserTotals {
public:
    /// The profile is null when it cannot be read.
    void add(UserProfile const& userProfile, Profile const* profile);
    /// Takes single sessions: in a merged one, the gaps could no longer be told from time online.
    void add(SessionList const& sessions);

    std::uint64_t getPrice() const { return price_; }
    /// 0 until a user profile is added.
    std::uint32_t getProfileStart() const { return profileStart_; }
    std::uint32_t getProfileEnd() const { return profileEnd_; }
    Reference<Session> getSession() const { return mergeSessions(sessions_); }

private:
    std::uint64_t price_ = 0;
    std::uint32_t profileStart_ = 0;
    std::uint32_t profileEnd_ = 0;
    SessionList sessions_;
};

}  // namespace varnel
