#include "app/records/network/Session.h"

#include <algorithm>

#include "app/core/handlers/SessionHandler.h"
#include "app/records/billing/UserProfile.h"
#include "app/records/fields/FieldTable.h"

namespace varnel {

namespace {

/// Both ends count; a span that ends before it begins has no seconds.
std::uint32_t secondsIn(std::uint32_t from, std::uint32_t till) {
    return till < from ? 0 : till - from + 1;
}

}  // namespace

DataHandler* Session::getHandler() const {
    return SessionHandler::getSingleton();
}

void Session::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::session;
    fields.ungrouped()
        .add<KorText>("s_username", k::userName, Text::Username, &Session::userName_, field::column | field::search)
        .add<KorU32Field>("s_nasPort", k::nasPort, Text::NasPort, &Session::nasPort_)
        .add<KorSessStatusField>("s_status", k::status, Text::Status, &Session::status_, field::column)
        .add<KorIpAddrField>("s_userIp", k::userAddress, Text::UserIp, &Session::userAddress_, field::column)
        .add<KorIpAddrField>("s_routerIp", k::routerAddress, Text::RouterIp, &Session::routerAddress_)
        .add<KorText>("s_nasPortId", k::nasPortId, Text::NasPortId, &Session::nasPortId_)
        .add<KorTimeStampField>("s_fromTime", k::fromTime, Text::FromTime, &Session::from_, field::column)
        .add<KorTimeStampField>("s_tillTime", k::tillTime, Text::TillTime, &Session::till_, field::column)
        .add<KorDurationField>("s_uptime", k::uptime, Text::Uptime, &Session::uptime_, field::column)
        .add<KorByteField>("s_download", k::download, Text::Download, &Session::download_, field::column)
        .add<KorByteField>("s_upload", k::upload, Text::Upload, &Session::upload_, field::column);
}

bool Session::fitsIn(UserProfile const* profile) const {
    if (!profile || profile->getActivated() == 0 || from_ < profile->getActivated())
        return false;
    return profile->getEndTime() == 0 || from_ <= profile->getEndTime();
}

std::uint32_t Session::intersection(Session const& other) const {
    return secondsIn(std::max(from_, other.from_), std::min(till_, other.till_));
}

void Session::merge(Session const& other) {
    uptime_ += secondsIn(other.from_, other.till_) - intersection(other);
    if (from_ == 0 || other.from_ < from_)
        from_ = other.from_;
    till_ = std::max(till_, other.till_);
    download_ += other.download_;
    upload_ += other.upload_;
    status_ |= other.status_;
}

}  // namespace varnel
