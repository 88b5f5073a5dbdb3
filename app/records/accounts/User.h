#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/records/CustomerDbObj.h"
#include "platform/message/RecordValues.h"

namespace varnel {

class Session;
class UserProfile;
class VarnelTableFilter;

/// A subscriber. Its counters, limits, times and money are computed by the service and only shown here.
class User : public CustomerDbObj {
public:
    /// The subscriber of the session being served; null when there is none, as in an administrator's.
    static User* getActive();

    std::string_view getClass() const override { return "User"; }
    std::string toString() const override { return name_; }
    DataHandler* getHandler() const override;
    bool isDisabled() const override { return disabled_; }
    void dump() const override;

    std::string const& getUsername() const { return name_; }
    std::string const& getPassword() const { return password_; }
    std::string const& getFirstName() const { return firstName_; }
    std::string const& getLastName() const { return lastName_; }
    std::string const& getPhone() const { return phone_; }
    std::string const& getLocation() const { return location_; }
    std::string const& getEmail() const { return email_; }

    std::uint32_t getUptimeUsed() const { return uptimeUsed_; }
    std::uint64_t getDownloadUsed() const { return downloadUsed_; }
    std::uint64_t getUploadUsed() const { return uploadUsed_; }
    /// These two cover all of the user's profiles, and may be `kUnlimited` or `kUnknown`.
    std::uint32_t getTillTime() const { return tillTime_; }
    std::uint32_t getTimeLeft() const { return timeLeft_; }
    std::uint32_t getMoneyPaid() const { return moneyPaid_; }
    std::uint32_t getMoneyUsed() const { return moneyUsed_; }
    std::uint32_t getMoneyLeft() const { return moneyLeft_; }

    /// The id of a user profile; 0 or `kNoId` for none.
    std::uint32_t getActualProfileId() const { return actualId_; }
    std::string const& getActualProfileName() const { return actualName_; }
    std::uint32_t getActualProfileEnd() const { return actualEnd_; }
    /// Null when there is none, or it cannot be read.
    Reference<UserProfile> getActualProfile() const;

    /// The user's user profiles, ordered by state.
    std::vector<Reference<UserProfile>> getProfiles(VarnelTableFilter const* filter = nullptr) const;
    /// The same, without those that are waiting or have expired.
    std::vector<Reference<UserProfile>> getUsedProfiles() const;
    /// The sessions that began from `from` to `till`; a bound that is not positive sets no limit.
    std::vector<Reference<Session>> getSessions(std::int64_t from, std::int64_t till) const;

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string name_, password_;
    bool disabled_ = false;
    std::string firstName_, lastName_, phone_, location_, comment_, email_;

    std::uint32_t address_ = 0;
    std::string callerId_;
    std::uint32_t sharedUsers_ = 1;
    std::string wirelessPsk_, wirelessEncKey_;
    std::uint32_t wirelessEncAlgo_ = wirelessAlgo::none;

    std::uint64_t uploadUsed_ = 0, downloadUsed_ = 0;
    std::uint32_t uptimeUsed_ = 0;
    std::uint32_t lastAddress_ = 0;
    std::string lastMac_;
    std::uint32_t tillTime_ = kUnknown, timeLeft_ = kUnknown;

    std::uint32_t actualId_ = kNoId;
    std::string actualName_;
    std::uint32_t actualStart_ = 0, actualEnd_ = 0, actualLeft_ = 0;
    std::uint64_t downloadLimit_ = 0, uploadLimit_ = 0, transferLimit_ = 0;
    std::uint32_t uptimeLimit_ = 0;
    std::string rateLimit_;

    std::uint32_t moneyPaid_ = 0, moneyUsed_ = 0, moneyLeft_ = 0;
};

}  // namespace varnel
