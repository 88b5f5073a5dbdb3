#include "platform/toolkit/table/DefaultTableModel.h"

#include "platform/base/QelValues.h"

namespace varnel {

Reference<QelObject> DefaultTableModel::getValueAt(int column, int row) {
    if (row < 0 || row >= std::ssize(rows_) || column < 0 || column >= std::ssize(rows_[row]))
        return nullptr;
    return makeRef<QelString>(rows_[row][column]);
}

std::string DefaultTableModel::getColumnName(int column) {
    return column >= 0 && column < getColumnCount() ? columnNames_[column] : std::string();
}

void DefaultTableModel::setRows(std::vector<std::vector<std::string>> rows) {
    if (rows == rows_)
        return;
    rows_ = std::move(rows);
    fireTableDataChanged();
}

}  // namespace varnel
