/*
 * Checks which records a caller may see, change, lend on or remove, by sending requests as
 * different customers, subscribers and bare processes to one TestService. The fixture builds a
 * tree of customers and gives four of them an estate, one record of each type, whose ids the tests
 * then use as targets. Rights come from a customer's level, its place in the tree and its object
 * access, which holds own rights and parent rights by type. Records out of reach answer as unknown
 * ids, while records that are visible but may not be changed answer as not permitted. Each test
 * gets a fresh fixture, so its changes do not reach the others.
 */
#include <fmt/core.h>

#include "platform/dbservice/records/RecordType.h"
#include "tests/platform/dbservice/radius/TestRouter.h"
#include "tests/support/service/Holds.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;
using Ids = std::vector<std::uint32_t>;
namespace customer = key::customer;

/// Below the operator "admin" are a reseller, which also uses the operator's profiles, and its sibling; below the
/// reseller are an agent, and a writer with a reader below it, who may use all of the reseller's records.
class Rights : public testing::Test {
protected:
    /// One record of every type but customers, by handler.
    using Estate = std::map<std::uint32_t, std::uint32_t>;

    // The writer and the reader get no estate, because they work with the reseller's. The
    // customers exist by now: the member initializers added them before this body runs.
    Rights() {
        for (std::uint32_t const owner : {admin, reseller, sibling, agent})
            estates[owner] = furnish(owner);
    }

    // Runs while members are still being initialized, so it may use only the service and customers
    // declared before the one being added.
    std::uint32_t addCustomer(char const* login, std::uint32_t parent, std::uint32_t customerLevel,
                              std::uint64_t rights) {
        return service.addCustomer(login, customerLevel, fields(key::owner, parent, customer::objectAccess, rights));
    }

    /// Adds the records as their owner, or as a customer above it, which cannot add the owner's personal ones.
    Estate furnish(std::uint32_t owner, std::uint32_t adder = kNoId) {
        // Collects the new ids by handler. The user, profile and limitation come first because the
        // later records refer to them.
        Estate ids;
        auto const add = [&](std::uint32_t handler, oz::message values) {
            values.insert(key::owner, owner);
            ids[handler] =
                service.send(as(adder == kNoId ? owner : adder), handler, command::add, values).get(key::id, kNoId);
            // A refused add has no id in its reply and falls back to kNoId, so it fails here and
            // not later as a puzzling lookup.
            EXPECT_NE(ids[handler], kNoId);
            return ids[handler];
        };
        // Names and router addresses are made from the owner's id, so they differ between estates:
        // owner 7 gets "user7" and a router at address 7.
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
        // With another adder these types stay out of the returned map. Indexing it with one of
        // them would then insert the id 0, so such an estate must not be used for personal
        // records.
        for (auto const handler : {handler::settings, handler::styles, handler::templates}) {
            if (adder == kNoId)
                add(handler, fields(key::nameValue::name, "n"));
        }
        return ids;
    }

    // Every customer gets the same login "someone", so what tells callers apart is the id.
    static oz::message as(std::uint32_t customerId) { return TestService::administrator(customerId, "someone"); }
    oz::message resellersUser() { return TestService::subscriber(estates[reseller][handler::users], reseller); }

    /// Whose estates' records of a type a caller finds, which must be the same by list and by id.
    Ids ownersSeenBy(oz::message const& caller, std::uint32_t handler) {
        // Lists once, then gets each estate's record by id and compares the two answers.
        auto const listed = service.send(caller, handler, command::list).get(key::objects);
        Ids owners;
        // The map runs by ascending id, here the order in which the customers were added. Expected
        // owners must be written in that order too: admin, reseller, sibling, agent.
        for (auto& [owner, estate] : estates) {
            bool const isRead =
                !oz::isError(service.send(caller, handler, command::get, fields(key::id, estate[handler])));
            // The bool counts as 0 or 1: a readable record must be listed exactly once, so a
            // duplicate fails as much as a gap, and an unreadable one must not be listed.
            EXPECT_EQ(std::ranges::count(listed, estate[handler], [](auto& record) { return record.get(key::id); }),
                      isRead);
            if (isRead)
                owners.push_back(owner);
        }
        return owners;
    }

    // The order of these members matters. Each customer's initializer needs the service and the id
    // of its parent, so the service stands first and parents stand before their children.
    TestService service;
    std::uint32_t const admin = TestService::kAdminId;
    // Besides its own records it may use the operator's profiles, but no other type of the
    // operator's. The tests rely on that one exception.
    std::uint32_t const reseller =
        addCustomer("reseller", admin, level::full, kAllOwnRights | parentRight(ObjectKind::Profiles));
    std::uint32_t const sibling = addCustomer("sibling", admin, level::full, kAllOwnRights);
    std::uint32_t const agent = addCustomer("agent", reseller, level::full, kAllOwnRights);
    // With all rights, the writer uses its parent's records as well as its own, and the reader
    // reaches the same ones through the writer.
    std::uint32_t const writer = addCustomer("writer", reseller, level::readWrite, kAllRights);
    std::uint32_t const reader = addCustomer("reader", writer, level::readOnly, kAllRights);
    std::map<std::uint32_t, Estate> estates;
};

TEST_F(Rights, EachCallerSeesWhatIsInItsReach) {
    using namespace handler;
    // Types are grouped where callers mostly see the same owners, so that a case can give one list
    // of owners for several handlers.
    Ids const likeUsers = {users, sessions, payments, userProfiles};
    Ids const likeProfiles = {profiles, profileParts};
    Ids const others = {routers, purchases, logs, timeTraffic};
    Ids const personal = {settings, styles, templates};
    Ids const all = {admin, reseller, sibling, agent};
    // A subscriber's caller without its customer: it reads everyone's profiles and limitations,
    // but users, settings and styles still only of its reseller.
    oz::message subscriberForAll = resellersUser();
    subscriberForAll.remove(key::customerId);

    // Parent rights work in a chain that ends where a customer lacks the right. The reader reaches
    // the reseller's records through the writer, and from there the operator's profiles, since the
    // reseller may use those, but not the operator's limitations.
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
        // Flattens the groups into one list of owners per handler.
        std::map<std::uint32_t, Ids> expected;
        for (auto const& [handlers, owners] : ownersByHandlers) {
            for (std::uint32_t const handler : handlers)
                expected[handler] = owners;
        }
        // The operator's estate serves as the list of types, since it has one record of each. For
        // a type the case leaves out, expected[handler] creates an empty list, so seeing anything
        // of it is a failure.
        for (auto const& [handler, id] : estates[admin])
            EXPECT_EQ(ownersSeenBy(caller, handler), expected[handler]) << name << ": " << db::recordType(handler).name;
    }

    // Asks which customers' records of a type the agent may choose from.
    auto const allowed = [&](std::uint32_t handler) {
        return service.send(as(agent), customers, command::allowedCustomers, fields(key::allowed::handler, handler));
    };
    // This replaces the agent's rights, so its own ones are gone. For profiles it is offered its
    // parent's and, through the reseller's right, the operator's, but not itself.
    service.set(customers, agent, fields(customer::objectAccess, parentRight(ObjectKind::Profiles)));
    EXPECT_THAT(allowed(profiles), holds(key::allowed::ids, Ids{admin, reseller}, key::allowed::names,
                                         std::vector<std::string>{"admin", "reseller"}));
    // It now has neither an own nor a parent right to users, so nobody is left to offer.
    EXPECT_THAT(allowed(users), holds(key::allowed::ids, Ids{}));
    // Without a type the answer does not depend on these rights and is the agent alone.
    EXPECT_THAT(allowed(kNoId), holds(key::allowed::ids, Ids{agent}));
}

TEST_F(Rights, NothingOutOfReachIsChangedOrPointedAt) {
    for (auto const& [handler, id] : estates[reseller]) {
        SCOPED_TRACE(db::recordType(handler).name);
        // The expected error is the one for an unknown id, not for a missing permission, so the
        // sibling cannot learn from it that the record exists.
        for (auto const command : {command::set, command::remove})
            EXPECT_THAT(service.send(as(sibling), handler, command, fields(key::id, id)),
                        holds(key::errorCode, error::unknownId));
    }
    Estate &own = estates[sibling], &foreign = estates[reseller];
    // The sibling's own records are mixed with ids it cannot reach: giving its user to the
    // reseller, or assigning the reseller's profile to that user, must fail although the record
    // being changed is its own. The last two aim at the operator, which is above it.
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

    // Without conditions the command matches whatever the caller may remove. The count of 1 is the
    // sibling's own record, and the operator's view shows that the other three estates kept
    // theirs.
    for (auto const handler : {handler::logs, handler::users}) {
        EXPECT_THAT(service.send(as(sibling), handler, command::removeMatching), holds(key::count, 1));
        EXPECT_THAT(ownersSeenBy(as(admin), handler), ElementsAre(admin, reseller, agent));
    }
}

TEST_F(Rights, AParentsRecordsAreLentNotGiven) {
    // Both may use all of the operator's records: the lodger through the borrower above it.
    std::uint32_t const borrower = addCustomer("borrower", admin, level::full, kAllRights);
    std::uint32_t const lodger = addCustomer("lodger", borrower, level::full, kAllRights);
    Estate& lent = estates[admin];
    Ids const lentTypes = {handler::routers, handler::profiles, handler::limitations, handler::profileParts,
                           handler::users};
    // Copies taken before the attempts. They are compared at the end, so a request that reports a
    // refusal but still changes something is caught.
    std::map<std::uint32_t, oz::message> untouched;
    for (std::uint32_t const handler : lentTypes)
        untouched[handler] = service.get(handler, lent[handler]);

    for (std::uint32_t const self : {borrower, lodger}) {
        // Kept in a local and not in estates, so ownersSeenBy below still reports on the first
        // four owners alone.
        Estate own = furnish(self);
        auto const send = [&](std::uint32_t handler, std::uint32_t command, oz::message const& body) {
            return service.send(as(self), handler, command, body);
        };
        // Adds the id of the operator's record of this type to the change, or sends the id alone
        // for commands that need no more.
        auto const onLent = [&](std::uint32_t handler, oz::message more = {}) {
            return more.insert(key::id, lent[handler]);
        };
        using namespace key;
        // Besides direct changes, these cover changes by way of another record: a part added to or
        // moved into a lent profile alters that profile, and a profile assigned to a lent user
        // alters that user, even when the other half belongs to the caller.
        std::tuple<std::uint32_t, std::uint32_t, oz::message> const refused[] = {
            {handler::routers, command::set, onLent(handler::routers, fields(router::secret, "mine"))},
            {handler::routers, command::set, onLent(handler::routers, fields(owner, self))},
            {handler::routers, command::remove, onLent(handler::routers)},
            {handler::routers, command::resetCounters, onLent(handler::routers)},
            {handler::profiles, command::set, onLent(handler::profiles, fields(profile::price, 1))},
            {handler::profiles, command::set, onLent(handler::profiles, fields(owner, self))},
            {handler::profiles, command::remove, onLent(handler::profiles)},
            {handler::limitations, command::set, onLent(handler::limitations, fields(limitation::download, 1))},
            {handler::limitations, command::set, onLent(handler::limitations, fields(owner, self))},
            {handler::limitations, command::remove, onLent(handler::limitations)},
            {handler::profileParts, command::set, onLent(handler::profileParts, fields(profilePart::weekdays, 1))},
            {handler::profileParts, command::remove, onLent(handler::profileParts)},
            {handler::profileParts, command::add,
             fields(profilePart::profileId, lent[handler::profiles], profilePart::limitationId,
                    own[handler::limitations])},
            {handler::profileParts, command::set,
             fields(id, own[handler::profileParts], profilePart::profileId, lent[handler::profiles])},
            {handler::users, command::set, onLent(handler::users, fields(user::phone, "1"))},
            {handler::users, command::remove, onLent(handler::users)},
            {handler::users, command::activateProfile, onLent(handler::users)},
            {handler::userProfiles, command::add,
             fields(userProfile::userId, lent[handler::users], userProfile::profileId, own[handler::profiles])},
        };
        for (auto const& [handler, command, body] : refused) {
            EXPECT_THAT(send(handler, command, body), holds(errorCode, error::notPermitted))
                << self << ", command " << command << body.describe();
            // The request is sent a second time for its text. This works because the first was
            // refused and left nothing behind.
            EXPECT_THAT(oz::getError(send(handler, command, body)), testing::HasSubstr("lent to you"));
        }
        // Ownership goes downwards only: a new router cannot be handed to the operator above.
        EXPECT_THAT(send(handler::routers, command::add, fields(router::address, 0x0a000001, owner, admin)),
                    holds(errorText, "a router can be given only to you or a customer below you"));
        // Removing a list reports each failed id in the reply, so the refusal is looked for there
        // and not in the reply's own error.
        EXPECT_THAT(send(handler::routers, command::removeList, fields(removeIds, Ids{lent[handler::routers]}))
                        .get(removeFailures),
                    ElementsAre(holds(id, lent[handler::routers], errorCode, error::notPermitted)));
        // The lent router's address is its owner's id, so the condition matches that router and
        // none of the caller's. A count of 0 shows that a removal by condition passes over lent
        // records without an error.
        oz::message const atLentAddress = fields(router::address, untouched[handler::routers].get(router::address));
        EXPECT_THAT(send(handler::routers, command::removeMatching,
                         fields(conditions, std::vector{atLentAddress}, operators, Ids{op::equal})),
                    holds(count, 0));

        // What is lent can still be chosen and assigned, and the borrower still changes what is below it.
        EXPECT_THAT(send(handler::customers, command::allowedCustomers, fields(allowed::handler, handler::routers))
                        .get(allowed::ids),
                    testing::Contains(admin));
        // The reverse of the refused pairs: here the caller's own user and own profile are what
        // changes, and the lent record is merely referred to.
        EXPECT_FALSE(oz::isError(
            send(handler::userProfiles, command::add,
                 fields(userProfile::userId, own[handler::users], userProfile::profileId, lent[handler::profiles]))));
        EXPECT_FALSE(oz::isError(send(handler::profileParts, command::add,
                                      fields(profilePart::profileId, own[handler::profiles], profilePart::limitationId,
                                             lent[handler::limitations]))));
    }
    for (std::uint32_t const handler : lentTypes)
        EXPECT_EQ(service.get(handler, lent[handler]), untouched[handler]) << db::recordType(handler).name;
    EXPECT_THAT(ownersSeenBy(as(admin), handler::limitations), ElementsAre(admin, reseller, sibling, agent));
    // The lodger has just the router from its estate, as its attempt to add one for the operator
    // was refused.
    std::uint32_t const lodgersRouter = service.list(handler::routers, fields(key::owner, lodger)).at(0).get(key::id);
    EXPECT_FALSE(oz::isError(service.send(as(borrower), handler::routers, command::set,
                                          fields(key::id, lodgersRouter, key::router::secret, "below"))));
}

TEST_F(Rights, ALentRouterAndProfileLetAUserIn) {
    // The borrower has an own right to users only. The router and the profile are added without
    // it, and its parent rights are what lets it assign the profile and have its user accepted at
    // that router.
    TestRouter router(service);
    service.addRouter(TestRouter::kSecret);
    std::uint32_t const borrower =
        addCustomer("borrower", admin, level::full,
                    ownRight(ObjectKind::Users) | parentRight(ObjectKind::Routers) | parentRight(ObjectKind::Profiles));
    std::uint32_t const user = service
                                   .send(as(borrower), handler::users, command::add,
                                         fields(key::user::name, "tenant", key::user::password, "pass"))
                                   .get(key::id);
    std::uint32_t const profile = service.addProfile("lent");
    EXPECT_FALSE(
        oz::isError(service.send(as(borrower), handler::userProfiles, command::add,
                                 fields(key::userProfile::userId, user, key::userProfile::profileId, profile))));
    EXPECT_THAT(router.authorize("User-Name=tenant,User-Password=pass"), testing::StartsWith("Access-Accept"));
}

TEST_F(Rights, EachLevelDoesWhatItMayAndNoMore) {
    // The reader's own records, which those above it may change.
    Estate estate = furnish(reader, writer);
    std::uint32_t const user = estate[handler::users];
    // Gives a login but no customer, which must not be enough for the changes below.
    oz::message withoutCustomer = fields(key::adminLogin, "admin");
    // From the weakest up; a request is refused to all before the first that may make it.
    oz::message const callers[] = {{},
                                   TestService::visitor(reader),
                                   withoutCustomer,
                                   TestService::subscriber(user, reader),
                                   as(reader),
                                   as(writer),
                                   as(reseller)};
    // Positions in callers, so the two must be changed together: the reader is 4, the writer 5 and
    // the reseller 6.
    enum { kReader = 4, kWriter, kFull };

    // The order of the cases matters, since they share one estate and the allowed requests take
    // effect. The user is removed last because earlier cases still act on it.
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
        // Stops at the first caller that is allowed. For kWriter, callers 0 to 4 must be refused
        // and caller 5 gets through; a stronger one is not tried, since a removal, for one, could
        // not be repeated.
        for (int i = 0; i <= firstAllowed; ++i) {
            // A reply without an error code reads as 0, which here means success.
            EXPECT_EQ(service.send(callers[i], handler, command, body).get(key::errorCode),
                      i < firstAllowed ? std::uint32_t{error::notPermitted} : 0)
                << "caller " << i << ", " << db::recordType(handler).name << ", command " << command;
        }
    }
}

TEST_F(Rights, NobodyRaisesTheirOwnStanding) {
    // Stands below the reseller but has a higher level, so place in the tree alone must not give
    // power over it.
    std::uint32_t const boss = addCustomer("boss", reseller, level::owner, 0);
    // Leaves the agent a single right, so that it has little to pass on to customers it adds.
    service.set(handler::customers, agent, fields(customer::objectAccess, ownRight(ObjectKind::Users)));
    // Gives the reader something the reseller may not grant. The reseller must then not set the
    // reader's password, with which it could log in as the reader, though it may still change the
    // city.
    service.set(handler::customers, reader, fields(customer::backupAllowed, true));

    // A target of kNoId stands for adding a customer. Sending a value that is already set is no
    // raise: the reseller may send its present level along with a new city, but not a higher
    // level.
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
    // The elements are copied, as the id is inserted into the change before it is sent.
    for (auto [caller, target, change, isAllowed] : cases) {
        oz::message const reply =
            service.send(as(caller), handler::customers, target == kNoId ? command::add : command::set,
                         change.insert(key::id, target));
        EXPECT_EQ(reply.get(key::errorCode), isAllowed ? 0 : std::uint32_t{error::notPermitted})
            << caller << change.describe();
    }
    // The last customer is "b", the one the agent was allowed to add without naming rights. It
    // must have got no more own rights than the agent has, which is users.
    EXPECT_EQ(service.list(handler::customers).back().get(customer::objectAccess) & kAllOwnRights,
              ownRight(ObjectKind::Users));
    // Neither itself nor a customer of higher level may be removed by the reseller.
    for (std::uint32_t const target : {reseller, boss})
        EXPECT_THAT(service.send(as(reseller), handler::customers, command::remove, fields(key::id, target)),
                    holds(key::errorCode, error::notPermitted));
}

TEST_F(Rights, ChangesToAnAccountHoldAtOnce) {
    std::uint32_t const user =
        service.send(as(writer), handler::users, command::add, fields(key::user::name, "staff")).get(key::id);
    oz::message const subscriber = TestService::subscriber(user, writer);
    // The counter gives each write a new phone number, "1", then "2" and so on, so that no attempt
    // merely repeats the stored value. It lives in the lambda, which is why that is mutable.
    auto mayWrite = [&, attempt = 0](oz::message const& caller) mutable {
        return !oz::isError(service.send(caller, handler::users, command::set,
                                         fields(key::id, user, key::user::phone, std::to_string(++attempt))));
    };
    EXPECT_TRUE(mayWrite(subscriber) && mayWrite(as(writer)) && mayWrite(as(reseller)));

    // The callers sent afterwards are the same messages as before, so the service must look up the
    // present state of the account with each request and cannot rely on what the caller once was.
    service.set(handler::users, user, fields(key::disabled, true));
    service.set(handler::customers, writer, fields(customer::level, level::readOnly));
    service.set(handler::customers, reseller, fields(key::disabled, true));
    service.remove(handler::customers, reader);
    EXPECT_FALSE(mayWrite(subscriber) || mayWrite(as(writer)) || mayWrite(as(reseller)));
    // Tested by listing, because the reader's level refuses writes anyway. Only a refused read
    // shows that the removed account is gone.
    EXPECT_TRUE(oz::isError(service.send(as(reader), handler::users, command::list)));
}

TEST_F(Rights, SecretsAreReadOnlyAsAMask) {
    std::string const mask(kSecretMask);
    service.set(handler::customers, reseller, fields(customer::password, "hush", customer::anTransactionKey, "hush"));
    // A secret that is set reads as the mask and one that is not reads as empty, so a caller can
    // tell the two apart without seeing the value.
    oz::message const masked =
        fields(customer::password, mask, customer::anTransactionKey, mask, customer::anMd5Value, "");
    // The operator, a subscriber and a caller with no identity must get the same masks.
    for (oz::message const& caller : {as(admin), resellersUser(), oz::message()})
        EXPECT_THAT(service.send(caller, handler::customers, command::get, fields(key::id, reseller)),
                    HoldsAllOf(masked));
    EXPECT_THAT(service.list(handler::routers), testing::Each(holds(key::router::secret, mask)));

    // Sends the masks back, as a form would that was loaded and saved. They must count as
    // unchanged: the login with "hush" would fail if the mask had been stored as the password.
    service.set(handler::customers, reseller, masked);
    EXPECT_THAT(service.send({}, handler::customers, command::adminLogin,
                             fields(key::login::name, "reseller", key::login::password, "hush")),
                holds(key::customerId, reseller));
}

}  // namespace
}  // namespace varnel::test
