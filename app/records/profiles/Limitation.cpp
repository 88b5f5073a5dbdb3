#include "app/records/profiles/Limitation.h"

#include "app/core/handlers/PlainHandlers.h"
#include "app/records/accounts/Customer.h"
#include "app/records/fields/FieldTable.h"
#include "platform/base/RateLimit.h"
#include "platform/base/Trace.h"

namespace varnel {

DataHandler* Limitation::getHandler() const {
    return LimitationHandler::getSingleton();
}

void Limitation::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::limitation;
    fields.group(Text::Main, kExpanded)
        .add<KorText>("l_name", k::name, Text::Name, &Limitation::name_, field::column | field::search)
        .add<KorCustNameField>("l_owner", key::owner, Text::Owner, &Limitation::owner_);
    fields.group(Text::Limits, kExpanded, field::column)
        .add<KorByteField>("l_downloadLimit", k::download, Text::Download, &Limitation::download_)
        .add<KorByteField>("l_uploadLimit", k::upload, Text::Upload, &Limitation::upload_)
        .add<KorByteField>("l_transferLimit", k::transfer, Text::Transfer, &Limitation::transfer_)
        .add<KorDurationField>("l_uptimeLimit", k::uptime, Text::Uptime, &Limitation::uptime_);
    fields.group(Text::RateLimits)
        .add<KorRateLimitField>("l_rateLimit", k::rateLimit, Text::RateLimits, &Limitation::rateLimit_);
    fields.group(Text::Constraints)
        .add<KorText>("l_groupName", k::groupName, Text::GroupName, &Limitation::groupName_)
        .add<KorText>("l_ipPool", k::ipPool, Text::IpPool, &Limitation::ipPool_)
        .add<KorText>("l_addrList", k::addressList, Text::AddressList, &Limitation::addressList_);
}

CustomerIds const* Limitation::getAccessList(Customer const* customer) const {
    return customer ? customer->getAcl(handler::limitations) : nullptr;
}

void Limitation::merge(Limitation const& other) {
    tdout("Limitation[{}]::merge({})", name_, other.name_);
    if (owner_ != other.owner_) {
        tdout("different owner: {} & {}!", other.owner_, owner_);
        return;
    }
    appendJoined(name_, "+", other.name_);
    download_ = stricterLimit(download_, other.download_);
    upload_ = stricterLimit(upload_, other.upload_);
    transfer_ = stricterLimit(transfer_, other.transfer_);
    uptime_ = stricterLimit(uptime_, other.uptime_);

    if (!rateLimit_.empty() && !other.rateLimit_.empty()) {
        RateLimit merged(rateLimit_);
        merged.merge(other.rateLimit_);
        rateLimit_ = merged.toString();
    }
    for (auto const text :
         {&Limitation::rateLimit_, &Limitation::groupName_, &Limitation::ipPool_, &Limitation::addressList_}) {
        if ((this->*text).empty())
            this->*text = other.*text;
    }
}

}  // namespace varnel
