#include "app/records/network/Log.h"

#include "app/core/handlers/PlainHandlers.h"
#include "app/records/fields/FieldTable.h"

namespace varnel {

DataHandler* Log::getHandler() const {
    return LogHandler::getSingleton();
}

void Log::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::log;
    fields.ungrouped()
        .add<KorText>("l_userName", k::userName, Text::Username, &Log::userName_, field::column | field::search)
        .add<KorIpAddrField>("l_ipUser", k::userAddress, Text::UserIp, &Log::userAddress_, field::column)
        .add<KorIpAddrField>("l_ipRouter", k::routerAddress, Text::HostIp, &Log::routerAddress_, field::column)
        .add<KorLogStatusField>("l_status", k::status, Text::Status, &Log::status_)
        .add<KorTimeStampField>("l_eventTime", k::time, Text::Time, &Log::time_, field::column)
        .add<KorText>("l_descr", k::description, Text::Description, &Log::description_)
        .add<KorU32Field>("l_nasPort", k::nasPort, Text::NasPort, &Log::nasPort_)
        .add<KorText>("l_nasPortId", k::nasPortId, Text::NasPortId, &Log::nasPortId_)
        .add<KorText>("l_acctSessionId", k::acctSessionId, Text::AcctSessionId, &Log::acctSessionId_)
        .add<KorText>("l_callingStationId", k::callingStationId, Text::CallingStationId, &Log::stationId_);
}

}  // namespace varnel
