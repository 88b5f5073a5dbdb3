#pragma once

#include <functional>

#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/session/Runnable.h"
#include "platform/toolkit/widgets/UploadField.h"

namespace varnel {

class Label;
class ProgressBar;

/// Shows in a window how far a field's upload has come, and in the end whether it succeeded.
class UploadStatusRefresh : public Runnable {
public:
    /// `ended` is called when the upload is over.
    UploadStatusRefresh(UploadField& field, std::function<void()> ended);

    std::string_view getClass() const override { return "UploadStatusRefresh"; }
    std::uint32_t getCallbackInterval() const override { return 2000; }

    /// Opens the window and queues this task, or shows why the field has refused the file.
    void start();
    /// Closes the window and ends the task; the upload goes on.
    void stop();
    void run() override;

private:
    Reference<UploadField> field_;
    std::function<void()> ended_;
    Reference<WindowPane> window_;
    Label* status_;
    ProgressBar* progress_;
};

}  // namespace varnel
