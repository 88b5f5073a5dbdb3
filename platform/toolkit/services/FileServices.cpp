#include "platform/toolkit/services/FileServices.h"

#include "platform/base/Files.h"
#include "platform/toolkit/session/ExtraApp.h"
#include "platform/toolkit/widgets/UploadField.h"

namespace varnel {

void FileDownloadService::service(Connection& connection) {
    Response& response = connection.getResponse();
    // Every session's application comes from `WebContainerServlet::newApplication`.
    std::string const& path = static_cast<ExtraApp*>(connection.getApplication())->getDownloadFile();
    if (!fileExists(path)) {
        response.setError(httpStatus::notFound, "There is no file to download.");
        return;
    }
    response.setContentType(contenttype::binary);
    response.setAttachment(path.substr(path.rfind('/') + 1));
    response.file = path;
}

std::unique_ptr<BodySink> FileUploadService::openBodySink(Request const& request, Application& application) {
    return UploadField::redeemTicket(request.getParameter("ticket"), &application);
}

void FileUploadService::service(Connection& connection) {
    connection.getResponse().setError(httpStatus::forbidden, "No upload was announced.");
}

}  // namespace varnel
