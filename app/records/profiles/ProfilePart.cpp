#include "app/records/profiles/ProfilePart.h"

#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/ProfilePartHandler.h"
#include "app/records/fields/FieldTable.h"
#include "platform/base/Trace.h"

namespace varnel {

namespace {

void mergeInto(Reference<Limitation>& total, Limitation const& limitation) {
    if (total)
        total->merge(limitation);
    else
        total = makeRef<Limitation>(limitation);
}

}  // namespace

DataHandler* ProfilePart::getHandler() const {
    return ProfilePartHandler::getSingleton();
}

void ProfilePart::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::profilePart;
    fields.setEditable(true);
    fields.ungrouped()
        .add<KorU32Field>("pp_profileId", k::profileId, "", &ProfilePart::profileId_)
        .add<KorU32Field>("pp_limitationId", k::limitationId, "", &ProfilePart::limitationId_)
        .add<KorU32Field>("pp_timeWday.fromTime", k::fromTime, "", {&ProfilePart::period_, &TimeWDay::from_})
        .add<KorU32Field>("pp_timeWday.tillTime", k::tillTime, "", {&ProfilePart::period_, &TimeWDay::till_})
        .add<KorU32Field>("pp_timeWday.weekdays", k::weekdays, "", {&ProfilePart::period_, &TimeWDay::weekdays_});
}

Limitation* ProfilePart::getLimitation() const {
    if (!limitation_)
        limitation_ = LimitationHandler::getSingleton()->getRecord(limitationId_, true);
    return limitation_;
}

Reference<Limitation> ProfilePart::mergeLimitations(ProfileParts const& parts) {
    Reference<Limitation> merged;
    for (auto const& part : parts) {
        if (Limitation const* const limitation = part->getLimitation())
            mergeInto(merged, *limitation);
    }
    return merged;
}

std::map<TimeWDay, Reference<Limitation>> ProfilePart::mergeLimitsByTime(ProfileParts const& parts) {
    std::map<TimeWDay, Reference<Limitation>> merged;
    for (auto const& part : parts) {
        Limitation const* const limitation = part->getLimitation();
        if (!limitation)
            continue;
        Reference<Limitation>& total = merged[part->period_];
        if (total)
            tdout("merge limit: {} {} with {}", limitation->getName(), part->period_.getUserFriendly(),
                  total->getName());
        else
            tdout("new limit: {} {}", limitation->getName(), part->period_.getUserFriendly());
        mergeInto(total, *limitation);
    }
    return merged;
}

}  // namespace varnel
