#include <fmt/core.h>

#include "platform/dbservice/records/RecordType.h"
#include "tests/support/service/Holds.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;
using Ids = std::vector<std::uint32_t>;
namespace customer = key::customer;

/// Below the operator "admin" are a reseller, which also uses the operator's profiles, and its sibling; below the
/// reseller are an agent and staff of the lower levels, who use all of the reseller's records.
class Rights : public testing::Test {
protected:
    /// One record of every type but customers, by handler.
    using Estate = std::map<std::uint32_t, std::uint32_t>;

    Rights() {
        for (std::uint32_t const owner : {admin, reseller, sibling, agent})
            estates[owner] = furnish(owner);
    }

    std::uint32_t addCustomer(char const* login, std::uint32_t parent, std::uint32_t customerLevel,
                              std::uint64_t rights) {
        return service.addCustomer(login, customerLevel, fields(key::owner, parent, customer::objectAccess, rights));
    }

    Estate furnish(std::uint32_t owner) {
        Estate ids;
        auto const add = [&](std::uint32_t handler, oz::message const& values) {
            ids[handler] = service.send(as(owner), handler, command::add, values).get(key::id, kNoId);
            EXPECT_NE(ids[handler], kNoId);
            return ids[handler];
        };
        std::uint32_t const user = add(handler::users, fields(key::user::name, fmt::format("user{}", owner)));
        std::uint32_t const profile = add(handler::profiles, fields(key::profile::name, "p"));
        std::uint32_t const limitation = add(handler::limitations, fields(key::limitation::name, "l"));
        add(handler::routers, fields(key::router::address, owner, key::router::secret, "hush"));
        add(handler::profileParts,
            fields(key::profilePart::profileId, profile, key::profilePart::limitationId, limitation));
        add(handler::userProfiles, fields(key::userProfile::userId, user, key::userProfile::profileId, profile));
        for (auto const handler :
             {handler::sessions, handler::payments, handler::purchases, handler::logs, handler::timeTraffic})
            add(handler, fields(key::userId, user));
        for (auto const handler : {handler::settings, handler::styles, handler::templates})
            add(handler, fields(key::nameValue::name, "n"));
        return ids;
    }

    static oz::message as(std::uint32_t customerId) { return TestService::administrator(customerId, "someone"); }
    oz::message resellersUser() { return TestService::subscriber(estates[reseller][handler::users], reseller); }

    /// Whose estates' records of a type a caller finds, which must be the same by list and by id.
    Ids ownersSeenBy(oz::message const& caller, std::uint32_t handler) {
        auto const listed = service.send(caller, handler, command::list).get(key::objects);
        Ids owners;
        for (auto& [owner, estate] : estates) {
            bool const isRead =
                !oz::isError(service.send(caller, handler, command::get, fields(key::id, estate[handler])));
            EXPECT_EQ(std::ranges::count(listed, estate[handler], [](auto& record) { return record.get(key::id); }),
                      isRead);
            if (isRead)
                owners.push_back(owner);
        }
        return owners;
    }

    TestService service;
    std::uint32_t const admin = TestService::kAdminId;
    std::uint32_t const reseller =
        addCustomer("reseller", admin, level::full, kAllOwnRights | parentRight(ObjectKind::Profiles));
    std::uint32_t const sibling = addCustomer("sibling", admin, level::full, kAllOwnRights);
    std::uint32_t const agent = addCustomer("agent", reseller, level::full, kAllOwnRights);
    std::uint32_t const writer = addCustomer("writer", reseller, level::readWrite, kAllRights);
    std::uint32_t const reader = addCustomer("reader", reseller, level::readOnly, kAllRights);
    std::map<std::uint32_t, Estate> estates;
};

TEST_F(Rights, EachCallerSeesWhatIsInItsReach) {
    using namespace handler;
    Ids const likeUsers = {users, sessions, payments, userProfiles};
    Ids const likeProfiles = {profiles, profileParts};
    Ids const others = {routers, purchases, logs, timeTraffic};
    Ids const personal = {settings, styles, templates};
    Ids const all = {admin, reseller, sibling, agent};
    oz::message subscriberForAll = resellersUser();
    subscriberForAll.remove(key::customerId);

    struct {
        char const* name;
        oz::message caller;
        std::vector<std::pair<Ids, Ids>> ownersByHandlers;  ///< Of the other types it sees nothing.
    } const cases[] = {
        {"operator",
         as(admin),
         {{likeUsers, all}, {likeProfiles, all}, {others, all}, {{limitations}, all}, {personal, {admin}}}},
        {"reseller",
         as(reseller),
         {{likeUsers, {reseller, agent}},
          {likeProfiles, {admin, reseller, agent}},
          {others, {reseller, agent}},
          {{limitations}, {reseller, agent}},
          {personal, {reseller}}}},
        {"sibling",
         as(sibling),
         {{likeUsers, {sibling}},
          {likeProfiles, {sibling}},
          {others, {sibling}},
          {{limitations}, {sibling}},
          {personal, {sibling}}}},
        {"reader",
         as(reader),
         {{likeUsers, {reseller}},
          {likeProfiles, {admin, reseller}},
          {others, {reseller}},
          {{limitations}, {reseller}}}},
        {"subscriber",
         resellersUser(),
         {{likeUsers, {reseller}}, {likeProfiles, {admin, reseller}}, {{limitations, settings, styles}, {reseller}}}},
        {"subscriber, for all",
         subscriberForAll,
         {{likeUsers, {reseller}},
          {{profiles, limitations}, all},
          {{profileParts}, {admin, reseller}},
          {{settings, styles}, {reseller}}}},
        {"visitor", TestService::visitor(reseller), {{{styles}, {reseller}}}},
        {"web process", {}, {{{payments}, all}}},
    };
    for (auto const& [name, caller, ownersByHandlers] : cases) {
        std::map<std::uint32_t, Ids> expected;
        for (auto const& [handlers, owners] : ownersByHandlers) {
            for (std::uint32_t const handler : handlers)
                expected[handler] = owners;
        }
        for (auto const& [handler, id] : estates[admin])
            EXPECT_EQ(ownersSeenBy(caller, handler), expected[handler]) << name << ": " << db::recordType(handler).name;
    }

    auto const allowed = [&](std::uint32_t handler) {
        return service.send(as(agent), customers, command::allowedCustomers, fields(key::allowed::handler, handler));
    };
    service.set(customers, agent, fields(customer::objectAccess, parentRight(ObjectKind::Profiles)));
    EXPECT_THAT(allowed(profiles), holds(key::allowed::ids, Ids{admin, reseller}, key::allowed::names,
                                         std::vector<std::string>{"admin", "reseller"}));
    EXPECT_THAT(allowed(users), holds(key::allowed::ids, Ids{}));
    EXPECT_THAT(allowed(kNoId), holds(key::allowed::ids, Ids{agent}));
}

TEST_F(Rights, NothingOutOfReachIsChangedOrPointedAt) {
    for (auto const& [handler, id] : estates[reseller]) {
        SCOPED_TRACE(db::recordType(handler).name);
        for (auto const command : {command::set, command::remove})
            EXPECT_THAT(service.send(as(sibling), handler, command, fields(key::id, id)),
                        holds(key::errorCode, error::unknownId));
    }
    Estate &own = estates[sibling], &foreign = estates[reseller];
    std::tuple<std::uint32_t, std::uint32_t, oz::message> const cases[] = {
        {handler::users, command::set, fields(key::id, own[handler::users], key::owner, reseller)},
        {handler::users, command::resetCounters, fields(key::id, foreign[handler::users])},
        {handler::sessions, command::closeSession, fields(key::id, foreign[handler::sessions])},
        {handler::payments, command::add, fields(key::userId, foreign[handler::users])},
        {handler::userProfiles, command::add,
         fields(key::userProfile::userId, own[handler::users], key::userProfile::profileId,
                foreign[handler::profiles])},
        {handler::customers, command::add, fields(customer::login, "mole", key::owner, admin)},
        {handler::customers, command::set, fields(key::id, admin, customer::password, "mine")},
    };
    for (auto const& [handler, command, body] : cases)
        EXPECT_THAT(service.send(as(sibling), handler, command, body), holds(key::errorCode, error::unknownId))
            << body.describe();

    for (auto const handler : {handler::logs, handler::users}) {
        EXPECT_THAT(service.send(as(sibling), handler, command::removeMatching), holds(key::count, 1));
        EXPECT_THAT(ownersSeenBy(as(admin), handler), ElementsAre(admin, reseller, agent));
    }
}

TEST_F(Rights, EachLevelDoesWhatItMayAndNoMore) {
    Estate& estate = estates[reseller];
    std::uint32_t const user = estate[handler::users];
    oz::message withoutCustomer = fields(key::adminLogin, "admin");
    // From the weakest up; a request is refused to all before the first that may make it.
    oz::message const callers[] = {
        {}, TestService::visitor(reseller), withoutCustomer, resellersUser(), as(reader), as(writer), as(reseller)};
    enum { kReader = 4, kWriter, kFull };

    struct {
        int firstAllowed;
        std::uint32_t handler, command;
        oz::message body;
    } const cases[] = {
        {kReader, handler::settings, command::add, fields(key::nameValue::name, std::string(setting::tableColumns))},
        {kWriter, handler::settings, command::add, fields(key::nameValue::name, std::string(setting::signupBody))},
        {kWriter, handler::styles, command::add, fields(key::nameValue::name, "logo")},
        {kWriter, handler::users, command::add, fields(key::user::name, "new")},
        {kWriter, handler::users, command::set, fields(key::id, user, key::user::sharedUsers, 9)},
        {kWriter, handler::payments, command::add, fields(key::payment::price, 100)},
        {kWriter, handler::routers, command::resetCounters, fields(key::id, estate[handler::routers])},
        {kWriter, handler::sessions, command::closeSession, fields(key::id, estate[handler::sessions])},
        {kWriter, handler::profileParts, command::removeList,
         fields(key::removeIds, Ids{estate[handler::profileParts]})},
        {kFull, handler::users, command::resetCounters, fields(key::id, user)},
        {kFull, handler::customers, command::add, fields(customer::login, "new")},
        {kFull, handler::logs, command::removeMatching, {}},
        {kFull, handler::userProfiles, command::removeWithPurchase, fields(key::id, estate[handler::userProfiles])},
        {kFull, handler::users, command::remove, fields(key::id, user)},
    };
    for (auto const& [firstAllowed, handler, command, body] : cases) {
        for (int i = 0; i <= firstAllowed; ++i) {
            EXPECT_EQ(service.send(callers[i], handler, command, body).get(key::errorCode),
                      i < firstAllowed ? std::uint32_t{error::notPermitted} : 0)
                << "caller " << i << ", " << db::recordType(handler).name << ", command " << command;
        }
    }
}

TEST_F(Rights, NobodyRaisesTheirOwnStanding) {
    std::uint32_t const boss = addCustomer("boss", reseller, level::owner, 0);
    service.set(handler::customers, agent, fields(customer::objectAccess, ownRight(ObjectKind::Users)));
    service.set(handler::customers, reader, fields(customer::backupAllowed, true));

    struct {
        std::uint32_t caller, target;
        oz::message change;
        bool isAllowed;
    } const cases[] = {
        {reseller, reseller, fields(customer::level, level::owner), false},
        {reseller, reseller, fields(customer::objectAccess, kAllRights), false},
        {reseller, reseller, fields(customer::backupAllowed, true), false},
        {reseller, reseller, fields(key::owner, reseller), false},
        {reseller, reseller, fields(key::disabled, true), false},
        {reseller, reseller, fields(customer::level, level::full, customer::city, "Riga"), true},
        {reseller, writer, fields(customer::level, level::owner), false},
        {reseller, writer, fields(customer::backupAllowed, true), false},
        {reseller, boss, fields(customer::password, "mine"), false},
        {reseller, reader, fields(customer::password, "mine"), false},
        {reseller, reader, fields(customer::city, "Riga"), true},
        {agent, kNoId, fields(customer::login, "a", customer::objectAccess, ownRight(ObjectKind::Routers)), false},
        {agent, kNoId, fields(customer::login, "b"), true},
        {agent, agent, fields(customer::ppBusiness, "me"), false},
        {writer, writer, fields(customer::ppBusiness, "me", customer::signupAllowed, true), true},
        {writer, writer, fields(customer::login, "chief"), false},
        {reader, reader, fields(customer::signupAllowed, true), false},
    };
    for (auto [caller, target, change, isAllowed] : cases) {
        oz::message const reply =
            service.send(as(caller), handler::customers, target == kNoId ? command::add : command::set,
                         change.insert(key::id, target));
        EXPECT_EQ(reply.get(key::errorCode), isAllowed ? 0 : std::uint32_t{error::notPermitted})
            << caller << change.describe();
    }
    EXPECT_EQ(service.list(handler::customers).back().get(customer::objectAccess) & kAllOwnRights,
              ownRight(ObjectKind::Users));
    for (std::uint32_t const target : {reseller, boss})
        EXPECT_THAT(service.send(as(reseller), handler::customers, command::remove, fields(key::id, target)),
                    holds(key::errorCode, error::notPermitted));
}

TEST_F(Rights, ChangesToAnAccountHoldAtOnce) {
    std::uint32_t const user = estates[reseller][handler::users];
    auto mayWrite = [&, attempt = 0](oz::message const& caller) mutable {
        return !oz::isError(service.send(caller, handler::users, command::set,
                                         fields(key::id, user, key::user::phone, std::to_string(++attempt))));
    };
    EXPECT_TRUE(mayWrite(resellersUser()) && mayWrite(as(writer)) && mayWrite(as(reseller)));

    service.set(handler::users, user, fields(key::disabled, true));
    service.set(handler::customers, writer, fields(customer::level, level::readOnly));
    service.set(handler::customers, reseller, fields(key::disabled, true));
    service.remove(handler::customers, reader);
    EXPECT_FALSE(mayWrite(resellersUser()) || mayWrite(as(writer)) || mayWrite(as(reseller)));
    EXPECT_TRUE(oz::isError(service.send(as(reader), handler::users, command::list)));
}

TEST_F(Rights, SecretsAreReadOnlyAsAMask) {
    std::string const mask(kSecretMask);
    service.set(handler::customers, reseller, fields(customer::password, "hush", customer::anTransactionKey, "hush"));
    oz::message const masked =
        fields(customer::password, mask, customer::anTransactionKey, mask, customer::anMd5Value, "");
    for (oz::message const& caller : {as(admin), resellersUser(), oz::message()})
        EXPECT_THAT(service.send(caller, handler::customers, command::get, fields(key::id, reseller)),
                    HoldsAllOf(masked));
    EXPECT_THAT(service.list(handler::routers), testing::Each(holds(key::router::secret, mask)));

    service.set(handler::customers, reseller, masked);
    EXPECT_THAT(service.send({}, handler::customers, command::adminLogin,
                             fields(key::login::name, "reseller", key::login::password, "hush")),
                holds(key::customerId, reseller));
}

}  // namespace
}  // namespace varnel::test
