#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

struct FileUploadData {
    std::uint64_t total = 0;
    std::uint64_t received = 0;
    bool done = false;
    std::string error;  ///< Once done: why the file was not stored, or empty.
};

/// Stores a file that the user chooses in a directory. The start of an upload is an action, also when it is refused.
/// The name must be bare and match the pattern; the file appears only when it is complete, and never replaces another.
class UploadField : public Component, public ActionListenerSupport {
public:
    UploadField(std::string directory, std::string namePattern);

    std::string_view getClass() const override { return "UploadField"; }

    /// The latest upload; nothing before the first.
    std::optional<FileUploadData> const& getUploadData() const { return upload_; }

protected:
    void draw(HtmlWriter& html) override;

private:
    std::optional<FileUploadData> upload_;
};

}  // namespace varnel
