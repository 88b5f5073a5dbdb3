#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/lists/ListSelectionModel.h"
#include "platform/toolkit/table/TableModel.h"
#include "platform/toolkit/table/TableRenderers.h"

namespace varnel {

/// Shows a model's current page under a header that sorts. A click on a row is an action whose command is the row's id
/// in decimal. An empty table says so, and one that could not be read shows the error.
///
/// The selection holds row ids, several at a time unless its mode is changed. It lasts across pages, and the header's
/// box selects or clears the page that is shown. Where a row's id is merely its position, a change of the rows clears
/// the selection, and a click finds its row again by the text of the first cell.
class Table : public Component, public ActionListenerSupport {
public:
    explicit Table(AbstractTableModel* model);

    std::string_view getClass() const override { return "Table"; }

    AbstractTableModel& getModel() const { return *model_; }
    ListSelectionModel& getSelectionModel() const { return *selection_; }

    /// Gives each row a box that selects it. Off at first.
    void setSelectBoxVisible(bool visible);
    /// On a phone each row becomes a block of captioned values, and nothing scrolls sideways.
    void setStacking(bool stacking);
    void setDefaultRenderer(std::string columnClass, TableCellRenderer* renderer);
    void setDefaultHeaderRenderer(DefaultTableHeaderRenderer* renderer);

protected:
    void draw(HtmlWriter& html) override;
    bool takeInput(UserEvent const& event) override;
    bool takeAction(UserEvent const& event) override;

private:
    /// A row, and what the browser calls it.
    struct KeyedRow {
        std::string key;
        std::uint32_t id;
    };

    void rowsChanged();
    void readRowKeys();
    std::vector<KeyedRow> getOfferedRows();
    bool sortBy(std::string_view column, bool ascending);

    void drawHeader(HtmlWriter& html);
    void drawColumnHeader(HtmlWriter& html, int column);
    void drawRow(HtmlWriter& html, int row, std::vector<TableCellRenderer*> const& renderers);
    void drawCell(HtmlWriter& html, int column, int row, TableCellRenderer const* renderer);
    HtmlWriter& openSelectBox(HtmlWriter& html, std::string_view part, std::string_view name, bool ticked) const;

    Reference<AbstractTableModel> model_;
    Reference<ListSelectionModel> selection_;
    Reference<DefaultTableHeaderRenderer> headerRenderer_;
    std::map<std::string, Reference<TableCellRenderer>, std::less<>> cellRenderers_;
    std::vector<KeyedRow> drawnRows_;
    bool idsArePositions_ = false;
    bool selectBoxVisible_ = false;
    bool stacking_ = false;
    bool browserHasSelection_ = false;
    TableModelCallback modelListener_{[this] { rowsChanged(); }};
    ChangeCallback selectionListener_{[this] {
        if (!browserHasSelection_)
            markDirty();
    }};
};

}  // namespace varnel
