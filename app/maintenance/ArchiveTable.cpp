#include "app/maintenance/ArchiveTable.h"

#include "app/maintenance/Archives.h"
#include "app/texts/I18N.h"
#include "platform/base/Files.h"
#include "platform/message/Protocol.h"
#include "platform/toolkit/table/DefaultTableModel.h"

namespace varnel {
namespace {

/// Like "Yes" and "No", the same in every language. The load wizard says why.
constexpr char const* kUnreadable = "Unreadable";

std::string describePart(ArchiveContents const& contents, std::uint32_t part) {
    if (contents.isUnanswered)
        return I18N::getText(Text::Unknown);
    if (!contents.error.empty())
        return kUnreadable;
    return contents.parts & part ? "Yes" : "No";
}

/// A busy service is asked only once, since every session waits while it is.
std::vector<std::vector<std::string>> describe(std::vector<std::string> const& names) {
    std::vector<std::vector<std::string>> rows;
    ArchiveContents contents;
    for (std::string const& name : names) {
        if (!contents.isUnanswered)
            contents = getAviableItemsFromArch(name);
        auto& row = rows.emplace_back(1, name);
        for (std::uint32_t const part : {backup::mainDatabase, backup::logDatabase, backup::languages})
            row.push_back(describePart(contents, part));
    }
    return rows;
}

}  // namespace

ArchiveTable::ArchiveTable()
    : Table(makeRef<DefaultTableModel>(std::vector<std::string>{
          "File name", I18N::getText(Text::MainDb), I18N::getText(Text::LogDb), I18N::getText(Text::Languages)})) {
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
    static_cast<DefaultTableModel&>(getModel()).setRows(describe(names_));

    for (std::uint32_t row = 0; row < names_.size(); ++row)
        selection.setSelectedIndex(row, selected.contains(names_[row]));
}

std::string ArchiveTable::getSelectedItemFromTable() const {
    auto const& rows = getSelectionModel().getSelected();
    return rows.empty() || *rows.rbegin() >= names_.size() ? std::string() : names_[*rows.rbegin()];
}

}  // namespace varnel
