#include "platform/toolkit/table/Table.h"

#include <algorithm>

#include "platform/base/ValueTexts.h"
#include "platform/toolkit/core/Fingerprint.h"
#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/session/ToolkitText.h"

namespace varnel {
namespace {

// The parts of a table. A row's box goes by the row's key.
constexpr std::string_view kAllRows = "all";
constexpr std::string_view kOpenRow = "row";
constexpr std::string_view kSortUp = "ascending";
constexpr std::string_view kSortDown = "descending";

/// A cell with more text than this may wrap; the others keep to one line.
constexpr std::size_t kLongCellBytes = 48;

std::string firstCellText(AbstractTableModel& model, int row) {
    auto const value = model.getColumnCount() > 0 ? model.getValueAt(0, row) : nullptr;
    return value ? value->toString() : std::string();
}

}  // namespace

Table::Table(AbstractTableModel* model)
    : model_(model), selection_(makeRef<ListSelectionModel>()), headerRenderer_(makeRef<DefaultTableHeaderRenderer>()) {
    model_->addTableModelListener(&modelListener_);
    selection_->setSelectionMode(ListSelectionModel::Mode::Multiple);
    selection_->addChangeListener(&selectionListener_);
}

void Table::setSelectBoxVisible(bool visible) {
    updateProperty(selectBoxVisible_, visible);
}

void Table::setStacking(bool stacking) {
    updateProperty(stacking_, stacking);
}

void Table::setDefaultRenderer(std::string columnClass, TableCellRenderer* renderer) {
    cellRenderers_[std::move(columnClass)] = renderer;
    markDirty();
}

void Table::setDefaultHeaderRenderer(DefaultTableHeaderRenderer* renderer) {
    headerRenderer_ = renderer;
    markDirty();
}

void Table::rowsChanged() {
    if (idsArePositions_)
        selection_->clearSelection();
    markDirty();
}

void Table::readRowKeys() {
    drawnRows_.clear();
    int const count = model_->getVisibleRowCount();
    if (count <= 0)
        return;

    idsArePositions_ = true;
    for (int row = 0; row < count; ++row) {
        std::uint32_t const id = model_->getIdByIndexRow(row);
        idsArePositions_ = idsArePositions_ && id == static_cast<std::uint32_t>(row);
        drawnRows_.push_back({std::to_string(id), id});
    }
    if (!idsArePositions_)
        return;
    EntryKeys keys;
    for (int row = 0; row < count; ++row)
        drawnRows_[row].key = keys.next(0, firstCellText(*model_, row));
}

std::vector<Table::KeyedRow> Table::getOfferedRows() {
    std::vector<KeyedRow> const drawn = drawnRows_;
    if (!idsArePositions_)
        return drawn;

    // Those of the drawn rows that are still there, at the positions that they have now.
    readRowKeys();
    std::vector<KeyedRow> offered = std::exchange(drawnRows_, drawn);
    std::erase_if(offered,
                  [&](KeyedRow const& row) { return std::ranges::count(drawn, row.key, &KeyedRow::key) == 0; });
    return offered;
}

bool Table::takeInput(UserEvent const& event) {
    if (!selectBoxVisible_)
        return false;
    bool const isMultiple = selection_->getSelectionMode() == ListSelectionModel::Mode::Multiple;
    bool const isAll = isMultiple && event.part == kAllRows;

    // One tick among several shows in the browser already; it is not worth a hundred rows of markup.
    browserHasSelection_ = isMultiple && !isAll;
    bool found = isAll;
    for (KeyedRow const& row : getOfferedRows()) {
        if (isAll || row.key == event.part) {
            selection_->setSelectedIndex(row.id, event.isOn());
            found = true;
        }
    }
    browserHasSelection_ = false;
    return found;
}

bool Table::takeAction(UserEvent const& event) {
    if (event.part == kSortUp || event.part == kSortDown)
        return sortBy(event.value, event.part == kSortUp);

    auto const rows = getOfferedRows();
    auto const row = std::ranges::find(rows, event.value, &KeyedRow::key);
    if (event.part != kOpenRow || row == rows.end())
        return false;
    fireActionPerformed(this, std::to_string(row->id));
    return true;
}

bool Table::sortBy(std::string_view column, bool ascending) {
    int const index = str2i(column).value_or(-1);
    if (index < 0 || index >= model_->getColumnCount() || !model_->isSortable(index))
        return false;
    model_->setSortColumn(index, ascending);
    model_->fireTableDataChanged();
    return true;
}

void Table::draw(HtmlWriter& html) {
    readRowKeys();
    std::vector<TableCellRenderer*> renderers;
    for (int column = 0; column < model_->getColumnCount(); ++column) {
        auto const entry = cellRenderers_.find(model_->getColumnClass(column));
        renderers.push_back(entry == cellRenderers_.end() ? nullptr : entry->second.get());
    }

    // A wide table scrolls, which the keyboard can do only where something takes the focus.
    bool const rowsTakeFocus = !drawnRows_.empty() && (hasActionListeners() || selectBoxVisible_);
    openElement(html, "div", stacking_ ? "table stacking" : "table")
        .optionalAttribute("tabindex", rowsTakeFocus ? "" : "0");
    html.open("table");
    drawHeader(html);
    html.open("tbody");
    for (int row = 0; row < std::ssize(drawnRows_); ++row)
        drawRow(html, row, renderers);
    html.close("tbody").close("table");

    if (std::string const error = model_->getError(); !error.empty())
        html.open("p", "table-note error").attribute("role", "alert").text(error).close("p");
    else if (drawnRows_.empty())
        html.open("p", "table-note").text(toolkitText(ToolkitText::NoRows)).close("p");
    html.close("div");
}

void Table::drawHeader(HtmlWriter& html) {
    html.open("thead").open("tr");
    if (selectBoxVisible_) {
        html.open("td", "select-cell");
        if (selection_->getSelectionMode() == ListSelectionModel::Mode::Multiple && !drawnRows_.empty()) {
            bool const allSelected = std::ranges::all_of(
                drawnRows_, [&](KeyedRow const& row) { return selection_->isSelectedIndex(row.id); });
            openSelectBox(html, kAllRows, toolkitText(ToolkitText::SelectAll), allSelected);
        }
        html.close("td");
    }
    for (int column = 0; column < model_->getColumnCount(); ++column)
        drawColumnHeader(html, column);
    html.close("tr").close("thead");
}

void Table::drawColumnHeader(HtmlWriter& html, int column) {
    html.open("th").attribute("scope", "col");
    if (!model_->isSortable(column)) {
        html.text(model_->getColumnName(column)).close("th");
        return;
    }

    bool const isSorted = model_->getSortColumn() == column;
    if (isSorted)
        html.attribute("aria-sort", model_->isSortAscending() ? "ascending" : "descending");
    bool const sortsDown = isSorted && model_->isSortAscending();
    html.open("button", "sort-button")
        .attribute("title", sortsDown ? headerRenderer_->getSortDescText() : headerRenderer_->getSortAscText())
        .attribute("data-action", std::string(sortsDown ? kSortDown : kSortUp) + ':' + std::to_string(column))
        .flag("disabled", !isEnabledInTree())
        .text(model_->getColumnName(column));
    html.close("button").close("th");
}

void Table::drawRow(HtmlWriter& html, int row, std::vector<TableCellRenderer*> const& renderers) {
    auto const& [key, id] = drawnRows_[row];
    html.open("tr")
        .attribute("id", getPartId(key))
        .optionalAttribute("class", model_->isDisabled(row) ? "disabled" : "");
    if (hasActionListeners() && isEnabledInTree())
        html.attribute("data-action", std::string(kOpenRow) + ':' + key);
    // Tab stops at the first row only; the arrow keys lead on from there.
    if (hasActionListeners() || selectBoxVisible_)
        html.attribute("tabindex", row == 0 ? "0" : "-1");

    if (selectBoxVisible_) {
        html.open("td", "select-cell");
        std::string const name = toolkitText(ToolkitText::Select) + ' ' + firstCellText(*model_, row);
        openSelectBox(html, key, name, selection_->isSelectedIndex(id))
            .optionalAttribute("tabindex", row == 0 ? "" : "-1");
        html.close("td");
    }
    for (int column = 0; column < std::ssize(renderers); ++column)
        drawCell(html, column, row, renderers[column]);
    html.close("tr");
}

void Table::drawCell(HtmlWriter& html, int column, int row, TableCellRenderer const* renderer) {
    html.open("td");
    if (stacking_)
        html.attribute("data-caption", model_->getColumnName(column));
    auto const value = model_->getValueAt(column, row);
    if (!renderer) {
        std::string const text = value ? value->toString() : std::string();
        html.optionalAttribute("class", text.size() > kLongCellBytes ? "long" : "").text(text);
    } else if (auto const cell = renderer->getComponent(*this, value, column, row)) {
        HtmlWriter::Mode const outer = html.getMode();
        html.setMode({.knownRevision = 0, .displayOnly = true});
        cell->drawOrKeep(html);
        html.setMode(outer);
    }
    html.close("td");
}

HtmlWriter& Table::openSelectBox(HtmlWriter& html, std::string_view part, std::string_view name, bool ticked) const {
    return html.open("input")
        .attribute("type", "checkbox")
        .attribute("aria-label", name)
        .attribute("data-input", part)
        .flag("data-eager")
        .flag("checked", ticked)
        .flag("disabled", !isEnabledInTree());
}

}  // namespace varnel
