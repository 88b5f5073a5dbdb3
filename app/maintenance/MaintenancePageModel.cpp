#include "app/maintenance/MaintenancePageModel.h"

#include "app/core/access/Actions.h"
#include "app/maintenance/DataBaseManager.h"
#include "app/texts/I18N.h"

namespace varnel {

std::uint32_t MaintenancePageModel::getID() const {
    return page::maintenance;
}

std::string MaintenancePageModel::getName() const {
    return I18N::getText(Text::Maintenance);
}

Reference<Component> MaintenancePageModel::render() {
    if (tabs_) {
        panel_->refreshAll();
        return tabs_;
    }
    tabs_ = makeRef<TabPane>();
    panel_ = tabs_->addNew<DataBaseManager>();
    panel_->setLayoutData(TabPaneLayoutData{I18N::getText(Text::Database)});
    return tabs_;
}

}  // namespace varnel
