/*
 * Computes a reproducible set of users and sessions from the chosen size, and has a test service
 * store it in the main and the log database. Names and sessions follow from the size alone, so a
 * benchmark can call the same functions later to learn what a table must show. The size has to be
 * set first: the populator takes its start time from it, and the cached lists are drawn again when
 * the user count changes. Catalog and users are stored before the sessions, which look both up.
 */
#include "bench/Population.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <random>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/Sessions.h"
#include "platform/dbservice/records/RecordType.h"
#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/Schema.h"
#include "platform/dbservice/storage/SortedSessions.h"
#include "tests/support/service/TestService.h"

namespace varnel::bench {
namespace {

using test::fields;
using test::TestService;

constexpr std::uint32_t kSecondsBetweenSessions = 8;
constexpr std::uint32_t kLongestSession = 4 * 3600;
/// How long the profile lasts after the end of the history.
constexpr std::uint32_t kValidityAfterHistory = 365 * db::kDay;
constexpr std::uint32_t kMostBytes = 1 << 30;
constexpr std::uint32_t kUserNetwork = 0x0a000000;
constexpr std::uint32_t kUserNetworkSize = 1 << 16;
constexpr std::uint32_t kNasPortCount = 48;
constexpr std::uint32_t kPrice = 1250;
/// Each commit writes every page that it changed, and ten million sessions change most pages of each index of theirs
/// many times over: few large commits write them far fewer times.
constexpr std::uint32_t kRecordsInCommit = 500'000;
/// The service's own cache holds a few of those pages, so filling would read them again and again.
constexpr int kFillingCacheMiB = 4000;

/// Stepping by a number that has no divisor in common with the count of users visits every user once, in an order
/// that has nothing to do with their ids.
constexpr std::uint64_t kNameStep = 30011;
constexpr std::uint64_t kSessionStep = 7919;
constexpr std::uint32_t kSmallestNameDigits = 5;

Size chosenSize;

// Raises the step until it shares no divisor with the count. For 15,838 users, 7919 divides the
// count and 7920 shares the divisor 2 with it, so the step becomes 7921.
std::uint64_t stepAcross(std::uint64_t step, std::uint32_t count) {
    while (std::gcd(step, std::uint64_t{count}) != 1)
        ++step;
    return step;
}

std::string callerIdOf(std::uint32_t user) {
    return fmt::format("02:00:00:{:02X}:{:02X}:{:02X}", (user >> 16) & 0xff, (user >> 8) & 0xff, user & 0xff);
}

std::vector<SessionFacts> drawSessions() {
    // The default seed gives the same numbers in each run. A braced list is evaluated from left to
    // right, so adding or moving a draw below changes the sessions that benchmarks expect.
    std::mt19937 random;
    auto const below = [&](std::uint32_t limit) { return static_cast<std::uint32_t>(random() % limit); };
    std::uint32_t const users = size().users, count = size().sessions(), closed = count - size().openSessions();
    std::uint64_t const step = stepAcross(kSessionStep, users);
    std::vector<SessionFacts> sessions(count);
    for (std::uint32_t number = 0; SessionFacts & session : sessions) {
        // The 64-bit step keeps the product from overflowing. The open sessions are the last tenth
        // of a round through all users, so no user has two.
        session = {.user = static_cast<std::uint32_t>(number * step % users),
                   .router = below(kRouterCount),
                   .status = sessionStatus::start,
                   .from = number * kSecondsBetweenSessions,
                   .userAddress = kUserNetwork + below(kUserNetworkSize),
                   .nasPort = 1 + below(kNasPortCount)};
        // An open session keeps the zero uptime and counters from the braced list, so its end
        // equals its start. With 50,000 users, sessions 0 to 994,999 are closed and the last 5,000
        // are open.
        if (number++ < closed) {
            session.status = sessionStatus::stop;
            session.uptime = 1 + below(kLongestSession);
            session.download = below(kMostBytes);
            session.upload = below(kMostBytes);
        }
        session.till = session.from + session.uptime;
    }
    return sessions;
}

/// Uses the service's own operations from inside it. Through its sockets, every record would wait for the disk.
class Populator {
public:
    // Users and purchases are stored with the clock at the start of the history, which moves to
    // the end before the sessions are added. The service is stopped before its files are copied.
    void run(std::string const& directory) {
        db_.setTime(start_);
        db_.inside([](db::Service& service) {
            // A negative cache size counts KiB rather than pages, hence the shift from MiB. It
            // holds for the connection and is not kept in the file.
            for (db::Store* const store : {&service.mainStore(), &service.logStore()})
                store->database().script(fmt::format("PRAGMA cache_size = -{}", kFillingCacheMiB << 10));
        });
        addCatalog();
        addMany(&db::Service::mainStore, size().users, &Populator::addUser);
        db_.advance(size().historySeconds());
        addMany(&db::Service::mainStore, size().sessions(), &Populator::addSession);
        addMany(&db::Service::logStore, size().logEntries(), &Populator::addLogEntry);
        db_.stop();
        copyDatabases(db_.dataDir(), directory);
    }

private:
    using StoreOf = db::Store& (db::Service::*)();
    using Add = void (Populator::*)(db::Service&, std::uint32_t number) const;

    void addCatalog() {
        reseller_ = db_.addCustomer(kReseller);
        // Counts the started day of the history as a whole one, then adds the year. At the usual
        // size, 8,014,400 seconds are 92 full days, which makes 93 + 365 = 458 days, so no
        // purchase runs out within the history.
        std::uint32_t const validity = size().historySeconds() / db::kDay * db::kDay + db::kDay + kValidityAfterHistory;
        profile_ = db_.addProfile("Long", fields(key::profile::price, kPrice, key::profile::validity, validity));
        db_.limit(profile_,
                  fields(key::limitation::transfer, std::uint64_t{1} << 40, key::limitation::rateLimit, "10M/50M"));
        for (std::uint32_t router = 0; router < kRouterCount; ++router)
            db_.addRouter(kRouterSecret, fields(key::router::address, TestService::kLoopback + router));
        db_.set(handler::customers, TestService::kAdminId, fields(key::customer::password, kAdminPassword));
    }

    // Adds the records in transactions of up to kRecordsInCommit, so a million sessions take two.
    // The transaction is that of the store which `storeOf` names, so it has to be the one that
    // `add` writes to. The outer loop has no step because `number` advances inside the
    // transaction.
    void addMany(StoreOf storeOf, std::uint32_t count, Add add) {
        for (std::uint32_t number = 0; number < count;) {
            db_.inside([&](db::Service& service) {
                db::Status const status = (service.*storeOf)().transact([&] {
                    for (std::uint32_t const end = std::min(number + kRecordsInCommit, count); number < end; ++number)
                        (this->*add)(service, number);
                    return db::Status{};
                });
                EXPECT_EQ(status.text, "");
                service.commit();
            });
        }
    }

    std::uint32_t ownerOf(std::uint32_t user) const {
        return user % kResellerShare == 0 ? reseller_ : TestService::kAdminId;
    }

    // The inserts follow their references: the purchase needs the user's id, and the payment and
    // the given profile need the purchase's. All three records get the owner of the user.
    void addUser(db::Service& service, std::uint32_t user) const {
        auto const insert = [&](std::uint32_t handler, oz::message values) {
            return db::recordType(handler).insert(service.database(), values.insert(key::owner, ownerOf(user)));
        };
        std::string const name = userName(user);
        std::uint32_t const id =
            insert(handler::users, fields(key::user::name, name, key::user::password, userPassword(user),
                                          key::user::email, name + "@example.org"));
        std::uint32_t const purchase = insert(
            handler::purchases, fields(key::userId, id, key::purchase::userName, name, key::purchase::time, start_));
        insert(handler::payments,
               fields(key::userId, id, key::payment::purchaseId, purchase, key::payment::userName, name,
                      key::payment::price, kPrice, key::payment::status, paymentStatus::approved));
        service.accounts().giveProfile(id, profile_, purchase, kPrice);
    }

    // Records a closed session as one stop at its end, with its totals, and an open one as one
    // start with zero counters. User and router must have been added, as both lookups are
    // dereferenced. The number in hex keeps the accounting ids distinct: session 255 has 000000ff.
    void addSession(db::Service& service, std::uint32_t number) const {
        SessionFacts const& facts = sessionFacts()[number];
        db::Account account = *service.accounts().find(userName(facts.user));
        db::recordSession(service, account, *service.catalog()->routerAt(TestService::kLoopback + facts.router),
                          {.callerId = callerIdOf(facts.user),
                           .address = facts.userAddress,
                           .nasPort = facts.nasPort,
                           .nasPortId = facts.nasPortId(),
                           .acctId = fmt::format("{:08x}", number)},
                          {facts.status, start_ + facts.till, {facts.download, facts.upload, facts.uptime}});
    }

    void addLogEntry(db::Service& service, std::uint32_t number) const {
        namespace k = key::log;
        SessionFacts const& facts = sessionFacts()[number % size().sessions()];
        db::recordType(handler::logs)
            .insert(
                service.logStore().database(),
                fields(key::owner, ownerOf(facts.user), k::time, start_ + facts.from, k::status, logStatus::authSuccess,
                       k::userName, userName(facts.user), k::routerAddress, TestService::kLoopback + facts.router,
                       k::nasPort, facts.nasPort, k::nasPortId, facts.nasPortId(), k::callingStationId,
                       callerIdOf(facts.user), k::description, "access granted"));
    }

    TestService db_;
    // Counts back from now, so that the history ends at the present and no session ends in the
    // future.
    std::uint32_t start_ = static_cast<std::uint32_t>(std::time(nullptr)) - size().historySeconds();
    std::uint32_t reseller_ = kNoId;
    std::uint32_t profile_ = kNoId;
};

}  // namespace

std::uint32_t Size::historySeconds() const {
    return sessions() * kSecondsBetweenSessions + kLongestSession;
}

void setSize(Size size) {
    chosenSize = {std::clamp(size.users, Size::kFewestUsers, Size::kMostUsers)};
}

Size const& size() {
    return chosenSize;
}

std::size_t userNameDigits() {
    return std::max<std::size_t>(kSmallestNameDigits, std::to_string(size().users - 1).size());
}

// Spreads the names, so that their order is not that of the users. With 50,000 users, user 1 is
// user30011 and user 2 is user10022, from 60,022 modulo 50,000.
std::string userName(std::uint32_t user) {
    std::uint32_t const users = size().users;
    return fmt::format("user{:0{}}", user * stepAcross(kNameStep, users) % users, userNameDigits());
}

std::string userPassword(std::uint32_t user) {
    return "pw-" + userName(user);
}

std::vector<std::uint32_t> const& offlineUsers() {
    // Each round of sessions has every user once, and the last round ends with the open ones.
    static Size drawnFor{0};
    static std::vector<std::uint32_t> users;
    // Stores the new size while comparing the old one, so the list is rebuilt only when the user
    // count has changed, also for holders of an earlier reference. At the usual size, sessions
    // 950,000 to 994,999 give 45,000 users.
    if (std::exchange(drawnFor, size()).users != size().users) {
        users.clear();
        for (std::uint32_t number = size().sessions() - size().users;
             number < size().sessions() - size().openSessions(); ++number)
            users.push_back(sessionFacts()[number].user);
    }
    return users;
}

std::string SessionFacts::nasPortId() const {
    return fmt::format("vlan{}", nasPort);
}

std::vector<SessionFacts> const& sessionFacts() {
    static Size drawnFor{0};
    static std::vector<SessionFacts> sessions;
    if (std::exchange(drawnFor, size()).users != size().users)
        sessions = drawSessions();
    return sessions;
}

void populate(std::string const& directory) {
    Populator().run(directory);
}

void carryOver(std::string const& directory) {
    // A database is upgraded only if it could be opened. Its object is gone before the sorted
    // sessions are built from the main one.
    for (db::Schema const* const schema : {&db::kMainSchema, &db::kLogSchema}) {
        db::Database database;
        std::string const path = fmt::format("{}/{}", directory, schema->fileName);
        db::Status status = database.open(path, db::Database::Mode::ReadWrite);
        if (status.ok())
            status = schema->upgrade(database);
        EXPECT_TRUE(status.ok()) << path << ": " << status.text;
    }
    // Made here once, rather than while each benchmark runs.
    db::SortedSessions sorted(directory);
    db::Status status = sorted.start(fmt::format("{}/{}", directory, db::kMainSchema.fileName));
    if (status.ok())
        status = sorted.catchUp();
    EXPECT_TRUE(status.ok()) << sorted.path() << ": " << status.text;
}

void copyDatabases(std::string const& fromDirectory, std::string const& toDirectory) {
    namespace fs = std::filesystem;
    std::error_code failure;
    fs::create_directories(toDirectory, failure);
    for (std::string_view const file :
         {db::kMainSchema.fileName, db::kLogSchema.fileName, std::string_view(db::SortedSessions::kFileName)}) {
        // Each copy sets `failure` anew, so the check concerns this file alone. A directory that
        // could not be created shows up here as failed copies.
        fs::copy_file(fs::path(fromDirectory) / file, fs::path(toDirectory) / file,
                      fs::copy_options::overwrite_existing, failure);
        EXPECT_FALSE(failure) << file << ": " << failure.message();
    }
    sync();
}

}  // namespace varnel::bench
