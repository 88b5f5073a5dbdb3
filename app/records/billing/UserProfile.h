#pragma once

#include <cstdint>
#include <string>

#include "app/records/profiles/Profile.h"
#include "platform/message/RecordValues.h"

namespace varnel {

class Purchase;
class User;

/// One profile that one user was given or has bought.
class UserProfile : public VarnelDbObj {
public:
    UserProfile() = default;
    /// At the profile's price. What is null keeps its default.
    UserProfile(User const* user, Profile const* profile, Purchase const* purchase);
    UserProfile(std::uint32_t userId, std::uint32_t profileId, std::uint32_t price);

    /// Null when the purchase has none. A null store is the session's.
    static Reference<UserProfile> getFirstForPurchase(Purchase const& purchase, VarnelStore* store = nullptr);

    std::string_view getClass() const override { return "UserProfile"; }
    std::string toString() const override;
    DataHandler* getHandler() const override;

    std::uint32_t getUserId() const { return userId_; }
    std::uint32_t getProfileId() const { return profileId_; }
    std::uint32_t getPurchaseId() const { return purchaseId_; }
    std::uint32_t getPrice() const { return price_; }
    std::uint32_t getAdded() const { return added_; }
    /// 0 until it is first active.
    std::uint32_t getActivated() const { return activated_; }
    std::uint32_t getValidUntil() const { return validUntil_; }
    /// May be 0 for not set, `kUnlimited` or `kUnknown`.
    std::uint32_t getEndTime() const { return endTime_; }
    /// One of `varnel::profileState`.
    std::uint32_t getState() const { return state_; }
    /// Empty for a state that has no name.
    std::string getStateStr() const;

    /// Read once and kept; null while it cannot be read.
    Profile* getProfile() const;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::uint32_t userId_ = kNoId, profileId_ = kNoId, purchaseId_ = kNoId;
    std::uint32_t price_ = 0;
    std::uint32_t added_ = 0, activated_ = 0, validUntil_ = 0;
    std::uint32_t endTime_ = kUnknown;
    std::uint32_t state_ = profileState::waiting;

    mutable Reference<Profile> profile_;
};

}  // namespace varnel
