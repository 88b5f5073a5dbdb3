#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fields/DbObj.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/toolkit/table/TableModel.h"

namespace varnel {

/// The records of one type, a page at a time, under the columns of their field configuration.
///
/// A page is read when it is first looked at, with one count and one list request, and is kept until `invalidate`.
/// What the requests say beyond their address is up to the hooks.
class KorTableModel : public AbstractTableModel {
public:
    KorTableModel(int rowsPerPage, std::uint32_t handlerId, KorFieldConfig* config);

    std::string_view getClass() const override { return "KorTableModel"; }

    std::uint32_t getHandlerID() const { return handlerId_; }
    KorFieldConfig& getFieldConfig() const { return *config_; }

    /// Drops the rows and tells the table, which reads them again when it is next drawn.
    void invalidate();
    /// Reads the page now, unless it has been read.
    void load();
    /// Whether the record is among the rows that have been read. Reads nothing.
    bool holdsRow(std::uint32_t id) const;
    /// Replaces the row of the record that the message holds, if it is on this page.
    void updateRow(oz::message const& record);

    int getColumnCount() override;
    std::string getColumnName(int column) override;
    int getVisibleRowCount() override;
    Reference<QelObject> getValueAt(int column, int row) override;
    std::uint32_t getIdByIndexRow(int row) override;
    bool isDisabled(int row) override;
    std::string getError() override;

    int getTotalRowCount() override;
    int getRowsPerPage() const override { return rowsPerPage_; }
    /// A page that no longer exists gives way to the last one.
    int getCurrentPage() override;
    void setCurrentPage(int page) override;

    bool isSortable(int column) override;
    /// Follows its field when the columns change; -1 once that is no longer shown.
    int getSortColumn() const override;
    bool isSortAscending() const override { return ascending_; }
    /// Also returns to the first page.
    void setSortColumn(int column, bool ascending) override;

protected:
    /// What every list request starts from.
    virtual oz::message getBaseMsg() = 0;
    virtual std::uint32_t getObjectCount() = 0;
    virtual void setFiltering(oz::message& request) const = 0;
    virtual void setOrdering(oz::message& request) const = 0;
    /// If it names any, the model adds those of the columns that it leaves out.
    virtual void setRequiredFields(oz::message& request) const = 0;
    virtual void skipFirstObjs(oz::message& request, int count) const = 0;
    /// Called each time that a page has been read without an error.
    virtual void rowsLoaded() {}

private:
    void readRows();
    oz::message createRequest();
    KorField& fieldAt(int column) const;
    DbObj& recordAt(int row);

    int rowsPerPage_;
    std::uint32_t handlerId_;
    Reference<KorFieldConfig> config_;

    int page_ = 0;
    std::uint32_t sortField_ = kNoId;
    bool ascending_ = true;

    bool loaded_ = false;
    int total_ = 0;
    std::vector<Reference<DbObj>> rows_;
    std::string error_;
};

}  // namespace varnel
