#pragma once

#include "app/admin/pages/PageModel.h"
#include "platform/toolkit/layout/TabPane.h"

namespace varnel {

class ProfileTab;

/// Two tabs: the profile editor, and the limitations that profiles are made of.
class ProfilePageModel : public PageModel {
public:
    std::uint32_t getID() const override;
    std::string getName() const override;
    Reference<Component> render() override;

private:
    Reference<TabPane> tabs_;
    ProfileTab* profileTab_ = nullptr;
};

}  // namespace varnel
