#include "app/records/profiles/TimeTraffic.h"

#include "app/core/handlers/PlainHandlers.h"
#include "app/records/fields/FieldTable.h"

namespace varnel {

DataHandler* TimeTraffic::getHandler() const {
    return TimeTrafficHandler::getSingleton();
}

void TimeTraffic::addFieldsToConfig(KorFieldConfig& fields) const {
    namespace k = key::timeTraffic;
    fields.ungrouped()
        .add<KorText>("tt_name", k::name, Text::Name, &TimeTraffic::name_, field::column | field::search)
        .add<KorCustNameField>("tt_owner", key::owner, Text::Owner, &TimeTraffic::owner_)
        .add<KorByteField>("tt_download", k::download, Text::Download, &TimeTraffic::download_, field::column)
        .add<KorByteField>("tt_upload", k::upload, Text::Upload, &TimeTraffic::upload_, field::column)
        .add<KorByteField>("tt_transfer", k::transfer, Text::Transfer, &TimeTraffic::transfer_, field::column)
        .add<KorDurationField>("tt_uptime", k::uptime, Text::Uptime, &TimeTraffic::uptime_, field::column);
}

}  // namespace varnel
