#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dbservice/Status.h"
#include "platform/dbservice/accounting/Account.h"

namespace varnel::db {

class Service;

/// A session, as its router knows it.
struct SessionKey {
    std::uint32_t id = 0;
    std::uint32_t routerId = 0;
    std::string userName;
    std::string acctId;
    std::uint32_t userAddress = 0;
};

/// Hears once what a router answered to an order, as a `routerAnswer` value.
using Heard = std::function<void(std::uint32_t answer)>;

/// Tells a router to give a session a new rate or, without one, to end it. `heard`, when given, is called once, within
/// a bounded time.
using SessionControl = std::function<void(SessionKey const&, std::optional<RateLimit> const& newRate, Heard heard)>;

/// The part of a rate limit that routers are told.
RateLimit grantedRate(Limits const& limits);

/// Keeps users' profiles and open sessions in step with their limits and with the time. Call it inside a transaction
/// of the main store; routers hear of a change once that is on disk.
class Accounts {
public:
    explicit Accounts(Service& service) : service_(service) {}

    void setSessionControl(SessionControl control) { control_ = std::move(control); }

    std::optional<Account> find(std::uint32_t userId);
    std::optional<Account> find(std::string_view name);

    /// Stores the account's changes, and acts on the sessions whose access or rate is no longer what it was.
    void settle(Account& account);
    void settle(std::uint32_t userId);

    /// Gives a user a profile, which starts if its start mode says so. Returns the id of the user profile.
    std::uint32_t giveProfile(std::uint32_t userId, std::uint32_t profileId, std::uint32_t purchaseId,
                              std::uint32_t price);
    Status activate(std::uint32_t userId, std::uint32_t userProfileId);
    void resetCounters(std::uint32_t userId);

    /// Asks the routers to end the user's open sessions, or only the one given. Returns how many were asked to; `heard`
    /// hears of each once its order is on disk and answered, or not in time.
    std::size_t disconnect(std::uint32_t userId, std::optional<std::uint32_t> sessionId = std::nullopt,
                           Heard const& heard = {});
    void tellRouter(SessionKey session, std::optional<RateLimit> newRate, Heard heard = {});

    /// After a change that concerns many users: has them reviewed soon.
    void reviewOnlineUsers();
    void reviewHoldersOf(std::uint32_t profileId);
    /// Settles a few of the users whose review is due; true if there may be more.
    bool reviewSome();

private:
    Service& service_;
    SessionControl control_;
};

}  // namespace varnel::db
