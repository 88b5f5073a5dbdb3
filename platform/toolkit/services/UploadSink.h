#pragma once

#include <functional>
#include <string>

#include "platform/base/FileDescriptor.h"
#include "platform/servlet/Servlet.h"
#include "platform/toolkit/widgets/UploadField.h"

namespace varnel {

/// Writes an upload to a hidden file, which gets its name once exactly the announced bytes have come.
class UploadSink : public BodySink {
public:
    using Report = std::function<void(FileUploadData const&)>;

    static constexpr std::string_view kNameTaken = "a file of that name exists";

    /// `directory` is a path on this machine that ends in '/'. `report` hears of every step.
    UploadSink(std::string const& directory, std::string const& name, std::uint64_t size, Report report);
    ~UploadSink() override;

    void write(std::string_view bytes) override;
    void finish(Response& response) override;

private:
    /// Ends the upload, unless it has ended; an empty error is success.
    void end(std::string_view error);

    std::string path_;
    std::string partialPath_;
    FileDescriptor file_;
    FileUploadData progress_;
    Report report_;
};

}  // namespace varnel
