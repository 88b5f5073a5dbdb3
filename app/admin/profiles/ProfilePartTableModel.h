#pragma once

#include "app/records/profiles/ProfilePart.h"
#include "platform/toolkit/table/TableModel.h"

namespace varnel {

/// A profile's parts, with one row to each distinct period in the order in which they first occur. A row shows the
/// period, and the limitations of its parts merged into one.
class ProfilePartTableModel : public AbstractTableModel {
public:
    static constexpr std::string_view kLimitationClass = "Limitation";

    std::string_view getClass() const override { return "ProfilePartTableModel"; }

    /// The error, if there is one, is shown in place of the rows.
    void clearParts(std::string error = {});
    void addPart(ProfilePart* part);
    /// Never empty; null for what is not a row.
    ProfileParts const* getParts(std::uint32_t row) const { return row < rows_.size() ? &rows_[row] : nullptr; }
    /// The row of that period, or -1.
    int findTime(TimeWDay const& period) const;

    int getColumnCount() override;
    std::string getColumnName(int column) override;
    std::string_view getColumnClass(int column) override;
    int getVisibleRowCount() override { return static_cast<int>(rows_.size()); }
    Reference<QelObject> getValueAt(int column, int row) override;
    std::string getError() override { return error_; }

private:
    std::vector<ProfileParts> rows_;
    std::string error_;
};

}  // namespace varnel
