#pragma once

#include <string>

#include "platform/toolkit/session/Application.h"

namespace varnel {

/// An application that can offer a file through the download service.
class ExtraApp : public Application {
public:
    /// A device path; empty withdraws the offer.
    void setDownloadFile(std::string path) { downloadFile_ = std::move(path); }
    std::string const& getDownloadFile() const { return downloadFile_; }

private:
    std::string downloadFile_;
};

}  // namespace varnel
