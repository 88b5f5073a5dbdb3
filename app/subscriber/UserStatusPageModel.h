#pragma once

#include <optional>

#include "app/admin/pages/PageModel.h"
#include "app/core/access/Actions.h"
#include "app/payments/PaymentFollower.h"

namespace varnel {

class TabPane;
class UserPayments;
class UserProfileOverview;
class UserSessions;
class UserSummary;

/// A subscriber's first page: the summary, profiles, sessions and payments, each on a tab.
class UserStatusPageModel : public PageModel {
public:
    UserStatusPageModel();
    ~UserStatusPageModel() override;

    /// Null unless a subscriber's session is being served.
    static UserStatusPageModel* getActive();

    std::string_view getClass() const override { return "UserStatusPageModel"; }
    std::uint32_t getID() const override { return page::userStatus; }
    std::string getName() const override;
    /// A later visit brings the same tabs, up to date.
    Reference<Component> render() override;

    // These do nothing until the page has been rendered.

    void activatePaymentPane();
    /// Also the summary, whose times and money follow from the profiles.
    void refreshProfiles();
    void refreshPayments();
    /// Shows a payment that has just begun, and its outcome when that is known.
    void followPayment(std::uint32_t paymentId);

private:
    void build();

    Reference<TabPane> tabs_;
    Reference<UserSummary> summary_;
    Reference<UserProfileOverview> profiles_;
    Reference<UserSessions> sessions_;
    Reference<UserPayments> payments_;
    std::optional<PaymentFollower> follower_;
};

}  // namespace varnel
