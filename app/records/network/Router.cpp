#include "app/records/network/Router.h"

#include "app/core/handlers/RouterHandler.h"
#include "app/records/fields/FieldTable.h"

namespace varnel {

DataHandler* Router::getHandler() const {
    return RouterHandler::getSingleton();
}

void Router::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::router;
    fields.group(Text::Main, kExpanded)
        .add<KorText>("r_name", k::name, Text::Name, &Router::name_, field::column | field::search)
        .add<KorCustNameField>("r_owner", key::owner, Text::Owner, &Router::owner_)
        .add<KorIpAddrField>("r_ipAddr", k::address, Text::IpAddress, &Router::address_, field::column)
        .add<KorPasswordField>("r_secret", k::secret, Text::SharedSecret, &Router::secret_)
        .add<KorTimeZoneField>("r_timeZone", k::timeZone, Text::TimeZone, &Router::timeZone_)
        .add<KorBoolField>("r_disabled", key::disabled, Text::Disabled, &Router::disabled_)
        .add<KorLogEventField>("r_logEvents", k::logEvents, Text::LogEvents, &Router::logEvents_);
    fields.group(Text::RadiusIncomming)
        .add<KorUseCoaField>("r_useCoA", k::useCoa, Text::CoaSupport, &Router::useCoa_)
        .add<KorU32Field>("r_coaPort", k::coaPort, Text::CoaPort, &Router::coaPort_);
    fields.group(Text::RequestStatistics, kCollapsed, field::readOnly | field::onDemand)
        .add<KorU32Field>("r_pckAuth", k::authorizations, Text::Authorization, &Router::auths_)
        .add<KorU32Field>("r_pckAuthFail", k::authorizationFailures, Text::AuthFailures, &Router::authFailures_)
        .add<KorU32Field>("r_pckAcct", k::accountings, Text::Accounting, &Router::accts_)
        .add<KorU32Field>("r_pckAcctFail", k::accountingFailures, Text::AcctFailures, &Router::acctFailures_)
        .add<KorU32Field>("r_pckDiscAck", k::disconnectAcks, Text::DisconnectAck, &Router::discAcks_)
        .add<KorU32Field>("r_pckDiscNak", k::disconnectNaks, Text::DisconnectNak, &Router::discNaks_)
        .add<KorU32Field>("r_pckCoaAck", k::coaAcks, Text::CoaAck, &Router::coaAcks_)
        .add<KorU32Field>("r_pckCoaNak", k::coaNaks, Text::CoaNak, &Router::coaNaks_)
        .add<KorU32Field>("r_pckBroken", k::broken, Text::Broken, &Router::broken_)
        .add<KorU32Field>("r_pckUnknown", k::unknown, Text::Unknown, &Router::unknown_);
}

}  // namespace varnel
