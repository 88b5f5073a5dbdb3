#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/table/TableModel.h"

namespace varnel {

/// Rows of texts, held in memory.
class DefaultTableModel : public AbstractTableModel {
public:
    explicit DefaultTableModel(std::vector<std::string> columnNames) : columnNames_(std::move(columnNames)) {}

    std::string_view getClass() const override { return "DefaultTableModel"; }
    int getColumnCount() override { return static_cast<int>(columnNames_.size()); }
    int getVisibleRowCount() override { return static_cast<int>(rows_.size()); }
    Reference<QelObject> getValueAt(int column, int row) override;
    std::string getColumnName(int column) override;

    /// Replaces the rows; the same rows again change nothing.
    void setRows(std::vector<std::vector<std::string>> rows);

private:
    std::vector<std::string> columnNames_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace varnel
