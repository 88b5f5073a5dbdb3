/*
 * Groups parts into rows by equal period. A row is created together with its first part, so it is
 * never empty, and its first part can stand for the period of all. Listeners are told after each
 * change of the rows.
 */
#include "app/admin/profiles/ProfilePartTableModel.h"

#include <algorithm>

#include "app/texts/I18N.h"

namespace varnel {
namespace {

enum : int { kPeriodColumn, kLimitsColumn, kColumnCount };

}  // namespace

void ProfilePartTableModel::clearParts(std::string error) {
    error_ = std::move(error);
    rows_.clear();
    fireTableDataChanged();
}

void ProfilePartTableModel::addPart(ProfilePart* part) {
    // Parts with the periods A, B and A give two rows: A with the first and third part, then B
    // with the second.
    int const row = findTime(part->getPeriod());
    (row < 0 ? rows_.emplace_back() : rows_[static_cast<std::size_t>(row)]).emplace_back(part);
    fireTableDataChanged();
}

int ProfilePartTableModel::findTime(TimeWDay const& period) const {
    // Calling front() needs no check, as rows are never empty.
    auto const found =
        std::ranges::find_if(rows_, [&](ProfileParts const& parts) { return parts.front()->getPeriod() == period; });
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int ProfilePartTableModel::getColumnCount() {
    return kColumnCount;
}

std::string ProfilePartTableModel::getColumnName(int column) {
    return I18N::getText(column == kPeriodColumn ? Text::Active : Text::Constraints);
}

std::string_view ProfilePartTableModel::getColumnClass(int column) {
    return column == kPeriodColumn ? "TimeWDay" : kLimitationClass;
}

Reference<QelObject> ProfilePartTableModel::getValueAt(int column, int row) {
    // A negative row becomes a huge unsigned number here, so getParts answers null for it as for a
    // row past the end.
    ProfileParts const* const parts = getParts(static_cast<std::uint32_t>(row));
    if (parts && column == kPeriodColumn)
        return makeRef<TimeWDay>(parts->front()->getPeriod());
    if (parts && column == kLimitsColumn)
        return ProfilePart::mergeLimitations(*parts);
    return nullptr;
}

}  // namespace varnel
