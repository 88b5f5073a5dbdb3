/*
 * Tests how the service stores, finds, sorts, counts and removes records, mostly through the
 * requests that an administrator sends. Replies are compared as lists of ids, and the expected ids
 * rest on the order in which a test adds its records. Two tests write their rows on the service's
 * thread instead of adding them by requests. Listings are held against counts, a reseller's view
 * and a sort done here in memory, so that an index or a kept count that drifts from the records
 * shows up.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/records/RecordType.h"
#include "tests/support/service/Holds.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Ids = std::vector<std::uint32_t>;

// Conditions and operators are parallel lists, with one operator for each condition. A condition
// is a message whose field says what to compare and whose value says with what; this builds the
// case of a single condition.
oz::message where(oz::message condition, std::uint32_t operation) {
    return fields(key::conditions, std::vector{std::move(condition)}, key::operators, Ids{operation});
}

// A refused request would also give an empty list, so the error is checked first; otherwise an
// expected empty result could hide a refusal.
Ids idsOf(oz::message const& reply) {
    EXPECT_EQ(oz::getError(reply), "");
    Ids ids;
    for (oz::message const& record : reply.get(key::objects))
        ids.push_back(record.get(key::id));
    return ids;
}

class Records : public testing::Test {
protected:
    oz::message send(std::uint32_t handler, std::uint32_t command, oz::message const& body = {}) {
        return service.send(TestService::administrator(), handler, command, body);
    }

    /// A value for every field that can be set, each one different; references point at the first record of their type.
    static oz::message sampleOf(db::RecordType const& type, std::uint32_t seed) {
        oz::message sample;
        for (db::Field const& field : type.fields) {
            // The seed moves before fields are skipped, so a number depends on the field's place
            // alone. The remainder keeps it in range: least 1, most 4 and a seed raised to 101
            // give 1 + 101 % 4 = 2.
            auto const number = static_cast<std::uint32_t>(field.least + ++seed % (field.most - field.least + 1));
            // Left out because the caller expects to read back all that the sample holds: computed
            // fields are not taken from a request, and secrets are not compared.
            if (field.use == db::Field::Use::Computed || field.use == db::Field::Use::Secret)
                continue;
            // The test has to see to it that id 1 exists for the types referred to. The user_name
            // "ann" agrees with the first user of the test; other texts carry a quote, a semicolon
            // and a non-ASCII letter.
            if (field.target != 0)
                sample.insert(oz::u32_id(field.key), 1);
            else if (field.isText())
                sample.insert(oz::string_id(field.key),
                              field.column == "user_name" ? "ann" : "'ü; " + std::to_string(seed));
            else if (field.isFlag())
                sample.insert(oz::bool_id(field.key), seed % 2 == 0);
            else if (field.tag() == oz::tag::u64)
                sample.insert(oz::u64_id(field.key), number);
            else
                sample.insert(oz::u32_id(field.key), number);
        }
        return sample;
    }

    void expectStored(std::uint32_t handler, std::uint32_t id, oz::message const& values) {
        EXPECT_THAT(service.get(handler, id), HoldsAllOf(values));
    }

    TestService service;
};

TEST_F(Records, EveryTypeIsAddedChangedSortedAndRemoved) {
    std::uint32_t const user = service.addUser("ann");
    service.limit(service.addProfile("day"), {});
    service.add(handler::purchases, fields(key::userId, user));

    // A new record type has to be counted here, and its samples must pass the checks of add and
    // set, as the loop takes each type from the table.
    ASSERT_EQ(db::recordTypes().size(), 15);
    for (db::RecordType const& type : db::recordTypes()) {
        SCOPED_TRACE(type.name);
        std::size_t const before = service.list(type.handler).size();
        std::uint32_t const id = service.add(type.handler, sampleOf(type, 100));
        expectStored(type.handler, id, sampleOf(type, 100));
        // The seeds 100 and 201 are an odd distance apart, so each flag flips between the two
        // samples, and a set that left flags alone would show.
        service.set(type.handler, id, sampleOf(type, 201));
        expectStored(type.handler, id, sampleOf(type, 201));

        for (db::Field const& field : type.fields) {
            // Ordering takes plain ids, so the bits outside kIdMask are cut off the key. Sorting
            // by a column must not lose records, while asking for the order of a secret one gives
            // none.
            oz::message const reply =
                send(type.handler, command::list, fields(key::ordering, Ids{field.key & oz::kIdMask}));
            EXPECT_EQ(reply.get(key::objects).size(), field.use == db::Field::Use::Secret ? 0 : before + 1)
                << field.column;
        }
        service.remove(type.handler, id);
        EXPECT_EQ(send(type.handler, command::get, fields(key::id, id)).get(key::errorCode), error::unknownId);
        EXPECT_EQ(send(type.handler, command::list, fields(key::countOnly, true)).get(key::count), before);
        // The same values are accepted again once the record is gone, and the new id is higher
        // than the removed one, so ids are not used twice.
        EXPECT_GT(service.add(type.handler, sampleOf(type, 100)), id);
    }
}

TEST_F(Records, AnAddTakesDefaultsAndIgnoresComputedFields) {
    // The 7 accountings are dropped because that field is computed, and an owner of kNoId is
    // replaced by the administrator.
    std::uint32_t const router = service.addRouter("s", fields(key::router::accountings, 7, key::owner, kNoId));
    expectStored(handler::routers, router,
                 fields(key::owner, TestService::kAdminId, key::router::logEvents, logEvent::authFailure,
                        key::router::timeZone, kParentTimeZone, key::router::accountings, 0));
    std::uint32_t const user = service.addUser("ann", "", fields(key::user::moneyLeft, 500));
    expectStored(handler::users, user, fields(key::user::sharedUsers, 1, key::user::moneyLeft, 0));
    expectStored(handler::payments, service.add(handler::payments, fields(key::userId, user)),
                 fields(key::payment::userName, "ann", key::payment::purchaseId, kNoId, key::payment::method,
                        paymentMethod::customerDeposit));
}

TEST_F(Records, RefusalsSayWhatToChange) {
    std::uint32_t const user = service.addUser("ann");
    std::uint32_t const profile = service.addProfile("day");
    std::uint32_t const limitation = service.limit(profile, {});
    std::uint32_t const held = service.giveProfile(user, profile);
    // A chain for the ownership cases: reseller owns agent, and agent owns bob. Making agent the
    // owner of reseller would close a loop, and giving ann's held profile to bob would move it to
    // another user.
    std::uint32_t const reseller = service.addCustomer("reseller", level::full, fields(key::customer::publicId, "r"));
    std::uint32_t const agent = service.addCustomer("agent", level::full, fields(key::owner, reseller));
    std::uint32_t const other = service.addUser("bob", "", fields(key::owner, agent));
    service.addRouter();

    struct {
        std::uint32_t handler, command;
        oz::message body;
        std::uint32_t code;
        char const* text;
    } const cases[] = {
        {handler::users, command::add, fields(key::user::name, "ann", key::owner, reseller), error::alreadyExists,
         "user with this name"},
        {handler::routers, command::add, fields(key::router::address, TestService::kLoopback), error::alreadyExists,
         "address"},
        {handler::customers, command::set, fields(key::id, agent, key::customer::publicId, "r"), error::alreadyExists,
         "public id"},
        {handler::users, command::add, fields(key::user::name, " "), error::invalidRequest, "name must not be empty"},
        {handler::routers, command::add, {}, error::invalidRequest, "address must be given"},
        {handler::customers, command::set, fields(key::id, agent, key::customer::level, 9), error::invalidRequest,
         "between 1 and 4"},
        {handler::limitations, command::set, fields(key::id, limitation, key::limitation::upload, ~0ULL),
         error::invalidRequest, "upload"},
        {handler::customers, command::set, fields(key::id, reseller, key::owner, agent), error::invalidRequest,
         "below itself"},
        {handler::userProfiles, command::set, fields(key::id, held, key::userProfile::userId, other),
         error::invalidRequest, "stays"},
        {handler::userProfiles, command::add, fields(key::userProfile::userId, user, key::userProfile::profileId, 99),
         error::unknownId, "profile"},
        {handler::customers, command::remove, fields(key::id, agent), error::inUse, "owns records"},
        {handler::profiles, command::remove, fields(key::id, profile), error::inUse, "user holds"},
        {handler::limitations, command::remove, fields(key::id, limitation), error::inUse, "profile uses"},
        {handler::users, command::removeMatching, where(fields(oz::u32_id(77), 1), op::equal), error::invalidRequest,
         "no field 77"},
        {handler::users, command::list, where(fields(key::user::name, "a"), 0x20), error::invalidRequest, "operator"},
        {handler::routers, command::list, where(fields(key::router::secret, "s%"), op::pattern), error::invalidRequest,
         "secret"},
        {handler::users, 4711, {}, error::invalidRequest, "command"},
    };
    // All cases run against the same records, so a refused request must leave nothing behind; the
    // final count of two users checks this for the adds of users.
    for (auto const& [handler, command, body, code, text] : cases) {
        oz::message const reply = send(handler, command, body);
        EXPECT_EQ(reply.get(key::errorCode), code) << text;
        EXPECT_THAT(oz::getError(reply), HasSubstr(text));
    }
    EXPECT_EQ(service.list(handler::users).size(), 2);
}

TEST_F(Records, ConditionsAndOrderings) {
    // These three get ids 1, 2 and 3. annex keeps the default of one shared user, and is the only
    // one disabled.
    service.addUser("Ann_1", "", fields(key::user::address, 0x0a000002, key::user::sharedUsers, 2));
    service.addUser("annex", "", fields(key::user::address, 0x09000003, key::disabled, true));
    service.addUser("Bob", "", fields(key::user::address, 0x0b000001, key::user::sharedUsers, 2));
    service.set(handler::users, 1, fields(key::user::location, "Ērgļi [Юг]?"));
    service.set(handler::users, 2, fields(key::user::location, "ērgļi"));
    // User 3 becomes active through an open session; the session of user 2 is not open, so it must
    // not count.
    service.addSession(3, fields(key::session::active, true));
    service.addSession(2);

    // In a pattern % stands for any run of characters, but _, *, [ and ? for themselves: "%n_%"
    // finds Ann_1 and not annex, and "ē*" finds nothing. Case is ignored beyond ASCII too, as in
    // ĒRGĻ and юГ. A field listed twice in the ordering is sorted descending, yet ties still go by
    // rising id: shared users 2, 1, 2 give 1, 3, 2.
    std::pair<oz::message, Ids> const cases[] = {
        {where(fields(key::user::name, "%ANN%"), op::pattern), {1, 2}},
        {where(fields(key::user::name, "%n_%"), op::pattern), {1}},
        {where(fields(key::user::name, "%ann%"), op::pattern | op::negate), {3}},
        {where(fields(key::user::location, "%ĒRGĻ%"), op::pattern), {1, 2}},
        {where(fields(key::user::location, "% [юГ]?"), op::pattern), {1}},
        {where(fields(key::user::location, "ē*"), op::pattern), {}},
        {where(fields(key::user::location, "%\xc4"), op::pattern), {}},
        {where(fields(key::user::address, 0x0a000002), op::atLeast), {1, 3}},
        {where(fields(key::user::address, 0x0a000002), op::less), {2}},
        {where(fields(key::user::sharedUsers, 1), op::atMost), {2}},
        {where(fields(key::disabled, false), op::equal), {1, 3}},
        {where(fields(key::disabled, false), op::notEqual), {2}},
        {where(fields(key::user::active, true), op::equal), {3}},
        {fields(key::ordering, Ids{key::user::name.id, key::user::name.id}), {3, 2, 1}},
        {fields(key::ordering, Ids{key::user::address.id}), {2, 1, 3}},
        {fields(key::ordering, Ids{key::user::sharedUsers.id, key::user::sharedUsers.id}), {1, 3, 2}},
    };
    for (auto const& [request, expected] : cases)
        EXPECT_EQ(idsOf(send(handler::users, command::list, request)), expected) << request.describe();
}

TEST_F(Records, APatternOfANameFindsTheSameUsersThroughTheNameIndex) {
    // Ids run from 1 to 7 in this order, and Hannah gets 8. The renamed and the removed user show
    // that the index follows changes: "%hannah%" and "%abel%" find nobody, while "%carl%" finds 8.
    for (char const* const name : {"Ann_Marie", "annabel", "MARIANNE", "Jo\"ann", "Ärger-Anna", "bob", "x%y"})
        service.addUser(name);
    std::uint32_t const renamed = service.addUser("Hannah");
    service.set(handler::users, renamed, fields(key::user::name, "carl"));
    service.remove(handler::users, 2);
    auto const found = [&](std::string pattern) {
        return idsOf(
            send(handler::users, command::list, where(fields(key::user::name, std::move(pattern)), op::pattern)));
    };

    // Pieces as short as "an", x and y are among the patterns, as are a quote and a pattern open
    // at one end: "ann%" finds Ann_Marie but not MARIANNE.
    std::pair<char const*, Ids> const cases[] = {
        {"%ann%", {1, 3, 4, 5}}, {"%ANN%", {1, 3, 4, 5}}, {"ann%", {1}},       {"%n_m%", {1}},         {"%nn%ie", {1}},
        {"%o\"a%", {4}},         {"%äRGER%", {5}},        {"%RgeR-%nna", {5}}, {"%an%", {1, 3, 4, 5}}, {"%x%y%", {7}},
        {"%hannah%", {}},        {"%carl%", {8}},         {"%abel%", {}},
    };
    for (auto const& [pattern, expected] : cases)
        EXPECT_EQ(found(pattern), expected) << pattern;

    // A session has its user's name, and is found through the same index.
    for (std::uint32_t const user : {1U, 3U, 5U, 8U})
        service.addSession(user);
    // Returns the users, not the sessions. User 4 has no session, so "%ann%" gives 1, 3, 5 here,
    // without the 4 that is found among users; user 8 is found under the new name carl.
    auto const sessionsOf = [&](std::string pattern) {
        oz::message const reply = service.send(TestService::administrator(), handler::sessions, command::list,
                                               where(fields(key::session::userName, std::move(pattern)), op::pattern));
        Ids users;
        for (oz::message const& session : reply.get(key::objects))
            users.push_back(session.get(key::userId));
        return users;
    };
    EXPECT_EQ(sessionsOf("%ann%"), (Ids{1, 3, 5}));
    EXPECT_EQ(sessionsOf("%CARL"), (Ids{8}));
    EXPECT_EQ(sessionsOf("%a%"), (Ids{1, 3, 5, 8}));
}

TEST_F(Records, PagesJoinUpFromEitherEnd) {
    constexpr std::uint32_t kTotal = 2550;
    // The rows go in through one transaction on the service's thread. Ports repeat from 0 to 6, so
    // the entry with a given id has port (id - 1) % 7, and about 364 entries share each port.
    service.inside([](db::Service& inner) {
        db::Store& store = inner.logStore();
        static_cast<void>(store.transact([&] {
            for (std::uint32_t i = 0; i < kTotal; ++i)
                db::recordType(handler::logs).insert(store.database(), fields(key::owner, 1, key::log::nasPort, i % 7));
            return db::Status{};
        }));
    });
    Ids expected;
    // Highest port first, with rising ids within one port: 7, 14, 21 and so on for port 6, then 6,
    // 13, 20 for port 5.
    for (std::uint32_t port = 7; port-- > 0;) {
        for (std::uint32_t id = port + 1; id <= kTotal; id += 7)
            expected.push_back(id);
    }

    // 0 leaves the page size to the service, which must then set a limit of its own, as no reply
    // may hold all 2550; 100 gives 26 pages.
    for (std::uint32_t const pageSize : {0U, 100U}) {
        Ids listed;
        oz::message request = fields(key::ordering, Ids(2, key::log::nasPort.id), key::count, pageSize);
        for (bool hasMore = true; hasMore;) {
            oz::message const reply = send(handler::logs, command::list, request);
            std::ranges::copy(idsOf(reply), std::back_inserter(listed));
            EXPECT_LT(reply.get(key::objects).size(), kTotal);
            // A reply carries a position only while more is to come, and that position starts the
            // next page. Entries skipped or doubled at a seam would show in the joined list.
            hasMore = reply.has(key::position);
            request.insert(key::position, reply.get(key::position));
        }
        EXPECT_EQ(listed, expected);
    }
    EXPECT_THAT(idsOf(send(handler::logs, command::list, fields(key::position, kTotal + 1))), IsEmpty());
    EXPECT_EQ(send(handler::logs, command::removeMatching).get(key::count), kTotal);
}

TEST_F(Records, SessionsAreCountedAndSortedAcrossOwnersAsTheyComeMoveAndGo) {
    std::uint32_t const reseller =
        service.addCustomer("reseller", level::full, fields(key::customer::objectAccess, kAllOwnRights));
    std::uint32_t const ann = service.addUser("ann");
    std::uint32_t const bob = service.addUser("bob", "secret", fields(key::owner, reseller));
    // The sessions get ids 1 to 5. By falling till time that is 5 (40), 2 (30), 1 and 4 (both 20)
    // and 3 (10); the tie goes to the lower id.
    for (auto const& [user, till] : {std::pair{ann, 20}, {bob, 30}, {ann, 10}, {bob, 20}, {ann, 40}})
        service.addSession(user, fields(key::session::tillTime, till));

    auto const expectLatestFirst = [&](Ids const& all, Ids const& resellers) {
        // The administrator sees the sessions of all owners, the reseller those of its own users.
        // The count must agree with the list for both, and a filter by owner must give the
        // administrator the reseller's number.
        for (auto const& [caller, ids] : {std::pair{TestService::administrator(), all},
                                          {TestService::administrator(reseller, "reseller"), resellers}}) {
            oz::message request = fields(key::ordering, Ids(2, key::session::tillTime.id));
            EXPECT_EQ(idsOf(service.send(caller, handler::sessions, command::list, request)), ids);
            request.insert(key::countOnly, true);
            EXPECT_EQ(service.send(caller, handler::sessions, command::list, request).get(key::count), ids.size());
        }
        EXPECT_EQ(idsOf(send(handler::sessions, command::list, where(fields(key::owner, reseller), op::equal))).size(),
                  resellers.size());
    };
    expectLatestFirst({5, 2, 1, 4, 3}, {2, 4});
    service.remove(handler::sessions, 5);
    // Sessions follow their user to the new owner, so the reseller now sees all four that are
    // left.
    service.set(handler::users, ann, fields(key::owner, reseller));
    expectLatestFirst({2, 1, 4, 3}, {2, 1, 4, 3});
    service.remove(handler::users, bob);
    expectLatestFirst({1, 3}, {1, 3});
}

TEST_F(Records, UsersAndLogEntriesAreCountedPerOwnerAsTheyComeMoveAndGo) {
    std::uint32_t const reseller =
        service.addCustomer("reseller", level::full, fields(key::customer::objectAccess, kAllOwnRights));
    oz::message const admin = TestService::administrator(),
                      resellers = TestService::administrator(reseller, "reseller");
    auto const count = [&](oz::message const& caller, std::uint32_t handler) {
        return service.send(caller, handler, command::list, fields(key::countOnly, true)).get(key::count);
    };
    // One pair of numbers is held against users and log entries alike, so each step below has to
    // change both in the same way.
    auto const expectCounts = [&](std::uint32_t all, std::uint32_t ofReseller) {
        for (std::uint32_t const handler : {handler::users, handler::logs}) {
            EXPECT_EQ(count(admin, handler), all) << handler;
            EXPECT_EQ(count(resellers, handler), ofReseller) << handler;
        }
    };
    std::uint32_t const ann = service.addUser("ann");
    std::uint32_t const bob = service.addUser("bob", "", fields(key::owner, reseller));
    service.addUser("carl");
    std::uint32_t const entry = service.add(handler::logs, fields(key::owner, reseller));
    std::uint32_t const moved = service.add(handler::logs, fields(key::owner, TestService::kAdminId));
    service.add(handler::logs, fields(key::owner, TestService::kAdminId));
    expectCounts(3, 1);
    service.set(handler::users, ann, fields(key::owner, reseller));
    service.set(handler::logs, moved, fields(key::owner, reseller));
    expectCounts(3, 2);
    service.remove(handler::users, bob);
    service.remove(handler::logs, entry);
    expectCounts(2, 1);
    // A removal by a condition, and one of all.
    EXPECT_EQ(
        service.send(admin, handler::logs, command::removeMatching, where(fields(key::owner, reseller), op::equal))
            .get(key::count),
        1);
    EXPECT_EQ(count(admin, handler::logs), 1);
    EXPECT_EQ(count(resellers, handler::logs), 0);
    EXPECT_EQ(service.send(admin, handler::logs, command::removeMatching).get(key::count), 1);
    EXPECT_EQ(count(admin, handler::logs), 0);
}

TEST_F(Records, ActiveUsersAndOpenSessionsAreCountedAsSessionsOpenCloseAndMove) {
    std::uint32_t const reseller =
        service.addCustomer("reseller", level::full, fields(key::customer::objectAccess, kAllOwnRights));
    oz::message const admin = TestService::administrator(),
                      resellers = TestService::administrator(reseller, "reseller");
    // The kept count, and the records that the same condition lists.
    auto const active = [&](oz::message const& caller, std::uint32_t handler, oz::message const& flag) {
        // Listing and counting take the same condition, with countOnly added for the second
        // request; two equal numbers mean that the kept count agrees with the records.
        oz::message request = where(flag, op::equal);
        std::size_t const listed = service.send(caller, handler, command::list, request).get(key::objects).size();
        request.insert(key::countOnly, true);
        return std::pair<std::size_t, std::size_t>(
            service.send(caller, handler, command::list, request).get(key::count), listed);
    };
    auto const expectActive = [&](std::size_t users, std::size_t sessions, std::size_t resellersUsers,
                                  std::size_t resellersSessions) {
        oz::message const user = fields(key::user::active, true), session = fields(key::session::active, true);
        EXPECT_EQ(active(admin, handler::users, user), std::pair(users, users));
        EXPECT_EQ(active(admin, handler::sessions, session), std::pair(sessions, sessions));
        EXPECT_EQ(active(resellers, handler::users, user), std::pair(resellersUsers, resellersUsers));
        EXPECT_EQ(active(resellers, handler::sessions, session), std::pair(resellersSessions, resellersSessions));
    };
    std::uint32_t const ann = service.addUser("ann");
    std::uint32_t const bob = service.addUser("bob", "", fields(key::owner, reseller));
    oz::message const open = fields(key::session::active, true), closed = fields(key::session::active, false);
    std::uint32_t const first = service.addSession(ann, open);
    std::uint32_t const second = service.addSession(ann, open);
    std::uint32_t const bobs = service.addSession(bob, open);
    service.addSession(bob);
    // ann has two open sessions but counts once as an active user; bob's closed session adds
    // nothing.
    expectActive(2, 3, 1, 1);
    service.set(handler::sessions, first, closed);
    expectActive(2, 2, 1, 1);
    service.set(handler::users, ann, fields(key::owner, reseller));
    expectActive(2, 2, 2, 2);
    // A removed session has to leave the counts like a closed one, and the closed session that bob
    // still has does not keep him active.
    service.remove(handler::sessions, bobs);
    expectActive(1, 1, 1, 1);
    service.set(handler::sessions, second, closed);
    expectActive(0, 0, 0, 0);
    // A closed session can be opened again, which makes ann active once more; moving her back then
    // takes both user and session from the reseller's counts.
    service.set(handler::sessions, first, open);
    service.set(handler::users, ann, fields(key::owner, TestService::kAdminId));
    expectActive(1, 1, 0, 0);
    service.remove(handler::users, ann);
    expectActive(0, 0, 0, 0);
}

/// Orders like the service: by the value, texts without regard to the case of ASCII letters, ties by id.
bool isBefore(oz::message::value const* a, oz::message::value const* b) {
    auto const* const textA = std::get_if<std::string>(a);
    auto const* const textB = std::get_if<std::string>(b);
    if (textA && textB) {
        auto const lower = [](std::string text) {
            // Bytes from 0x80 up stay as they are, so "Ärger" sorts after names that begin with an
            // ASCII letter, while "ANNA" falls between "ann" and "bo".
            std::ranges::transform(text, text.begin(), [](unsigned char c) { return c < 0x80 ? std::tolower(c) : c; });
            return text;
        };
        return lower(*textA) < lower(*textB);
    }
    auto const number = [](oz::message::value const* value) {
        if (auto const* const flag = std::get_if<bool>(value))
            return std::uint64_t{*flag};
        if (auto const* const small = std::get_if<std::uint32_t>(value))
            return std::uint64_t{*small};
        return std::get<std::uint64_t>(*value);
    };
    return number(a) < number(b);
}

/// Every page of sessions sorted by any column, in either direction, from the start, the middle and the end, also with
/// a condition that each part must hold to, one that only open sessions meet, and a short range of users, which is read
/// from the main file alone; and the counts of those conditions.
void expectSortedLikeAll(TestService& service) {
    constexpr std::uint32_t kPage = 40;
    // The stable sort below relies on this list being in order of id for its ties. The map points
    // into the list, so it must not change while the map is in use.
    std::vector<oz::message> const all = service.list(handler::sessions);
    std::map<std::uint32_t, oz::message const*> byId;
    for (oz::message const& session : all)
        byId[session.get(key::id)] = &session;
    auto const send = [&](oz::message const& request) {
        return service.send(TestService::administrator(), handler::sessions, command::list, request);
    };

    db::RecordType const& type = db::recordType(handler::sessions);
    for (db::Field const& field : type.fields) {
        for (bool const isDescending : {false, true}) {
            SCOPED_TRACE(fmt::format("{}{}", field.column, isDescending ? " descending" : ""));
            std::vector<oz::message> sorted = all;
            // For descending order the arguments are swapped instead of the result being reversed,
            // so equal values keep rising ids in both directions.
            std::ranges::stable_sort(sorted, [&](oz::message const& a, oz::message const& b) {
                return isDescending ? isBefore(b.find(field.key), a.find(field.key))
                                    : isBefore(a.find(field.key), b.find(field.key));
            });
            Ids const expected = idsOf(fields(key::objects, sorted));
            Ids ordering(isDescending ? 2 : 1, field.key & oz::kIdMask);
            // With 1300 sessions the pages start at 0, 650 and 1260. The list must hold at least
            // two pages of 40, or the slice taken from `expected` would run out of range.
            for (std::size_t const position : {std::size_t{0}, all.size() / 2, all.size() - kPage}) {
                oz::message const reply = send(fields(key::ordering, ordering, key::position,
                                                      static_cast<std::uint32_t>(position), key::count, kPage));
                EXPECT_EQ(idsOf(reply), Ids(expected.begin() + position, expected.begin() + position + kPage))
                    << "from " << position;
            }
            // A session meets the condition if merging the condition's values into a copy of it
            // changes nothing. The condition is captured by value because the returned function
            // outlives the argument.
            auto const holds = [](oz::message const& condition) {
                return [condition](oz::message const& session) {
                    oz::message merged = session;
                    merged.merge(condition);
                    return merged == session;
                };
            };
            auto const isOfSecondOrThirdUser = [](oz::message const& session) {
                return session.get(key::userId) == 2 || session.get(key::userId) == 3;
            };
            struct Case {
                oz::message request;
                std::function<bool(oz::message const&)> matches;
            };
            Case const cases[] = {
                {where(fields(key::session::nasPort, 2), op::equal), holds(fields(key::session::nasPort, 2))},
                {where(fields(key::session::active, true), op::equal), holds(fields(key::session::active, true))},
                {fields(key::conditions, std::vector{fields(key::userId, 2), fields(key::userId, 3)}, key::operators,
                        Ids{op::atLeast, op::atMost}),
                 isOfSecondOrThirdUser},
            };
            for (auto const& [conditions, matches] : cases) {
                oz::message request = conditions;
                request.insert(key::ordering, ordering).insert(key::position, 0).insert(key::count, kPage);
                Ids narrowed;
                for (std::uint32_t const id : expected) {
                    if (matches(*byId[id]))
                        narrowed.push_back(id);
                }
                // Taken before the list is cut to a page, as the count is expected to cover all
                // matches. The minimum keeps resize() from padding a short list with zeros.
                std::size_t const matching = narrowed.size();
                narrowed.resize(std::min<std::size_t>(matching, kPage));
                EXPECT_EQ(idsOf(send(request)), narrowed) << conditions.describe();
                request.insert(key::countOnly, true);
                EXPECT_EQ(send(request).get(key::count), matching);
            }
        }
    }
}

TEST_F(Records, SessionsSortedByAnyColumnMergeOpenAndClosedFromEitherEndWhateverTheSortedCopyHasTaken) {
    // Past the position from which a page is read from the nearer end.
    constexpr std::uint32_t kTotal = 1300;
    // Mixed case and a non-ASCII initial put the text order to the test; among the ports "A" and
    // "a" are equal, so their order falls to the id.
    constexpr char const* kNames[] = {"ann", "Bob", "ANNA", "bo", "Ärger"};
    constexpr char const* kPorts[] = {"b", "A", "a", "B1"};
    // Stops the sorted copy, or starts it and brings it up to date. The check compares the number
    // of rows in the copy's own file with the closed sessions of the main one, since open sessions
    // are not in the copy.
    auto const keepCopy = [&](bool isKept) {
        service.inside([&](db::Service& inner) {
            db::SortedSessions& copy = inner.sortedSessions();
            if (!isKept)
                return copy.stop();
            ASSERT_TRUE(copy.start(inner.mainStore().path()).ok());
            EXPECT_TRUE(copy.catchUp().ok());
            db::Database sorted;
            ASSERT_TRUE(sorted.open(copy.path(), db::Database::Mode::ReadOnly).ok());
            EXPECT_EQ(sorted.number("SELECT count(*) FROM sessions"),
                      inner.database().number("SELECT count(*) FROM sessions WHERE NOT active"));
        });
    };

    for (char const* const name : kNames)
        service.addUser(name);
    keepCopy(false);
    service.inside([&](db::Service& inner) {
        static_cast<void>(inner.mainStore().transact([&] {
            for (std::uint32_t i = 0; i < kTotal; ++i) {
                // This walks through the users as 1, 3, 5, 2, 4, so names do not rise with the
                // ids. Downloads are multiples of 2^33, so a comparison cut to 32 bits would see
                // them all as equal.
                std::uint32_t const user = i * 7 % 5;
                // Every eleventh is still open; few values in most columns make long runs of ties.
                inner.database().run(
                    "INSERT INTO sessions (user_id, owner_id, user_name, active, status, from_time, till_time, "
                    "uptime, download, upload, user_address, router_address, nas_port, nas_port_id) "
                    "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    user + 1, kNames[user], i % 11 == 0, i % 11 == 0 ? 8 : 4 + i % 3 * 16, i * 37 % 101,
                    i * 37 % 101 + i % 5, i % 13, std::int64_t{i % 17} << 33, i * 7919 % 1000, i % 9, i % 4, i % 6,
                    kPorts[i * 3 % 4]);
            }
            return db::Status{};
        }));
    });
    ASSERT_EQ(service.list(handler::sessions).size(), kTotal);
    {
        SCOPED_TRACE("none in the copy");
        expectSortedLikeAll(service);
    }
    keepCopy(true);
    {
        SCOPED_TRACE("all closed ones in the copy");
        expectSortedLikeAll(service);
    }

    // Closed ones renamed, removed, opened again, and an open one closed, while the copy is left behind.
    keepCopy(false);
    // User 2 is Bob, whose sessions take the new name and with it a new place in the order.
    service.set(handler::users, 2, fields(key::user::name, "carl"));
    for (std::uint32_t const id : {2U, 3U, 600U, kTotal})
        service.remove(handler::sessions, id);
    // Session 5 came from i = 4 and was closed, 12 from i = 11 and was open, so each of them
    // changes sides.
    service.set(handler::sessions, 5, fields(key::session::active, true));
    service.set(handler::sessions, 12, fields(key::session::active, false));
    {
        SCOPED_TRACE("changes after the copy");
        expectSortedLikeAll(service);
    }
    // Starting again must bring in what changed while the copy was stopped: keepCopy() checks the
    // number of rows, and the sorted pages then check their content.
    keepCopy(true);
    {
        SCOPED_TRACE("changes in the copy");
        expectSortedLikeAll(service);
    }
}

TEST_F(Records, RemovalsTakeWhatBelongsAndReportWhatStays) {
    std::uint32_t const user = service.addUser("ann");
    std::uint32_t const profile = service.addProfile("day");
    std::uint32_t const unused = service.addProfile("night");
    // Purchase, payment and held profile hang together by the purchase's id. The first call makes
    // purchase 1 with payment 1, the second purchase 2 with payment 2.
    auto const buy = [&] {
        std::uint32_t const purchase = service.add(handler::purchases, fields(key::userId, user));
        service.add(handler::payments, fields(key::userId, user, key::payment::purchaseId, purchase));
        return service.giveProfile(user, profile, fields(key::userProfile::purchaseId, purchase));
    };
    buy();
    EXPECT_EQ(send(handler::userProfiles, command::removeWithPurchase, fields(key::id, buy())),
              fields(key::removed::purchaseId, 2, key::removed::paymentIds, Ids{2}));

    // One failure does not stop the rest: `profile` is still held through the first purchase, 99
    // is unknown, and `unused` between them goes without being reported.
    auto const stayed = send(handler::profiles, command::removeList, fields(key::removeIds, Ids{profile, unused, 99}))
                            .get(key::removeFailures);
    ASSERT_EQ(stayed.size(), 2);
    EXPECT_EQ(std::pair(stayed[0].get(key::id), stayed[0].get(key::errorCode)),
              std::pair(profile, std::uint32_t{error::inUse}));
    EXPECT_EQ(stayed[1].get(key::errorCode), error::unknownId);
    EXPECT_THAT(idsOf(send(handler::profiles, command::list)), ElementsAre(profile));

    std::uint32_t const session = service.addSession(user);
    service.set(handler::users, user, fields(key::user::name, "anna"));
    EXPECT_EQ(service.get(handler::sessions, session).get(key::session::userName), "anna");
    EXPECT_EQ(send(handler::users, command::removeMatching, where(fields(key::user::name, "anna"), op::equal))
                  .get(key::count),
              1);
    EXPECT_THAT(service.list(handler::sessions), IsEmpty());
    EXPECT_THAT(service.list(handler::userProfiles), IsEmpty());
    // Payments outlive their user: the link is cleared to kNoId, and the name stays "ann",
    // untouched by the later change to "anna" that the session did follow.
    expectStored(handler::payments, 1, fields(key::payment::userName, "ann", key::userId, kNoId));
}

}  // namespace
}  // namespace varnel::test
