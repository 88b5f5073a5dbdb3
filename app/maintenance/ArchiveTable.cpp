#include "app/maintenance/ArchiveTable.h"

#include "app/maintenance/Archives.h"
#include "platform/base/Files.h"
#include "platform/message/Protocol.h"
#include "platform/toolkit/table/DefaultTableModel.h"

namespace varnel {
namespace {

std::vector<std::string> describe(std::string const& name) {
    std::uint32_t const parts = getAviableItemsFromArch(name).parts;
    auto const holds = [parts](std::uint32_t part) { return parts & part ? "Yes" : "No"; };
    return {name, holds(backup::mainDatabase), holds(backup::logDatabase), holds(backup::languages)};
}

}  // namespace

ArchiveTable::ArchiveTable()
    : Table(makeRef<DefaultTableModel>(std::vector<std::string>{"File name", "Main DB", "Log DB", "Languages"})) {
    setStyleName("FileTable");
    setSelectBoxVisible(true);
}

void ArchiveTable::refreshFileList() {
    ListSelectionModel& selection = getSelectionModel();
    std::set<std::string> selected;
    for (std::uint32_t row = 0; row < names_.size(); ++row) {
        if (selection.isSelectedIndex(row))
            selected.insert(names_[row]);
    }

    names_ = getDirList(kPackageDir, kArchiveListPattern);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(names_.size());
    for (std::string const& name : names_)
        rows.push_back(describe(name));
    static_cast<DefaultTableModel&>(getModel()).setRows(std::move(rows));

    for (std::uint32_t row = 0; row < names_.size(); ++row)
        selection.setSelectedIndex(row, selected.contains(names_[row]));
}

std::string ArchiveTable::getSelectedItemFromTable() const {
    auto const& rows = getSelectionModel().getSelected();
    return rows.empty() || *rows.rbegin() >= names_.size() ? std::string() : names_[*rows.rbegin()];
}

}  // namespace varnel
