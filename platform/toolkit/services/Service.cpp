#include "platform/toolkit/services/Service.h"

#include "platform/base/Encoding.h"
#include "platform/toolkit/session/WebContainerServlet.h"

namespace varnel {

std::string Service::urlOf(std::string_view serviceId) {
    std::string const path = WebContainerServlet::getPath();
    return path.empty() ? path : path + '?' + std::string(kIdParameter) + '=' + urlEncode(serviceId);
}

ServiceRegistry& ServiceRegistry::getInstance() {
    static ServiceRegistry registry;
    return registry;
}

void ServiceRegistry::registerService(Service* service) {
    services_[std::string(service->getID())] = service;
}

Service* ServiceRegistry::getService(std::string_view id) const {
    auto const entry = services_.find(id);
    return entry == services_.end() ? nullptr : entry->second.get();
}

}  // namespace varnel
