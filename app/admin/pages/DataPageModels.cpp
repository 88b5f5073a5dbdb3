#include "app/admin/pages/DataPageModels.h"

#include "app/admin/actions/PageActionListeners.h"
#include "app/admin/editors/UserBatchAddForm.h"
#include "app/admin/menus/PageMenus.h"
#include "app/core/access/AccessController.h"
#include "app/core/handlers/VarnelHandler.h"
#include "platform/message/RecordKeys.h"

namespace varnel {

namespace {

template <typename Menu>
Reference<VarnelMenuModel> menu() {
    return makeRef<Menu>();
}

template <typename Listener>
std::unique_ptr<MenuSelectListener> actions(VarnelDataPageModel& page, DataTable& table) {
    return std::make_unique<Listener>(page, table);
}

// clang-format off
constexpr DataPage kRouters{page::routers, Text::Routers, Text::Routers, Text::RouterDetails,
    menu<RouterMenuModel>, actions<MultiRouterActionListener>};
constexpr DataPage kUsers{page::users, Text::Users, Text::Users, Text::UserDetails,
    menu<UserMenuModel>, actions<MultiUserActionListener>};
constexpr DataPage kActiveUsers{page::activeUsers, Text::ActiveUsers, Text::AUsers, Text::UserDetails,
    menu<UserMenuModel>, actions<MultiUserActionListener>, key::user::active};
constexpr DataPage kSessions{page::sessions, Text::Sessions, Text::Sessions, Text::SessionDetails,
    menu<SessionMenuModel>, actions<MultiSessionActionListener>};
constexpr DataPage kActiveSessions{page::activeSessions, Text::ActiveSessions, Text::ASessions, Text::SessionDetails,
    menu<ActiveSessionMenuModel>, actions<MultiActSessActionListener>, key::session::active};
constexpr DataPage kCustomers{page::customers, Text::Customers, Text::Customers, Text::CustomerDetails,
    menu<CustomerMenuModel>, actions<MultiCustomerActionListener>};
constexpr DataPage kLogs{page::logs, Text::Logs, Text::Logs, Text::LogDetails,
    menu<LogMenuModel>, actions<MultiLogActionListener>};
constexpr DataPage kPayments{page::payments, Text::Payments, Text::Payments, Text::PaymentDetails,
    menu<PaymentMenuModel>, actions<MultiPaymentActionListener>};
constexpr DataPage kLimitations{page::limitations, Text::Limitations, Text::Limitations, Text::LimitationDetails,
    menu<LimitationMenuModel>, actions<MultiLimitationActionListener>};
// clang-format on

template <typename Page>
Page* findActive(DataPage const& page) {
    AccessController const* const controller = AccessController::getActive();
    return controller ? static_cast<Page*>(controller->getModel(page.id)) : nullptr;
}

}  // namespace

RouterPageModel::RouterPageModel(VarnelHandler* handler) : VarnelDataPageModel(handler, kRouters) {}
UserPageModel::UserPageModel(VarnelHandler* handler) : VarnelDataPageModel(handler, kUsers) {}
ActiveUserPageModel::ActiveUserPageModel(VarnelHandler* handler) : UserPageModel(handler, kActiveUsers) {}
SessionPageModel::SessionPageModel(VarnelHandler* handler) : VarnelDataPageModel(handler, kSessions) {}
ActiveSessionPageModel::ActiveSessionPageModel(VarnelHandler* handler)
    : VarnelDataPageModel(handler, kActiveSessions) {}
CustomerPageModel::CustomerPageModel(VarnelHandler* handler) : VarnelDataPageModel(handler, kCustomers) {}
LogPageModel::LogPageModel(VarnelHandler* handler) : VarnelDataPageModel(handler, kLogs) {}
PaymentPageModel::PaymentPageModel(VarnelHandler* handler) : VarnelDataPageModel(handler, kPayments) {}
LimitationPageModel::LimitationPageModel(VarnelHandler* handler) : VarnelDataPageModel(handler, kLimitations) {}

RouterPageModel* RouterPageModel::getActive() {
    return findActive<RouterPageModel>(kRouters);
}

UserPageModel* UserPageModel::getActive() {
    return findActive<UserPageModel>(kUsers);
}

CustomerPageModel* CustomerPageModel::getActive() {
    return findActive<CustomerPageModel>(kCustomers);
}

LimitationPageModel* LimitationPageModel::getActive() {
    return findActive<LimitationPageModel>(kLimitations);
}

Reference<VarnelDetailForm> UserPageModel::createDetailForm() {
    return makeRef<UserDetailForm>();
}

void UserPageModel::showBatchAddForm() {
    auto const form = makeRef<UserBatchAddForm>();
    form->fillWithData(getHandler().createObj());
    form->show();
}

}  // namespace varnel
