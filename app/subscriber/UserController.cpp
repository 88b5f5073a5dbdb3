#include "app/subscriber/UserController.h"

#include "app/appearance/StyleController.h"
#include "app/core/frame/MainPage.h"
#include "app/core/session/VarnelApp.h"
#include "app/core/store/VarnelStore.h"
#include "app/settings/SettingPageModel.h"
#include "app/subscriber/UserSettingPageModel.h"
#include "app/subscriber/UserStatusPageModel.h"
#include "app/texts/I18N.h"
#include "platform/message/RecordKeys.h"
#include "platform/servlet/Servlet.h"

namespace varnel {

UserController::UserController(ContentPane* pane, AccessController const* previous) : AccessController(pane, previous) {
    addModel(makeRef<UserStatusPageModel>());
    addModel(makeRef<UserSettingPageModel>());
    // Never shown here; the records ask it for their columns.
    addModel(makeRef<SettingPageModel>());

    permit(operation::view, page::userStatus, rights::subscriber);
    permit(operation::view, page::userSettings, rights::subscriber);
}

bool UserController::acceptsUrlPath(std::string_view basePath) const {
    return basePath.starts_with(kSubscriberBasePath);
}

oz::message UserController::loginRequest(std::string const& login, std::string const& password) const {
    oz::message credentials;
    credentials.insert(key::customer::publicId, VarnelApp::getCustPublicIdFromUrl())
        .insert(key::user::name, login)
        .insert(key::user::password, password);
    return loginMessage(command::subscriberLogin, std::move(credentials));
}

std::uint32_t UserController::acceptLogin(std::string const&, oz::message const& reply, std::string& error) {
    if (oz::isError(reply) || !(reply.get(key::permissions) & permission::login)) {
        error = oz::isError(reply) ? oz::getError(reply) : I18N::getText(Text::NoPermission);
        return rights::none;
    }
    constructBaseMsg(reply);
    return rights::subscriber;
}

void UserController::constructBaseMsg(oz::message const& reply) {
    VarnelStore::getActive()->setBaseMsg(oz::message()
                                             .insert(key::customerId, reply.get(key::owner))
                                             .insert(key::userId, reply.get(key::userId))
                                             .insert(key::permissions, reply.get(key::permissions)));
}

Reference<MainPage> UserController::createMainPage(bool) {
    StyleController::getActive()->loadStyleById(VarnelStore::getActive()->getCustID(), kMainStyleSheet);
    return makeRef<MainVcpPage>();
}

}  // namespace varnel
