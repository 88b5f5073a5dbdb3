#include "app/admin/editors/ProfileAssignment.h"

#include <array>

#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/handlers/UserProfileHandler.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/Payment.h"
#include "app/records/billing/Purchase.h"
#include "app/records/billing/UserProfile.h"
#include "app/texts/I18N.h"
#include "platform/base/Trace.h"
#include "platform/message/Error.h"

namespace varnel {

namespace {

std::string describe(Text step, std::string const& error) {
    return I18N::getText(step) + ": " + error;
}

std::string assignProfile(std::uint32_t userId, Profile const& profile) {
    oz::message const fields = VarnelStore::getActive()->getObj(handler::users, userId);
    if (oz::isError(fields))
        return describe(Text::CannotAssignProfile, oz::getError(fields));
    User user;
    user.init(fields);
    tdout("add profile {} to user {}", profile.getName(), user.getUsername());

    Purchase purchase(&user);
    if (auto const error = PurchaseHandler::getSingleton()->addObj(&purchase); !error.empty())
        return describe(Text::CannotCreatePurchase, error);

    UserProfile userProfile(&user, &profile, &purchase);
    if (auto const error = UserProfileHandler::getSingleton()->addObj(&userProfile); !error.empty())
        return describe(Text::CannotAssignProfile, error);

    if (profile.getPrice() == 0)
        return {};
    Payment payment(&user, &profile, &purchase, paymentMethod::customerDeposit, paymentStatus::approved);
    std::string const error = PaymentHandler::getSingleton()->addObj(&payment);
    return error.empty() ? error : describe(Text::CannotCreatePayment, error);
}

}  // namespace

std::string assignProfiles(std::set<std::uint32_t> const& userIds, Profile const& profile) {
    std::array<VarnelHandler*, 3> const handlers{PurchaseHandler::getSingleton(), UserProfileHandler::getSingleton(),
                                                 PaymentHandler::getSingleton()};
    for (VarnelHandler* const handler : handlers)
        handler->startTransaction();
    std::string firstFailure;
    for (std::uint32_t const id : userIds) {
        std::string failure = assignProfile(id, profile);
        if (firstFailure.empty())
            firstFailure = std::move(failure);
    }
    for (VarnelHandler* const handler : handlers)
        handler->commitTransaction();

    // A user's actual profile, limits and money follow from these records.
    UserHandler::getSingleton()->fireObjsChanged(userIds);
    return firstFailure;
}

}  // namespace varnel
