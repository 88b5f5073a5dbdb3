#include "app/records/VarnelDbObj.h"

#include "app/core/access/AccessController.h"
#include "app/core/access/Actions.h"
#include "app/core/handlers/VarnelHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/settings/SettingPageModel.h"
#include "platform/fields/KorFieldConfig.h"

namespace varnel {

KorFieldConfig* VarnelDbObj::getFields() const {
    Reference<KorFieldConfig>& config = VarnelApp::getFieldConfigSlot(getHandler()->getID());
    if (!config || config->getFields().empty())
        config = createFieldConfig();
    return config;
}

Reference<KorFieldConfig> VarnelDbObj::createFieldConfig() const {
    auto config = makeRef<KorFieldConfig>(getHandler());
    fill(*config);
    return config;
}

void VarnelDbObj::reinitFields() const {
    KorFieldConfig& config = *getFields();
    config.startTransaction();
    config.clear();
    fill(config);
    config.commitTransaction();
}

void VarnelDbObj::fill(KorFieldConfig& config) const {
    config.setEditable(AccessController::allows(operation::change, getHandler()->getID()));
    addFieldsToConfig(config);
    initVisibleColumns(config);
}

void VarnelDbObj::initVisibleColumns(KorFieldConfig& config) const {
    if (SettingPageModel* const settings = SettingPageModel::getActive())
        config.setVisibleIDs(settings->getColumns(getHandler()->getID()));
}

std::string VarnelDbObj::updateStore(VarnelStore* store) const {
    return static_cast<VarnelHandler*>(getHandler())->setObj(this, store);
}

}  // namespace varnel
