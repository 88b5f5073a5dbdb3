#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/accounting/Account.h"

namespace varnel::db {

struct Logon {
    std::string_view callerId;
    /// Whether the request proves knowledge of a password.
    std::function<bool(std::string_view)> proves;
    /// How many sessions the user has open, asked only of a user whose number of them is limited.
    std::function<std::uint32_t()> countOpenSessions;
    Time time = 0;
};

struct Grant {
    Limits limits;
    Time end = kNever;
    std::uint32_t address = 0;
};

/// Decides whether a user may go online; a refusal's text is for the log. It may start a profile that waits for a
/// logon, so save the account only when access is granted.
Result<Grant> authorize(Account& account, Router const& router, Logon const& logon);

}  // namespace varnel::db
