#pragma once

#include "platform/toolkit/table/Table.h"

namespace varnel {

/// The line under a table: its total, how many rows are selected, and the way to its other pages.
class TablePager : public Component {
public:
    explicit TablePager(Table& table);

    std::string_view getClass() const override { return "TablePager"; }

protected:
    void draw(HtmlWriter& html) override;
    /// The user typed a page's number.
    bool takeInput(UserEvent const& event) override;
    bool takeAction(UserEvent const& event) override;

private:
    void drawPageControls(HtmlWriter& html, int page, int pages) const;
    void showPage(int page);

    Reference<AbstractTableModel> model_;
    Reference<ListSelectionModel> selection_;
    TableModelCallback modelListener_{[this] { markDirty(); }};
    ChangeCallback selectionListener_{[this] { markDirty(); }};
};

}  // namespace varnel
