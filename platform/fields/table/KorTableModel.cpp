#include "platform/fields/table/KorTableModel.h"

#include <algorithm>
#include <limits>

#include "platform/base/QelValues.h"
#include "platform/fields/DataHandler.h"
#include "platform/message/Error.h"
#include "platform/toolkit/session/WebContainerServlet.h"

namespace varnel {

namespace {

/// Sorting a large table by a computed field is the slowest thing that a page asks for.
constexpr std::uint32_t kListTimeoutMs = 5000;

oz::message exchange(oz::message const& request) {
    Context* const context = WebContainerServlet::getContext();
    return context ? context->exchange(request, kListTimeoutMs)
                   : oz::errorMsg(error::noConnection, "no connection to the database service");
}

}  // namespace

KorTableModel::KorTableModel(int rowsPerPage, std::uint32_t handlerId, KorFieldConfig* config)
    : rowsPerPage_(rowsPerPage), handlerId_(handlerId), config_(config) {}

void KorTableModel::invalidate() {
    loaded_ = false;
    rows_.clear();
    fireTableDataChanged();
}

bool KorTableModel::holdsRow(std::uint32_t id) const {
    return std::ranges::find(rows_, id, &DbObj::getId) != rows_.end();
}

void KorTableModel::updateRow(oz::message const& record) {
    auto const row = std::ranges::find(rows_, record.get(key::id, kNoId), &DbObj::getId);
    if (row == rows_.end() || oz::isError(record))
        return;
    *row = config_->getHandler()->createObj(record);
    config_->refreshFields();
    fireTableDataChanged();
}

void KorTableModel::load() {
    if (std::exchange(loaded_, true))
        return;
    config_->refreshFields();
    total_ = static_cast<int>(std::min<std::uint32_t>(getObjectCount(), std::numeric_limits<int>::max()));
    page_ = std::clamp(page_, 0, std::max(total_ - 1, 0) / rowsPerPage_);
    // A count of 0 may be a failure, and only the list tells why.
    readRows();
    total_ = std::max(total_, page_ * rowsPerPage_ + static_cast<int>(rows_.size()));
    if (error_.empty())
        rowsLoaded();
}

void KorTableModel::readRows() {
    error_.clear();
    auto const pageSize = static_cast<std::size_t>(rowsPerPage_);
    oz::message request = createRequest();
    skipFirstObjs(request, page_ * rowsPerPage_);
    while (rows_.size() < pageSize) {
        request.insert(key::count, static_cast<std::uint32_t>(pageSize - rows_.size()));
        oz::message const reply = exchange(request);
        if (oz::isError(reply)) {
            error_ = oz::getError(reply);
            rows_.clear();
            return;
        }
        for (oz::message const& record : reply.get(key::objects))
            rows_.push_back(config_->getHandler()->createObj(record));
        if (!reply.has(key::position) || reply.get(key::objects).empty())
            return;
        request.insert(key::position, reply.get(key::position));
    }
}

oz::message KorTableModel::createRequest() {
    oz::message request = getBaseMsg();
    request.insert(key::destination, {kDatabaseService, handlerId_}).insert(key::command, command::list);
    setFiltering(request);
    setOrdering(request);
    setRequiredFields(request);
    if (!request.has(key::requiredFields))
        return request;
    auto& required = request[key::requiredFields];
    for (auto const& field : config_->getVisibleFields()) {
        if (std::ranges::find(required, field->getID()) == required.end())
            required.push_back(field->getID());
    }
    return request;
}

KorField& KorTableModel::fieldAt(int column) const {
    return *config_->getVisibleFields()[static_cast<std::size_t>(column)];
}

DbObj& KorTableModel::recordAt(int row) {
    load();
    return *rows_[static_cast<std::size_t>(row)];
}

int KorTableModel::getColumnCount() {
    return static_cast<int>(config_->getVisibleFields().size());
}

std::string KorTableModel::getColumnName(int column) {
    return fieldAt(column).getLabel();
}

int KorTableModel::getVisibleRowCount() {
    load();
    return static_cast<int>(rows_.size());
}

Reference<QelObject> KorTableModel::getValueAt(int column, int row) {
    return makeRef<QelString>(fieldAt(column).getStringValue(recordAt(row)));
}

std::uint32_t KorTableModel::getIdByIndexRow(int row) {
    return recordAt(row).getId();
}

bool KorTableModel::isDisabled(int row) {
    return recordAt(row).isDisabled();
}

std::string KorTableModel::getError() {
    load();
    return error_;
}

int KorTableModel::getTotalRowCount() {
    load();
    return total_;
}

int KorTableModel::getCurrentPage() {
    load();
    return page_;
}

void KorTableModel::setCurrentPage(int page) {
    page_ = page;
    invalidate();
}

bool KorTableModel::isSortable(int column) {
    return config_->getVisibleColumnID(column) != kNoId && !fieldAt(column).isSecret();
}

int KorTableModel::getSortColumn() const {
    auto const& columns = config_->getVisibleFields();
    auto const found = std::ranges::find(columns, sortField_, &KorField::getID);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

void KorTableModel::setSortColumn(int column, bool ascending) {
    sortField_ = isSortable(column) ? fieldAt(column).getID() : kNoId;
    ascending_ = ascending;
    setCurrentPage(0);
}

}  // namespace varnel
