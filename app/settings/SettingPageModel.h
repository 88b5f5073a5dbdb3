#pragma once

#include "app/admin/pages/PageModel.h"
#include "app/core/access/Actions.h"
#include "app/settings/ColumnOrder.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

class TabPane;

/// The settings page, which is also the session's keeper of the columns of every table.
class SettingPageModel : public PageModel, public ChangeListener {
public:
    SettingPageModel();
    ~SettingPageModel() override;

    std::string_view getClass() const override { return "SettingPageModel"; }

    /// Null outside a session.
    static SettingPageModel* getActive();

    std::uint32_t getID() const override { return page::settings; }
    std::string getName() const override;
    Reference<Component> render() override;

    /// The field ids of a table's columns; empty when none are saved.
    std::vector<std::uint32_t> const& getColumns(std::uint32_t tableId) { return columns_[tableId]; }

    void loadOrderingData();
    /// Stores the edited tables' columns with those of the others, applies them and shows the outcome.
    void saveOrderingData(ColumnMap const& edited);
    /// The column editor asks for its lists to be saved.
    void stateChanged(ChangeEvent const& event) override;

private:
    void fieldConfigUpdate() const;

    Reference<TabPane> tabs_;
    ColumnMap columns_;
};

}  // namespace varnel
