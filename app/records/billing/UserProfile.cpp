#include "app/records/billing/UserProfile.h"

#include <fmt/format.h>

#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/UserProfileHandler.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/records/accounts/User.h"
#include "app/records/billing/Purchase.h"
#include "app/records/fields/FieldTable.h"

namespace varnel {

UserProfile::UserProfile(User const* user, Profile const* profile, Purchase const* purchase)
    : userId_(idOf(user)),
      profileId_(idOf(profile)),
      purchaseId_(idOf(purchase)),
      price_(profile ? profile->getPrice() : 0) {}

UserProfile::UserProfile(std::uint32_t userId, std::uint32_t profileId, std::uint32_t price)
    : userId_(userId), profileId_(profileId), price_(price) {}

DataHandler* UserProfile::getHandler() const {
    return UserProfileHandler::getSingleton();
}

void UserProfile::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::userProfile;
    fields.ungrouped()
        .add<KorU32Field>("up_userId", k::userId, Text::User, &UserProfile::userId_)
        .add<KorU32Field>("up_profileId", k::profileId, Text::Profile, &UserProfile::profileId_)
        .add<KorMoneyField>("up_price", k::price, Text::Price, &UserProfile::price_)
        .add<KorTimeStampField>("up_added", k::added, Text::Added, &UserProfile::added_)
        .add<KorTimeStampField>("up_activated", k::activated, Text::Activated, &UserProfile::activated_)
        .add<KorTimeStampField>("up_validUntil", k::validUntil, Text::ValidUntil, &UserProfile::validUntil_)
        .add<KorU32Field>("up_state", k::state, Text::State, &UserProfile::state_)
        .add<KorTimeStampField>("up_endTime", k::endTime, Text::EndTime, &UserProfile::endTime_)
        .add<KorU32Field>("up_purchaseId", k::purchaseId, "", &UserProfile::purchaseId_);
}

Reference<UserProfile> UserProfile::getFirstForPurchase(Purchase const& purchase, VarnelStore* store) {
    VarnelTableFilter const ofPurchase(key::userProfile::purchaseId, purchase.getId());
    std::vector<Reference<DbObj>> found;
    UserProfileHandler::getSingleton()->getAll(found, 0, 1, &ofPurchase, nullptr, nullptr, store);
    return found.empty() ? nullptr : refCast<UserProfile>(found.front());
}

std::string UserProfile::toString() const {
    return fmt::format("{}-{}", userId_, profileId_);
}

std::string UserProfile::getStateStr() const {
    constexpr Text kByState[] = {Text::Waiting, Text::Paused, Text::Active, Text::Used, Text::Expired};
    return state_ < std::size(kByState) ? I18N::getText(kByState[state_]) : std::string();
}

Profile* UserProfile::getProfile() const {
    if (!profile_)
        profile_ = ProfileHandler::getSingleton()->getRecord(profileId_, true);
    return profile_;
}

}  // namespace varnel
