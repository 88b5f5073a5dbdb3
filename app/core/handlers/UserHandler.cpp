#include "app/core/handlers/UserHandler.h"

#include "platform/message/RecordKeys.h"

namespace varnel {

std::uint32_t UserHandler::getUserIdByLogin(std::string const& login) const {
    return findId(key::user::name, login);
}

std::string UserHandler::getDefaultLanguage() const {
    VarnelStore const* const store = VarnelStore::getActive();
    if (!store || store->getUserID() == kNoId)
        return {};
    return store->getObj(kId, store->getUserID(), true).get(key::user::language);
}

std::string UserHandler::setDefaultLanguage(std::string const& fileName) const {
    VarnelStore const* const store = VarnelStore::getActive();
    if (!store || store->getUserID() == kNoId)
        return oz::getError(noStore());
    return oz::getError(store->setObj(kId, store->getUserID(), oz::message().insert(key::user::language, fileName)));
}

std::string UserHandler::activateProfile(std::uint32_t userId, std::uint32_t userProfileId) const {
    return oz::getError(
        sendCmd(userId, command::activateProfile, oz::message().insert(key::activation::userProfileId, userProfileId)));
}

}  // namespace varnel
