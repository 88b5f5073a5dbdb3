#include "app/core/access/VcpController.h"

#include "app/admin/pages/ActiveObjCounter.h"
#include "app/admin/pages/DataPageModels.h"
#include "app/admin/profiles/ProfilePageModel.h"
#include "app/admin/search/AdvancedSearchPageModel.h"
#include "app/admin/setup/MainSetupPage.h"
#include "app/appearance/StyleController.h"
#include "app/core/frame/MainPage.h"
#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/PaymentHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/handlers/ProfilePartHandler.h"
#include "app/core/handlers/RouterHandler.h"
#include "app/core/handlers/SessionHandler.h"
#include "app/core/handlers/SettingHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/maintenance/MaintenancePageModel.h"
#include "app/records/accounts/Customer.h"
#include "app/reports/ReportPageModel.h"
#include "app/settings/SettingPageModel.h"
#include "app/texts/I18N.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/Trace.h"
#include "platform/servlet/Servlet.h"

namespace varnel {
namespace {

using namespace operation;

constexpr std::string_view kInitialLogin = "admin";

/// The operations on one type that each level adds to those of the levels below it.
struct Permissions {
    std::uint32_t type;
    std::uint32_t read;
    std::uint32_t write;
    std::uint32_t full;
};

constexpr std::uint32_t edit = add | change;
constexpr std::uint32_t toggle = disable | enable;
constexpr std::uint32_t browse = view | reservedRead;

// clang-format off
constexpr Permissions kPermissions[] = {
    // type                  read               write                                     full
    {handler::routers,       browse,            edit | toggle | resetCounters,            remove},
    {handler::users,         browse | generate, edit | toggle | batchAdd | reservedWrite, remove | resetCounters},
    {handler::sessions,      browse,            0,                                        remove},
    {handler::customers,     0,                 0,                                        browse | edit | toggle | remove},
    {handler::logs,          browse,            0,                                        remove | removeAll},
    {handler::payments,      view,              edit,                                     remove},
    {handler::settings,      view,              add,                                      0},
    {handler::timeTraffic,   view,              edit,                                     remove},
    {handler::limitations,   view,              edit,                                     remove},
    {handler::profiles,      view,              edit,                                     remove},
    {handler::userProfiles,  0,                 edit | activate,                          remove},
    {page::settings,         view,              0,                                        0},
    {page::reports,          browse,            0,                                        0},
    {page::activeSessions,   view,              close,                                    remove},
    {page::activeUsers,      view,              0,                                        0},
    {page::advancedSearch,   view,              0,                                        0},
    {page::maintenance,      view,              0,                                        0},
    {page::reserved,         view,              0,                                        0},
};
// clang-format on

}  // namespace

VcpController::VcpController(ContentPane* pane, AccessController const* previous) : AccessController(pane, previous) {
    init();
}

void VcpController::init() {
    getPellam().reg(this, getClass());

    addModel(makeRef<RouterPageModel>(RouterHandler::getSingleton()));
    addModel(makeRef<UserPageModel>(UserHandler::getSingleton()));
    addModel(makeRef<SessionPageModel>(SessionHandler::getSingleton()));
    addModel(makeRef<CustomerPageModel>(CustomerHandler::getSingleton()));
    addModel(makeRef<PaymentPageModel>(PaymentHandler::getSingleton()));
    addModel(makeRef<LogPageModel>(LogHandler::getSingleton()));
    addModel(makeRef<LimitationPageModel>(LimitationHandler::getSingleton()));
    addModel(makeRef<ProfilePageModel>());
    addModel(makeRef<ReportPageModel>());
    addModel(makeRef<SettingPageModel>());
    addModel(makeRef<MaintenancePageModel>());
    addModel(makeRef<AdvancedSearchPageModel>());

    auto const activeUsers = makeRef<ActiveUserPageModel>(UserHandler::getSingleton());
    addModel(activeUsers);
    addCounter(makeRef<ActiveUserCounter>(activeUsers));
    auto const activeSessions = makeRef<ActiveSessionPageModel>(SessionHandler::getSingleton());
    addModel(activeSessions);
    addCounter(makeRef<ActiveSessionCounter>(activeSessions));

    initModelPermissions();
    initObservers();
}

void VcpController::initModelPermissions() {
    for (Permissions const& row : kPermissions) {
        permit(row.read, row.type, rights::read);
        permit(row.write, row.type, rights::write);
        permit(row.full, row.type, rights::full);
    }
}

void VcpController::initObservers() {
    VarnelApp* const app = VarnelApp::getActive();
    CustomerHandler::getSingleton()->removeObjChangeListener(app);
    CustomerHandler::getSingleton()->addObjChangeListener(app);

    RouterHandler::getSingleton()->initDependencies();
    LogHandler::getSingleton()->initDependencies();
    SettingHandler::getSingleton()->initDependencies();
    StyleHandler::getSingleton()->initDependencies();
    UserHandler::getSingleton()->initDependencies();
    LimitationHandler::getSingleton()->initDependencies();
    ProfileHandler::getSingleton()->initDependencies();
    ProfilePartHandler::getSingleton()->initDependencies();
    SessionHandler::getSingleton()->initDependencies();
}

bool VcpController::acceptsUrlPath(std::string_view basePath) const {
    return basePath == kAdminBasePath;
}

std::uint32_t VcpController::getDefaultModelIndex() const {
    std::uint32_t const chosen = SettingHandler::getSingleton()->getDefaultPageId();
    std::uint32_t const index = isActionAllowed(actionCode(view, chosen)) ? chosen : page::users;
    tdout("Defaul page is: {}", index);
    return index;
}

bool VcpController::isActionAllowed(std::uint32_t action) const {
    if (!AccessController::isActionAllowed(action))
        return false;
    if (action != actionCode(view, page::maintenance))
        return true;
    Customer const* const customer = Customer::getActive();
    return customer && customer->isBackupAllowed();
}

oz::message VcpController::loginRequest(std::string const& login, std::string const& password) const {
    return loginMessage(command::adminLogin,
                        oz::message().insert(key::login::name, login).insert(key::login::password, password));
}

std::uint32_t VcpController::acceptLogin(std::string const& login, oz::message const& reply, std::string& error) {
    std::uint32_t const bits = reply.get(key::permissions);
    std::uint32_t const permissions = customerPermToGlobalPerm(bits);
    if (oz::isError(reply) || !(bits & permission::login) || permissions == rights::none) {
        error = oz::isError(reply) ? oz::getError(reply) : I18N::getText(Text::NoPermission);
        return rights::none;
    }
    constructBaseMsg(login, reply);
    return permissions;
}

void VcpController::constructBaseMsg(std::string const& login, oz::message const& reply) {
    tdout("VcpController::baseMsg = login {}, customer {}", login, reply.get(key::customerId));
    VarnelStore::getActive()->setBaseMsg(oz::message()
                                             .insert(key::adminLogin, login)
                                             .insert(key::customerId, reply.get(key::customerId))
                                             .insert(key::adminPermissions, reply.get(key::permissions)));
}

Reference<MainPage> VcpController::createMainPage(bool force) {
    // The columns come first: reading any record builds its field configuration, which takes them in.
    SettingPageModel::getActive()->loadOrderingData();
    StyleController::getActive()->loadStyleById(VarnelStore::getActive()->getCustID(), kMainStyleSheet);
    if (force || configExists())
        return makeRef<MainVcpPage>();
    return makeRef<MainSetupPage>();
}

bool VcpController::configExists() {
    auto const exists = [](std::string_view reason) {
        tdout("{}", reason);
        return true;
    };
    if (CustomerHandler::getSingleton()->getObjCount(nullptr, nullptr, true) > 1)
        return exists("customer count > 1 -> config exist");
    // Only a first customer that could be read tells anything by its login and password.
    oz::message const first = VarnelStore::getActive()->getFirstObj(handler::customers, true);
    bool const isRead = first.has(key::id);
    if (isRead && first.get(key::customer::login) != kInitialLogin)
        return exists("subscriber login changed -> config exist");
    if (UserHandler::getSingleton()->getObjCount(nullptr) > 0)
        return exists("users exist -> config exist");
    if (RouterHandler::getSingleton()->getObjCount(nullptr) > 0)
        return exists("routers exist -> config exist");
    if (isRead && !first.get(key::customer::password).empty() && !SettingHandler::getSingleton()->isSetupPending())
        return exists("subscriber password changed -> config exist");
    return false;
}

}  // namespace varnel
