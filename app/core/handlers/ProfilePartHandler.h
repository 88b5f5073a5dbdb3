#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class ProfilePart;
class TimeWDay;

class ProfilePartHandler : public RecordHandler<ProfilePartHandler, ProfilePart, handler::profileParts, VarnelHandler> {
public:
    std::string_view getClass() const override { return "ProfilePartHandler"; }
    void initDependencies() override;

    std::vector<Reference<ProfilePart>> getProfileParts(std::uint32_t profileId, std::string* error = nullptr) const;

    /// Gives one period of a profile a new time and one part for each of the limitations, reusing its old parts where
    /// it can. It goes on after a failure: the result is the number of parts that were added, changed or removed, and
    /// `error` becomes the first reason why one was not.
    std::uint32_t changeParts(std::uint32_t profileId, TimeWDay const& oldTime, TimeWDay const& newTime,
                              std::vector<Reference<ProfilePart>> const& oldParts,
                              std::set<std::uint32_t> const& limitationIds, std::string& error);
};

}  // namespace varnel
