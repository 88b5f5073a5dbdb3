#include "app/maintenance/UploadStatusRefresh.h"

#include "app/core/session/Results.h"
#include "app/texts/I18N.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/session/Application.h"
#include "platform/toolkit/widgets/Label.h"
#include "platform/toolkit/widgets/ProgressBar.h"

namespace varnel {

UploadStatusRefresh::UploadStatusRefresh(UploadField& field, std::function<void()> ended)
    : field_(&field), ended_(std::move(ended)), window_(makeRef<WindowPane>(I18N::getText(Text::UploadBackup))) {
    window_->setStyleName("WaitStatus");
    auto* const column = window_->addNew<Column>();
    status_ = column->addNew<Label>("Starting file upload...");
    progress_ = column->addNew<ProgressBar>();
}

void UploadStatusRefresh::start() {
    if (field_->getUploadData()->done) {
        run();
        return;
    }
    window_->show();
    Application::getActive()->enqueueTask(this);
}

void UploadStatusRefresh::stop() {
    finish();
    window_->removeFromParent();
}

void UploadStatusRefresh::run() {
    FileUploadData const& upload = *field_->getUploadData();
    if (upload.done) {
        stop();
        showOutcome(upload.error);
        ended_();
        return;
    }
    status_->setText(bytes2str(upload.received) + '/' + bytes2str(upload.total));
    if (upload.total != 0)
        progress_->setValue(static_cast<int>(upload.received * 100 / upload.total));
}

}  // namespace varnel
