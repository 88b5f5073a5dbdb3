#include "app/records/accounts/User.h"

#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/handlers/UserProfileHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/core/store/VarnelTableFilter.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/fields/FieldTable.h"
#include "app/records/network/Session.h"
#include "platform/base/Trace.h"

namespace varnel {

DataHandler* User::getHandler() const {
    return UserHandler::getSingleton();
}

void User::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::user;
    constexpr std::uint32_t kMostSharedUsers = 10;
    std::string const& unlimited = I18N::getText(Text::Unlimited);

    // Forms show the groups in this order; lists of fields follow the rows below.
    auto main = fields.group(Text::Main, kExpanded);
    auto actual = fields.group(Text::ActualProfile, kCollapsed, field::readOnly);
    auto constraints = fields.group(Text::Constraints);
    auto wireless = fields.group(Text::Wireless);
    auto personal = fields.group(Text::PrivateInformation);
    auto statistics = fields.group(Text::Statistics, kCollapsed, field::readOnly);
    auto bill = fields.group(Text::Bill, kCollapsed, field::readOnly);

    main.add<KorText>("u_username", k::name, Text::Username, &User::name_, field::column | field::search)
        .add<KorText>("u_password", k::password, Text::Password, &User::password_)
        .add<KorBoolField>("u_disabled", key::disabled, Text::Disabled, &User::disabled_)
        .add<KorCustNameField>("u_owner", key::owner, Text::Owner, &User::owner_);
    personal.add<KorText>("u_firstName", k::firstName, Text::FirstName, &User::firstName_)
        .add<KorText>("u_lastName", k::lastName, Text::LastName, &User::lastName_)
        .add<KorText>("u_phone", k::phone, Text::Phone, &User::phone_)
        .add<KorText>("u_location", k::location, Text::Location, &User::location_)
        .add<KorText>("u_comment", k::comment, Text::Comment, &User::comment_)
        .add<KorEmailField>("u_email", k::email, Text::Email, &User::email_);
    constraints.add<KorIpAddrField>("u_ipAddr", k::address, Text::IpAddress, &User::address_)
        .add<KorCallerIdField>("u_callerId", k::callerId, Text::CallerId, &User::callerId_)
        .add<KorOptIntField>("u_shared_users", k::sharedUsers, Text::SharedUsers, &User::sharedUsers_, field::plain, 1,
                             kMostSharedUsers, unlimited);
    wireless.add<KorText>("u_wirelessPsk", k::wirelessPsk, Text::PresharedKey, &User::wirelessPsk_)
        .add<KorText>("u_wirelessEncKey", k::wirelessEncKey, Text::EncKey, &User::wirelessEncKey_)
        .add<KorWirelessEncAlgoField>("u_wirelessEncAlgo", k::wirelessEncAlgo, Text::EncAlgo, &User::wirelessEncAlgo_);
    statistics.add<KorByteField>("u_usedUpload", k::uploadUsed, Text::UploadUsed, &User::uploadUsed_)
        .add<KorByteField>("u_usedDownload", k::downloadUsed, Text::DownloadUsed, &User::downloadUsed_)
        .add<KorDurationField>("u_usedUptime", k::uptimeUsed, Text::UptimeUsed, &User::uptimeUsed_)
        .add<KorIpAddrField>("u_lastIpAddr", k::lastAddress, Text::LastUsedIp, &User::lastAddress_)
        .add<KorText>("u_lastMAC", k::lastMac, Text::LastUsedMac, &User::lastMac_)
        .add<KorUnlTimeStampField>("u_tillTime", k::tillTime, Text::TillTime, &User::tillTime_, field::column)
        .add<KorUnlDurationField>("u_timeLeft", k::timeLeft, Text::TotalTimeLeft, &User::timeLeft_, field::column);
    actual.add<KorU32Field>("u_actualProfileId", k::actualProfileId, "", &User::actualId_, field::technical)
        .add<KorText>("u_actualProfileName", k::actualProfileName, Text::ActualProfile, &User::actualName_,
                      field::column)
        .add<KorUnlTimeStampField>("u_actualProfileStart", k::actualProfileStart, Text::StartTime, &User::actualStart_)
        .add<KorUnlTimeStampField>("u_actualProfileEnd", k::actualProfileEnd, Text::EndTime, &User::actualEnd_)
        .add<KorUnlDurationField>("u_actualProfileLeft", k::actualProfileLeft, Text::TimeLeft, &User::actualLeft_)
        .add<KorByteField>("u_limitDownload", k::downloadLimit, Text::DownloadLimit, &User::downloadLimit_,
                           field::plain, unlimited)
        .add<KorByteField>("u_limitUpload", k::uploadLimit, Text::UploadLimit, &User::uploadLimit_, field::plain,
                           unlimited)
        .add<KorByteField>("u_limitTransfer", k::transferLimit, Text::TransferLimit, &User::transferLimit_,
                           field::plain, unlimited)
        .add<KorDurationField>("u_limitUptime", k::uptimeLimit, Text::UptimeLimit, &User::uptimeLimit_, field::plain,
                               unlimited)
        .add<KorText>("u_actualRateLim", k::rateLimit, Text::RateLimit, &User::rateLimit_);
    bill.add<KorMoneyField>("u_moneyPaid", k::moneyPaid, Text::MoneyPaid, &User::moneyPaid_)
        .add<KorMoneyField>("u_moneyUsed", k::moneyUsed, Text::MoneyUsed, &User::moneyUsed_)
        .add<KorMoneyField>("u_moneyLeft", k::moneyLeft, Text::MoneyLeft, &User::moneyLeft_);
}

User* User::getActive() {
    VarnelApp* const application = VarnelApp::getActive();
    return application ? application->getUser() : nullptr;
}

void User::dump() const {
    tdout("User[{}] limitDownload = {}", getId(), downloadLimit_);
}

Reference<UserProfile> User::getActualProfile() const {
    if (actualId_ == 0 || actualId_ == kNoId)
        return nullptr;
    return UserProfileHandler::getSingleton()->getRecord(actualId_);
}

std::vector<Reference<UserProfile>> User::getProfiles(VarnelTableFilter const* filter) const {
    return UserProfileHandler::getSingleton()->getForUser(getId(), filter);
}

std::vector<Reference<UserProfile>> User::getUsedProfiles() const {
    VarnelTableFilter used;
    used.add(key::userProfile::state, profileState::waiting, op::notEqual);
    used.add(key::userProfile::state, profileState::expired, op::notEqual);
    return getProfiles(&used);
}

std::vector<Reference<Session>> User::getSessions(std::int64_t from, std::int64_t till) const {
    auto const stamp = [](std::int64_t time) {
        return static_cast<std::uint32_t>(std::min<std::int64_t>(time, kUnlimited));
    };
    VarnelTableFilter period;
    if (from > 0)
        period.add(key::session::fromTime, stamp(from), op::atLeast);
    if (till > 0)
        period.add(key::session::fromTime, stamp(till), op::atMost);
    return SessionHandler::getSingleton()->getForUser(getId(), &period);
}

}  // namespace varnel
