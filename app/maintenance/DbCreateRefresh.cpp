#include "app/maintenance/DbCreateRefresh.h"

#include <cstring>

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/session/Results.h"
#include "app/core/session/VarnelApp.h"
#include "app/texts/I18N.h"
#include "platform/base/Random.h"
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

/// Tells this session's job from those of the others, including any that a restarted web server orders.
std::uint64_t newJobId() {
    std::uint64_t id = 0;
    while (id == 0)
        std::memcpy(&id, randomBytes(sizeof id).data(), sizeof id);
    return id;
}

}  // namespace

void DbCreateRefresh::start(oz::message const& parameters) {
    id_ = newJobId();
    oz::message order = parameters;
    order.insert(key::database::job, id_);
    // An order whose answer is late has arrived all the same; the status of its job tells how it went.
    oz::message const reply =
        VarnelStore::getActive()->sendCmd(handler::database, kNoId, job_.command, order, kOrderTimeoutMs);
    if (oz::isError(reply) && reply.get(key::errorCode) != error::timeout) {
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
    oz::message const status = VarnelStore::getActive()->sendCmd(
        handler::database, kNoId, command::status, oz::message().insert(key::database::job, id_), kProbeTimeoutMs);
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

std::string DbCreateRefresh::getFailure(oz::message const& status) {
    return oz::isError(status) ? oz::getError(status) : status.get(key::database::outcome);
}

}  // namespace varnel
