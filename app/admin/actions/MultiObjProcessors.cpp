#include "app/admin/actions/MultiObjProcessors.h"

#include <fmt/format.h>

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
#include "platform/base/Strings.h"
#include "platform/message/Error.h"
#include "platform/message/RecordKeys.h"
#include "platform/toolkit/menu/MenuModel.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel {

void MultiObjSetProc::process(MenuChoice const& choice) {
    if (choice.ids.empty())
        return;
    std::set<std::uint32_t> done;
    std::string const error = choice.page.getHandler().setObjs(choice.ids, getMsgOptions(), done);
    showResult(done.size(), choice.ids.size(), error);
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

void MultiObjCloseProc::process(MenuChoice const& choice) {
    if (choice.ids.empty())
        return;
    VarnelHandler& sessions = choice.page.getHandler();
    std::set<std::uint32_t> done;
    std::string firstError;
    std::size_t refused = 0;
    std::size_t unanswered = 0;
    sessions.startTransaction();
    for (std::uint32_t const id : choice.ids) {
        oz::message reply;
        sessions.setObj(id, getMsgOptions(), reply);
        if (oz::isError(reply)) {
            if (firstError.empty())
                firstError = oz::getError(reply);
            continue;
        }
        done.insert(id);
        std::uint32_t const answer = reply.get(key::closing::routerAnswer, routerAnswer::notAsked);
        refused += answer == routerAnswer::nak;
        unanswered += answer == routerAnswer::none;
    }
    sessions.commitTransaction();

    if (refused == 0 && unanswered == 0) {
        showResult(done.size(), choice.ids.size(), firstError);
    } else {
        std::string text = fmt::format("{} {} {} {}", done.size(), I18N::getText(Text::Of), choice.ids.size(),
                                       I18N::getText(Text::ItemsProcessed));
        appendJoined(text, ": ", firstError);
        for (auto const& [count, name] :
             {std::pair(refused, Text::DisconnectNak), std::pair(unanswered, Text::Timeout)}) {
            if (count > 0)
                text += fmt::format("; {}: {}", I18N::getText(name), count);
        }
        Connection::showResult(true, std::move(text));
    }
    // What is closed no longer belongs in this table.
    unselectSuccessIds(choice, done);
    choice.table.getModel()->refreshAllRows();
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
