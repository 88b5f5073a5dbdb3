#include "platform/toolkit/table/TableModel.h"

#include <algorithm>

namespace varnel {

int AbstractTableModel::getTotalPages() {
    int const perPage = getRowsPerPage();
    return perPage > 0 ? std::max(getTotalRowCount() - 1, 0) / perPage + 1 : 1;
}

void AbstractTableModel::fireTableDataChanged() {
    TableModelEvent const event{{this}};
    listeners_.forEach([&](TableModelListener& listener) { listener.tableChanged(event); });
}

}  // namespace varnel
