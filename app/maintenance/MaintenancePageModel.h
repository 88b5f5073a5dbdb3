#pragma once

#include "app/admin/pages/PageModel.h"
#include "platform/toolkit/layout/TabPane.h"

namespace varnel {

class DataBaseManager;

/// One tab, with the database's maintenance panel.
class MaintenancePageModel : public PageModel {
public:
    std::uint32_t getID() const override;
    std::string getName() const override;
    Reference<Component> render() override;

private:
    Reference<TabPane> tabs_;
    DataBaseManager* panel_ = nullptr;
};

}  // namespace varnel
