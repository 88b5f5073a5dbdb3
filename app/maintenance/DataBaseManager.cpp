#include "app/maintenance/DataBaseManager.h"

#include "app/core/frame/DocumentWindow.h"
#include "app/core/session/Results.h"
#include "app/core/session/VarnelApp.h"
#include "app/maintenance/ArchiveTable.h"
#include "app/maintenance/ArchiveTransfer.h"
#include "app/maintenance/BackupWizards.h"
#include "app/maintenance/DatabaseInfo.h"
#include "app/maintenance/UploadStatusRefresh.h"
#include "app/texts/I18N.h"
#include "platform/base/Files.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/widgets/Button.h"

namespace varnel {
namespace {

void createActionButton(Component& row, Text caption, std::function<void()> action) {
    auto* const button = row.addNew<Button>(I18N::getText(caption));
    button->setStyleName("BasicButton");
    button->onAction(std::move(action));
}

std::string pathOf(std::string const& archive) {
    return std::string(kPackageDir) + archive;
}

oz::message backupParameters(std::string archive, std::uint32_t parts) {
    return oz::message().insert(key::database::archive, std::move(archive)).insert(key::database::parts, parts);
}

}  // namespace

DataBaseManager::DataBaseManager() : info_(addNew<DatabaseInfo>()) {
    createArchiveGroup();
    createUploadGroup();
    createDatabaseGroup();
    refreshAll();
}

void DataBaseManager::createArchiveGroup() {
    auto* const group = addNew<FieldGroup>(I18N::getText(Text::DatabaseBackups), true);
    auto* const background = group->addNew<Row>();
    background->setStyleName("TableBackground");
    archives_ = background->addNew<ArchiveTable>();

    Row& buttons = *group->addNew<Row>();
    createActionButton(buttons, Text::Download, [this] { withSelectedArchive(&DataBaseManager::downloadFileWP); });
    createActionButton(buttons, Text::Load, [this] { withSelectedArchive(&DataBaseManager::showLoadDBWizard); });
    createActionButton(buttons, Text::Delete, [this] { withSelectedArchive(&DataBaseManager::deleteArchive); });
}

void DataBaseManager::createUploadGroup() {
    auto* const field = addNew<FieldGroup>(I18N::getText(Text::UploadBackup))->addNew<ArchiveUploadField>();
    field->onAction([this, field] { uploadInfo(*field); });
}

void DataBaseManager::createDatabaseGroup() {
    Row& buttons = *addNew<FieldGroup>(I18N::getText(Text::ActualDataBase), true)->addNew<Row>();
    createActionButton(buttons, Text::Save, [this] { showSaveDBWizard(); });
    createActionButton(buttons, Text::Rebuild, [this] { rebuildDataBase(); });
}

void DataBaseManager::refreshAll() {
    info_->refreshInfo();
    archives_->refreshFileList();
}

std::function<void()> DataBaseManager::refresher() {
    return [panel = Reference(this)] { panel->refreshAll(); };
}

void DataBaseManager::withSelectedArchive(ArchiveAction action) {
    std::string const archive = archives_->getSelectedItemFromTable();
    if (archive.empty())
        showFailure(Text::OperationFailed, "no file is selected");
    else if (!mayHandleArchives())
        showFailure(Text::NoPermission);
    else
        (this->*action)(archive);
}

void DataBaseManager::downloadFileWP(std::string const& archive) {
    VarnelApp::getActive()->setDownloadFile(pathOf(archive));
    openDocumentWindow(FileDownloadService::getUrl(), "Download");

    auto const window = makeRef<WindowPane>(archive);
    window->setStyleName("WaitStatus");
    window->add(createDocumentLink(FileDownloadService::getUrl()));
    window->show();
    info_->refreshInfo();
}

void DataBaseManager::deleteArchive(std::string const& archive) {
    if (!deleteFile(pathOf(archive)))
        showFailure(Text::FailedToRemove, archive);
    refreshAll();
}

void DataBaseManager::uploadInfo(UploadField& field) {
    if (UploadStatusRefresh* const earlier = uploadTask_.get())
        earlier->stop();
    auto const task = makeRef<UploadStatusRefresh>(field, refresher());
    uploadTask_ = task.get();
    task->start();
}

void DataBaseManager::showLoadDBWizard(std::string const& archive) {
    auto const load = [panel = Reference(this), archive](std::uint32_t parts) {
        panel->startJob(kLoadJob, backupParameters(archive, parts));
    };
    makeRef<LoadWizard>(archive, getAviableItemsFromArch(archive), load)->show();
}

void DataBaseManager::showSaveDBWizard() {
    auto const save = [panel = Reference(this)](std::uint32_t parts) {
        panel->startJob(kSaveJob, backupParameters(getNewFileName("tar"), parts));
    };
    makeRef<SaveWizard>(save)->show();
}

void DataBaseManager::startJob(DatabaseJob job, oz::message const& parameters) {
    makeRef<DbCreateRefresh>(job, refresher())->start(parameters);
}

}  // namespace varnel
