#pragma once

#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class BuyProfileSection;
class User;

/// The subscriber's actual profile, those that it can be switched for, and those that are for sale.
class UserProfileOverview : public Column {
public:
    UserProfileOverview();

    std::string_view getClass() const override { return "UserProfileOverview"; }

    /// Reads the subscriber's profiles anew. What has been chosen for purchase stays chosen.
    void refreshData();

private:
    /// False when the user has an actual profile that cannot be read.
    bool createActualSect(User const& user);
    void createSwitchSect(User const& user);
    void createPaySect();

    Column* held_;
    BuyProfileSection* forSale_ = nullptr;
};

}  // namespace varnel
