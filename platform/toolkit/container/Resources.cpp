#include "platform/toolkit/container/Resources.h"

#include "platform/toolkit/browser/BrowserFiles.h"
#include "platform/toolkit/session/WebContainerServlet.h"

namespace varnel {

PageResource const& browserScript() {
    static PageResource const resource{std::string(kBrowserScript)};
    return resource;
}

PageResource const& baseStyleSheet() {
    static PageResource const resource{std::string(kBaseStyleSheet)};
    return resource;
}

std::string resourceUrl(PageResource const& resource) {
    if (resource.text.empty())
        return {};
    return WebContainerServlet::getPath() + '?' + std::string(kResourceParameter) + '=' + resource.name;
}

void serveResource(Request const& request, Response& response, PageResource const* sessionStyleSheet) {
    for (PageResource const* resource : {&browserScript(), &baseStyleSheet(), sessionStyleSheet}) {
        if (!resource || resource->name != request.getParameter(kResourceParameter))
            continue;
        response.setContentType(resource == &browserScript() ? contenttype::script : contenttype::css);
        response.headers.addHeader("Cache-Control", "private, max-age=31536000, immutable");
        response.body = resource->text;
        return;
    }
    response.setError(httpStatus::notFound, "There is no such resource.");
}

}  // namespace varnel
