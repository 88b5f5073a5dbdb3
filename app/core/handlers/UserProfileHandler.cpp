/*
 * Queries and removes the profiles of a user through the calling session's store. Reads go out as
 * filters on the user id, while removal is one command whose reply names the purchase and payments
 * that went with the profile. From that reply the purchase, payment and profile handlers each
 * announce their own part, so that no listener keeps showing a deleted record.
 */
#include "app/core/handlers/UserProfileHandler.h"

#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/session/Results.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/records/billing/UserProfile.h"
#include "platform/base/Trace.h"
#include "platform/message/RecordKeys.h"
#include "platform/message/RecordValues.h"

namespace varnel {

void UserProfileHandler::initDependencies() {
    dependOn(*UserHandler::getSingleton());
    dependOn(*ProfileHandler::getSingleton());
}

std::vector<Reference<UserProfile>> UserProfileHandler::getForUser(std::uint32_t userId,
                                                                   VarnelTableFilter const* filter) const {
    VarnelTableFilter conditions(key::userProfile::userId, userId);
    conditions.add(key::userProfile::state, profileState::unlisted, op::notEqual);
    conditions.merge(filter);
    // The field's id is listed twice, and the pair stands for the descending order; dropping one
    // as a duplicate would change the request.
    std::vector<std::uint32_t> const byStateDescending{key::userProfile::state.id, key::userProfile::state.id};
    return getRecords(&conditions, &byStateDescending);
}

std::uint32_t UserProfileHandler::getUserProfileCount(std::uint32_t userId) const {
    VarnelTableFilter const ofUser(key::userProfile::userId, userId);
    // The store is tested here because getObjCount() answers 0 without one, which would look like
    // a user who has no profiles.
    std::uint32_t const count = VarnelStore::getActive() ? getObjCount(&ofUser, nullptr, false) : kNoId;
    tdout("user {} profile count: {}", userId, count);
    return count;
}

void UserProfileHandler::removeUpAndFriends(std::uint32_t userProfileId) {
    tdout("remove user profile {}", userProfileId);
    oz::message const reply = sendCmd(userProfileId, command::removeWithPurchase);
    // Nothing is announced after an error. If the outcome is unknown, sendCmd() has already noted
    // this handler for a later reread.
    if (oz::isError(reply)) {
        showFailure(Text::OperationFailed, oz::getError(reply));
        return;
    }

    if (std::uint32_t const purchaseId = reply.get(key::removed::purchaseId, kNoId); purchaseId != kNoId) {
        tdout("removed purchase {}", purchaseId);
        PurchaseHandler::getSingleton()->fireObjsRemoved({purchaseId});
    }
    if (auto const& paymentIds = reply.get(key::removed::paymentIds); !paymentIds.empty()) {
        for (std::uint32_t const paymentId : paymentIds)
            tdout("removed payment {}", paymentId);
        PaymentHandler::getSingleton()->fireObjsRemoved(std::set(paymentIds.begin(), paymentIds.end()));
    }
    // Sent directly rather than through removeObjs(), so an open transaction does not hold it
    // back.
    fireObjsRemoved({userProfileId});
}

}  // namespace varnel
