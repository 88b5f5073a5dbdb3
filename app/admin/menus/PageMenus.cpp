#include "app/admin/menus/PageMenus.h"

#include "app/core/access/Actions.h"
#include "app/core/handlers/TemplateHandler.h"
#include "app/records/settings/Template.h"
#include "app/texts/I18N.h"

namespace varnel {

namespace {

using namespace operation;
using enum Text;

// clang-format off
constexpr MenuEntry kUserMenu[] = {
    {Add,  One,           add},
    {Add,  Batch,         batchAdd},
    {Edit, Disable,       disable},
    {Edit, Enable,        enable},
    {Edit, Change,        change},
    {Edit, Remove,        remove,        DoYouReallyWantToPermanentlyRemoveSelectedUsers},
    {Edit, ResetCounters, resetCounters, DoYouReallyWantToPermanentlyResetUptimeAndTrafficCounters},
};
constexpr MenuEntry kSessionMenu[] = {
    {Edit, Remove,        remove,        DoYouReallyWantToPermanentlyRemoveSelectedSessions},
};
constexpr MenuEntry kActiveSessionMenu[] = {
    {Edit, Remove,        remove,        DoYouReallyWantToPermanentlyRemoveSelectedSessions},
    {Edit, Close,         close,         DoYouReallyWantToPermanentlyCloseSelectedSessions},
};
constexpr MenuEntry kCustomerMenu[] = {
    {Add,  New,           add},
    {Edit, Disable,       disable},
    {Edit, Enable,        enable},
    {Edit, Remove,        remove,        DoYouReallyWantToPermanentlyRemoveSelectedCustomers},
};
constexpr MenuEntry kRouterMenu[] = {
    {Add,  New,           add},
    {Edit, Disable,       disable},
    {Edit, Enable,        enable},
    {Edit, Remove,        remove,        "Do you really want to permanently remove the selected routers?"},
    {Edit, ResetCounters, resetCounters, DoYouReallyWantToPermanentlyResetUptimeAndTrafficCounters},
};
constexpr MenuEntry kLogMenu[] = {
    {Edit, Remove,        remove,        DoYouReallyWantToPermanentlyRemoveSelectedLogs},
    {Edit, RemoveAll,     removeAll,     DoYouReallyWantToPermanentlyRemoveAllLogs},
};
constexpr MenuEntry kLimitationMenu[] = {
    {Add,  New,           add},
    {Edit, Remove,        remove,        DoYouReallyWantToPermanentlyRemoveSelectedLimitations},
};
constexpr MenuEntry kSettingMenu[] = {
    {Add,  New,           add},
};
constexpr MenuEntry kTimeTrafficMenu[] = {
    {Add,  New,           add},
    {Edit, Remove,        remove,        DoYouReallyWantToPermanentlyRemoveSelectedTimeAndTrafficPack},
};
// clang-format on

}  // namespace

UserMenuModel::UserMenuModel() : VarnelMenuModel(page::users, kUserMenu) {}
SessionMenuModel::SessionMenuModel() : VarnelMenuModel(page::sessions, kSessionMenu) {}
ActiveSessionMenuModel::ActiveSessionMenuModel() : VarnelMenuModel(page::activeSessions, kActiveSessionMenu) {}
CustomerMenuModel::CustomerMenuModel() : VarnelMenuModel(page::customers, kCustomerMenu) {}
RouterMenuModel::RouterMenuModel() : VarnelMenuModel(page::routers, kRouterMenu) {}
LogMenuModel::LogMenuModel() : VarnelMenuModel(page::logs, kLogMenu) {}
LimitationMenuModel::LimitationMenuModel() : VarnelMenuModel(page::limitations, kLimitationMenu) {}
PaymentMenuModel::PaymentMenuModel() : VarnelMenuModel(page::payments, std::span<MenuEntry const>()) {}
CustSettingMenuModel::CustSettingMenuModel() : VarnelMenuModel(handler::settings, kSettingMenu) {}
TimeTrafficMenuModel::TimeTrafficMenuModel() : VarnelMenuModel(handler::timeTraffic, kTimeTrafficMenu) {}

void UserMenuModel::dependantObjsChanged(ObjChangeEvent const&) {
    reloadGenModel();
    reloadExtendModel();
}

void UserMenuModel::createListeners() {
    TemplateHandler::getSingleton()->addObjChangeListener(this);
}

Reference<VarnelMenuModel> UserMenuModel::createMenuGen(AccessController const* controller) {
    auto group = makeRef<VarnelMenuModel>(0, I18N::getText(Generate));
    for (auto const& printTemplate : TemplateHandler::getSingleton()->getAllAndDefault())
        group->addItem(createEntry(generate, printTemplate->toString()), controller);
    return group;
}

}  // namespace varnel
