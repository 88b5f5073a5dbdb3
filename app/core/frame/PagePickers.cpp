#include "app/core/frame/PagePickers.h"

#include "app/admin/pages/PageModelListModel.h"

namespace varnel {
namespace {

void offer(ListComponent& picker, PageModelListModel* pages) {
    picker.setModel(pages);
    picker.setSelectedIndex(pages->getDefaultIndex());
}

}  // namespace

ModelListBox::ModelListBox(bool dataOnly, bool menuVisibleOnly, bool withActiveObjModels) {
    offer(*this, makeRef<PageModelListModel>(dataOnly, menuVisibleOnly, withActiveObjModels));
}

ModelSelectField::ModelSelectField(bool dataOnly, bool menuVisibleOnly, bool withActiveObjModels) {
    offer(*this, makeRef<PageModelListModel>(dataOnly, menuVisibleOnly, withActiveObjModels));
}

}  // namespace varnel
