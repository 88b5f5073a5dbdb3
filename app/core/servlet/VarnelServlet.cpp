/*
 * Registers the URL services at construction, makes a new application when asked for one, and uses
 * the regular tick to settle writes that timed out. The tick is the link to the handlers: they
 * note unanswered writes, and it has their listeners read again.
 */
#include "app/core/servlet/VarnelServlet.h"

#include "app/core/handlers/VarnelHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/maintenance/ArchiveTransfer.h"
#include "app/payments/PaymentService.h"
#include "app/reports/DataPopupService.h"
#include "app/reports/ReportService.h"
#include "platform/base/Trace.h"
#include "platform/toolkit/services/FileServices.h"

namespace varnel {

VarnelServlet::VarnelServlet() {
    ServiceRegistry& services = ServiceRegistry::getInstance();
    services.registerService(makeRef<DataPopupService>());
    services.registerService(makeRef<ArchiveDownloadService>());
    services.registerService(makeRef<FileUploadService>());
    services.registerService(makeRef<PaymentService>());
    services.registerService(makeRef<ReportService>());
}

Reference<ExtraApp> VarnelServlet::newApplication() {
    tdout("VarnelServlet::newApplication()");
    return makeRef<VarnelApp>();
}

bool VarnelServlet::isServiceExternal(std::string_view serviceId) const {
    return serviceId == kPaymentServiceId;
}

void VarnelServlet::onTick(Context& context) {
    WebContainerServlet::onTick(context);
    // While a late reply is still awaited, the write may yet take effect, and listeners that read
    // now could show rows that are soon outdated. A later tick tries again.
    if (!VarnelHandler::hasLateOutcomes() || context.awaitsLateReply())
        return;
    // Some listeners read at once.
    ContextScope const scope(context);
    VarnelHandler::settleLateOutcomes();
}

void VarnelServlet::onNotify(oz::message const&, std::uint32_t command) {
    tdout("onNotify(cmd = {})", command);
}

}  // namespace varnel
