#include "app/admin/pages/PageModelListModel.h"

#include "app/admin/pages/PageModel.h"
#include "app/core/access/AccessController.h"

namespace varnel {

PageModelListModel::PageModelListModel(bool dataOnly, bool menuVisibleOnly, bool withActiveObjModels) {
    AccessController const* const controller = AccessController::getActive();
    if (!controller)
        return;

    for (auto const& [id, model] : controller->getAvailableModels()) {
        bool const leftOut = (dataOnly && !model->isDataPageModel()) ||
                             (menuVisibleOnly && !model->isVisibleInMenu()) ||
                             (!withActiveObjModels && model->isActiveObjModel());
        if (!leftOut)
            add(model);
    }
    defaultIndex_ = indexOfIntId(controller->getDefaultModelIndex());
}

}  // namespace varnel
