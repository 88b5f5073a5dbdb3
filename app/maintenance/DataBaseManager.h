#pragma once

#include "app/maintenance/DbCreateRefresh.h"
#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class ArchiveTable;
class DatabaseInfo;
class UploadField;
class UploadStatusRefresh;

/// The maintenance panel: the state of the database, its archives, and all that can be done with them.
///
/// Its windows and tasks keep it alive, so it does not hold them.
class DataBaseManager : public Column {
public:
    DataBaseManager();

    std::string_view getClass() const override { return "DataBaseManager"; }

    void refreshAll();

private:
    using ArchiveAction = void (DataBaseManager::*)(std::string const& archive);

    void createArchiveGroup();
    void createUploadGroup();
    void createDatabaseGroup();
    /// Does that to the selected archive, or shows why it cannot.
    void withSelectedArchive(ArchiveAction action);

    void downloadFileWP(std::string const& archive);
    void showLoadDBWizard(std::string const& archive);
    void deleteArchive(std::string const& archive);
    void uploadInfo(UploadField& field);
    void showSaveDBWizard();
    void rebuildDataBase() { startJob(kRebuildJob, {}); }
    void startJob(DatabaseJob job, oz::message const& parameters);
    std::function<void()> refresher();

    DatabaseInfo* info_;
    ArchiveTable* archives_ = nullptr;
    WeakReference<UploadStatusRefresh> uploadTask_;
};

}  // namespace varnel
