#pragma once

#include "app/core/handlers/RecordHandler.h"

namespace varnel {

class User;

class UserHandler : public RecordHandler<UserHandler, User, handler::users> {
public:
    std::string_view getClass() const override { return "UserHandler"; }

    /// `kNoId` when there is none.
    std::uint32_t getUserIdByLogin(std::string const& login) const;

    /// The language file of the session's subscriber; empty in any other session.
    std::string getDefaultLanguage() const;
    /// Not announced. Gives the reason for a failure.
    [[nodiscard]] std::string setDefaultLanguage(std::string const& fileName) const;

    /// Makes one of the user's profiles the active one. Gives the reason for a failure.
    [[nodiscard]] std::string activateProfile(std::uint32_t userId, std::uint32_t userProfileId) const;
};

}  // namespace varnel
