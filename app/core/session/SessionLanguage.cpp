/*
 * Reads or stores the language through the user handler if the session's store has a user id, and
 * through the setting handler otherwise. Both functions need an active session, because its store
 * is used directly.
 */
#include "app/core/session/SessionLanguage.h"

#include "app/core/handlers/SettingHandler.h"
#include "app/core/handlers/UserHandler.h"

namespace varnel {
namespace {

bool isSubscriber() {
    return VarnelStore::getActive()->getUserID() != kNoId;
}

}  // namespace

std::string loadSessionLanguage() {
    return isSubscriber() ? UserHandler::getSingleton()->getDefaultLanguage()
                          : SettingHandler::getSingleton()->getDefaultLanguage();
}

std::string storeSessionLanguage(std::string const& fileName) {
    return isSubscriber() ? UserHandler::getSingleton()->setDefaultLanguage(fileName)
                          : SettingHandler::getSingleton()->setDefaultLanguage(fileName);
}

}  // namespace varnel
