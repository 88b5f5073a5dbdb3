#include "app/records/settings/NameValueObj.h"

#include "app/core/handlers/SettingHandler.h"
#include "app/records/fields/FieldTable.h"

namespace varnel {

void NameValueObj::addFieldsToConfig(KorFieldConfig& fields) const {
    fields.setEditable(true);
    fields.ungrouped(field::column)
        .add<KorText>("s_name", key::nameValue::name, Text::Name, &NameValueObj::name_)
        .add<KorText>("s_value", key::nameValue::value, Text::Value, &NameValueObj::value_);
}

DataHandler* Setting::getHandler() const {
    return SettingHandler::getSingleton();
}

DataHandler* StyleObj::getHandler() const {
    return StyleHandler::getSingleton();
}

}  // namespace varnel
