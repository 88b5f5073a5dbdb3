/*
 * Checks a logon against the account's own conditions first and its profiles last, so a logon
 * refused earlier leaves the profiles as they were.
 */
#include "platform/dbservice/accounting/Authorization.h"

#include "platform/base/Strings.h"
#include "platform/message/Protocol.h"

namespace varnel::db {
namespace {

Status refuse(char const* reason) {
    return {error::notPermitted, reason};
}

bool acceptsCallerId(Account const& account, std::string_view callerId) {
    return account.callerId.empty() || account.callerId == kBindCallerId ||
           equalsIgnoringCase(account.callerId, callerId);
}

// Call it only once access has been denied: a part that holds now then means that a limitation is
// used up, so no usage is looked up here.
char const* whyNoAccess(Holdings const& holdings, Time local) {
    UserProfile const* const current = holdings.active();
    if (!current)
        return "no valid profile";
    for (Profile::Part const& part : current->profile->parts) {
        if (part.period.holdsAt(local))
            return "traffic or uptime limit reached";
    }
    return "the profile allows no access at this time";
}

}  // namespace

Result<Grant> authorize(Account& account, Router const& router, Logon const& logon) {
    if (!logon.proves(account.password))
        return refuse("wrong password");
    if (account.isDisabled)
        return refuse("the user is disabled");
    if (!acceptsCallerId(account, logon.callerId))
        return refuse("wrong caller id");
    // With `sharedUsers` at 2, a third session is refused, as two are already open.
    if (account.sharedUsers != kAnySharedUsers && logon.countOpenSessions() >= account.sharedUsers)
        return refuse("too many open sessions");

    // `accessAt` looks only at an active profile, so one that waits for a logon has to start
    // first.
    account.holdings.logOn(logon.time);
    std::optional<Limits> access = account.holdings.accessAt(logon.time, router.utcOffset);
    if (!access)
        return refuse(whyNoAccess(account.holdings, logon.time + router.utcOffset));
    return Grant{std::move(*access), account.holdings.accessEnd(logon.time, router.utcOffset), account.address};
}

}  // namespace varnel::db
