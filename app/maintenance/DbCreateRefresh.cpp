#include "app/maintenance/DbCreateRefresh.h"

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/session/Results.h"
#include "app/core/session/VarnelApp.h"
#include "app/texts/I18N.h"
#include "platform/base/Dates.h"
#include "platform/message/Error.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {
namespace {

constexpr std::uint32_t kOrderTimeoutMs = 50;
constexpr std::uint32_t kProbeTimeoutMs = 100;

/// Any other error is final, as when the loaded database does not know the administrator who loaded it.
bool dbBusy(oz::message const& status) {
    std::uint32_t const code = status.get(key::errorCode);
    return code == error::busy || code == error::timeout || code == error::noConnection;
}

/// Every record depends on its customer, so this reaches the tables and caches of all sessions.
void announceOtherRecords() {
    CustomerHandler* const customers = CustomerHandler::getSingleton();
    customers->fireDependantObjsChanged(ObjChangeEvent(customers, std::set<std::uint32_t>()));
}

}  // namespace

void DbCreateRefresh::start(oz::message const& parameters) {
    std::uint32_t const now = currentTime();
    oz::message const reply =
        VarnelStore::getActive()->sendCmd(handler::database, kNoId, job_.command, parameters, kOrderTimeoutMs);
    if (reply.get(key::errorCode) == error::timeout) {
        unconfirmedSince_ = now;
    } else if (oz::isError(reply)) {
        showFailure(Text::OperationFailed, oz::getError(reply));
        return;
    }

    replacesMainDatabase_ =
        job_.command == command::loadAll && (parameters.get(key::database::parts) & backup::mainDatabase);
    window_ = makeRef<WindowPane>();
    window_->setStyleName("WaitStatus");
    window_->setClosable(false);
    window_->addNew<Label>(I18N::getText(Text::PleaseWaitDatabaseIsBusy))->setRole(Label::Role::Status);
    window_->show();
    Application::getActive()->enqueueTask(this);
}

void DbCreateRefresh::run() {
    oz::message const status = VarnelStore::getActive()->cmdGet(handler::database, kProbeTimeoutMs);
    if (dbBusy(status))
        return;
    finish();
    window_->removeFromParent();
    ended_();

    std::string const failure = getFailure(status);
    if (replacesMainDatabase_ && (failure.empty() || oz::isError(status)))
        VarnelApp::reloadSessions();
    else if (job_.command == command::loadAll)
        announceOtherRecords();
    showOutcome(failure);
}

std::string DbCreateRefresh::getFailure(oz::message const& status) const {
    if (oz::isError(status))
        return oz::getError(status);
    if (std::string const& reason = status.get(key::database::outcome); !reason.empty())
        return reason;
    // Such an order may never have arrived, or have been turned down because someone else's job was running.
    return unconfirmedSince_ && status.get(job_.doneAt) < *unconfirmedSince_
               ? "the database service did not carry it out"
               : "";
}

}  // namespace varnel
