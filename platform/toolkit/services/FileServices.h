#pragma once

#include <string>

#include "platform/toolkit/services/Service.h"

namespace varnel {

/// Sends the session's download file as an attachment.
class FileDownloadService : public Service {
public:
    static constexpr std::string_view kId = "QEL.Download";
    static std::string getUrl() { return urlOf(kId); }

    std::string_view getClass() const override { return "FileDownloadService"; }
    std::string_view getID() const override { return kId; }
    void service(Connection& connection) override;
};

/// Takes the file of an `UploadField`.
class FileUploadService : public Service {
public:
    static constexpr std::string_view kId = "QEL.Upload";

    std::string_view getClass() const override { return "FileUploadService"; }
    std::string_view getID() const override { return kId; }
    std::unique_ptr<BodySink> openBodySink(Request const& request, Application& application) override;
    void service(Connection& connection) override;
};

}  // namespace varnel
