#pragma once

#include "platform/toolkit/services/FileServices.h"
#include "platform/toolkit/widgets/UploadField.h"

namespace varnel {

// The toolkit's download and upload, for those who have the backup flag when the bytes are about to move.

class ArchiveDownloadService : public FileDownloadService {
public:
    void service(Connection& connection) override;
};

class ArchiveUploadField : public UploadField {
public:
    ArchiveUploadField();

protected:
    std::string getDenial() const override;
};

}  // namespace varnel
