#include "app/core/handlers/ProfilePartHandler.h"

#include <algorithm>

#include "app/core/handlers/PlainHandlers.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/records/profiles/ProfilePart.h"
#include "platform/base/Trace.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

void ProfilePartHandler::initDependencies() {
    dependOn(*LimitationHandler::getSingleton());
}

std::vector<Reference<ProfilePart>> ProfilePartHandler::getProfileParts(std::uint32_t profileId,
                                                                        std::string* error) const {
    VarnelTableFilter const ofProfile(key::profilePart::profileId, profileId);
    return getRecords(&ofProfile, nullptr, error);
}

std::uint32_t ProfilePartHandler::changeParts(std::uint32_t profileId, TimeWDay const& oldTime, TimeWDay const& newTime,
                                              std::vector<Reference<ProfilePart>> const& oldParts,
                                              std::set<std::uint32_t> const& limitationIds, std::string& error) {
    std::set<std::uint32_t> missing = limitationIds;
    std::set<std::uint32_t> spareParts;
    std::vector<ProfilePart const*> movedParts;
    for (auto const& part : oldParts) {
        missing.erase(part->getLimitationId());
        if (!limitationIds.contains(part->getLimitationId()))
            spareParts.insert(part->getId());
        else if (oldTime != newTime)
            movedParts.push_back(part);
    }

    error.clear();
    std::size_t succeeded = 0;
    auto const note = [&](std::string failure) {
        if (error.empty())
            error = std::move(failure);
    };
    auto const store = [&](std::uint32_t partId, std::uint32_t limitationId) {
        ProfilePart part(profileId, limitationId, newTime);
        part.setId(partId);
        std::string failure = part.isNew() ? addObj(&part) : setObj(&part);
        succeeded += failure.empty();
        note(std::move(failure));
    };

    tdout("{} will be changed instead of rem + add", std::min(missing.size(), spareParts.size()));
    startTransaction();
    for (std::uint32_t const limitationId : missing)
        store(spareParts.empty() ? kNoId : spareParts.extract(spareParts.begin()).value(), limitationId);
    std::set<std::uint32_t> removed;
    note(removeObjs(spareParts, removed));
    tdout("{} objs removed", removed.size());
    for (ProfilePart const* const part : movedParts)
        store(part->getId(), part->getLimitationId());
    commitTransaction();
    return static_cast<std::uint32_t>(succeeded + removed.size());
}

}  // namespace varnel
