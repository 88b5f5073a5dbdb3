#include "app/admin/actions/MultiObjProcessors.h"

#include "app/admin/editors/MultiUserDetailForm.h"
#include "app/admin/pages/VarnelDataPageModel.h"
#include "app/admin/tables/DataTable.h"
#include "app/core/frame/DocumentWindow.h"
#include "app/core/handlers/VarnelHandler.h"
#include "app/core/session/Results.h"
#include "app/core/session/VarnelApp.h"
#include "app/records/accounts/User.h"
#include "app/reports/DataPopupConfigForm.h"
#include "app/reports/DataPopupService.h"
#include "app/texts/I18N.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/menu/MenuModel.h"

namespace varnel {

void MultiObjSetProc::process(MenuChoice const& choice) {
    if (choice.ids.empty())
        return;
    std::set<std::uint32_t> done;
    std::string const error = choice.page.getHandler().setObjs(choice.ids, getMsgOptions(), done);
    showResult(done.size(), choice.ids.size(), error);
    if (!mustClearSelection())
        return;
    // What is done no longer belongs in this table.
    unselectSuccessIds(choice, done);
    choice.table.getModel()->refreshAllRows();
}

oz::message MultiObjDisableProc::getMsgOptions() const {
    return oz::message().insert(key::disabled, true);
}

oz::message MultiObjEnableProc::getMsgOptions() const {
    return oz::message().insert(key::disabled, false);
}

oz::message MultiObjResetProc::getMsgOptions() const {
    return oz::message().insert(key::command, command::resetCounters);
}

oz::message MultiObjCloseProc::getMsgOptions() const {
    return oz::message().insert(key::command, command::closeSession);
}

void MultiObjRemoveProc::process(MenuChoice const& choice) {
    if (choice.ids.empty())
        return;
    std::set<std::uint32_t> removed;
    std::string const error = choice.page.getHandler().removeObjs(choice.ids, removed);
    showResult(removed.size(), choice.ids.size(), error);
    unselectSuccessIds(choice, removed);
}

void MultiObjRemoveAllProc::process(MenuChoice const& choice) {
    showOutcome(choice.page.getHandler().removeAllObjs());
}

void ObjAddProc::process(MenuChoice const& choice) {
    choice.page.showObjectAddForm();
}

void ObjBatchAddProc::process(MenuChoice const& choice) {
    choice.page.showBatchAddForm();
}

void MultiObjEditFormProc::process(MenuChoice const& choice) {
    auto const form = makeRef<MultiUserDetailForm>(choice.ids);
    form->fillWithData(makeRef<User>());
    form->show();
}

void MultiObjDataPopupProc::process(MenuChoice const& choice) {
    if (!choice.ids.empty())
        makeRef<DataPopupConfigForm>(choice.ids, this, choice.option.getText())->show();
}

void MultiObjDataPopupProc::generate(DataPopupConfigForm const& form) const {
    VarnelApp::getActive()->storePopupData(form.createPopupData());
    openDocumentWindow(DataPopupService::getUrl(), form.getTemplateName());
}

}  // namespace varnel
