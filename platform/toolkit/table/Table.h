#pragma once

#include <string>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"
#include "platform/toolkit/lists/ListSelectionModel.h"
#include "platform/toolkit/table/TableModel.h"
#include "platform/toolkit/table/TableRenderers.h"

namespace varnel {

/// Shows a model's current page under a header that sorts. A click on a row is an action whose command is the row's id
/// in decimal. An empty table says so, and one that could not be read shows the error.
///
/// The selection holds row ids. It lasts across pages, and the header's box selects or clears the page that is shown.
class Table : public Component, public ActionListenerSupport {
public:
    explicit Table(AbstractTableModel* model);

    std::string_view getClass() const override { return "Table"; }

    AbstractTableModel& getModel() const { return *model_; }
    ListSelectionModel& getSelectionModel() const { return *selection_; }

    /// Gives each row a box that selects it. Off at first.
    void setSelectBoxVisible(bool visible);
    void setDefaultRenderer(std::string columnClass, TableCellRenderer* renderer);
    void setDefaultHeaderRenderer(DefaultTableHeaderRenderer* renderer);

protected:
    void draw(HtmlWriter& html) override;

private:
    Reference<AbstractTableModel> model_;
    Reference<ListSelectionModel> selection_;
};

}  // namespace varnel
