#include "app/maintenance/ArchiveTransfer.h"

#include "app/maintenance/Archives.h"
#include "app/texts/I18N.h"
#include "platform/base/Files.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel {

void ArchiveDownloadService::service(Connection& connection) {
    if (mayHandleArchives())
        FileDownloadService::service(connection);
    else
        connection.getResponse().setError(httpStatus::forbidden, I18N::getText(Text::NoPermission));
}

ArchiveUploadField::ArchiveUploadField() : UploadField(std::string(kPackageDir), kArchiveListPattern) {}

std::string ArchiveUploadField::getDenial() const {
    return mayHandleArchives() ? std::string() : I18N::getText(Text::NoPermission);
}

}  // namespace varnel
