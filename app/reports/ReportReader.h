#pragma once

#include <map>
#include <span>

#include "app/records/accounts/User.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/profiles/Profile.h"
#include "app/reports/ReportConfig.h"
#include "app/reports/UserTotals.h"

namespace varnel {

/// All that a report shows of one user.
struct UserHistory {
    Reference<User> user;
    std::vector<Reference<UserProfile>> userProfiles;  ///< Those that have started, by descending state.
    SessionList sessions;                              ///< Those that began in the period.
};

/// Reads the records of one report, a few users at a time. Users with neighbouring ids share their requests, and no
/// profile is read twice.
class ReportReader {
public:
    explicit ReportReader(ReportConfig const& config) : config_(config) {}

    /// The next users, by id. Empty after the last of them, and once a request has failed.
    std::vector<UserHistory> next();
    /// Why the users ended early; empty when they did not.
    std::string const& getError() const { return error_; }

    /// For a user profile that `next` gave; null when its profile is out of the session's reach.
    Profile const* getProfile(UserProfile const& userProfile) const { return profiles_.at(userProfile.getProfileId()); }

private:
    void readUserProfiles(std::span<UserHistory> users);
    void readSessions(std::span<UserHistory> users);
    void readProfile(std::uint32_t id);

    ReportConfig const& config_;
    std::uint32_t lastUserId_ = 0;
    std::map<std::uint32_t, Reference<Profile>> profiles_;
    std::string error_;
};

}  // namespace varnel
