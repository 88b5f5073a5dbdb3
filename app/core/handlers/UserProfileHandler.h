#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class UserProfile;
class VarnelTableFilter;

class UserProfileHandler : public RecordHandler<UserProfileHandler, UserProfile, handler::userProfiles, VarnelHandler> {
public:
    std::string_view getClass() const override { return "UserProfileHandler"; }
    void initDependencies() override;

    /// The user's listed profiles that also match the filter, if there is one, by descending state.
    std::vector<Reference<UserProfile>> getForUser(std::uint32_t userId,
                                                   VarnelTableFilter const* filter = nullptr) const;
    /// `kNoId` outside a session.
    std::uint32_t getUserProfileCount(std::uint32_t userId) const;

    /// Removes a user profile with its purchase and payments. Shows a failure on the result line.
    void removeUpAndFriends(std::uint32_t userProfileId);
};

}  // namespace varnel
