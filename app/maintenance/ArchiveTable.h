#pragma once

#include "platform/toolkit/table/Table.h"

namespace varnel {

/// The archives, each with the parts that it holds.
class ArchiveTable : public Table {
public:
    ArchiveTable();

    /// Reads the directory again. The selection stays with its files, wherever their rows move.
    void refreshFileList();
    /// The name in the last of the selected rows; empty when there is none.
    std::string getSelectedItemFromTable() const;

private:
    std::vector<std::string> names_;  ///< By row.
};

}  // namespace varnel
