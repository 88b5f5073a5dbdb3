/*
 * Builds one service with sample records and hands it to each input in the same state. The
 * constructor fills the data directory through the service's own commands, stops the service and
 * copies the directory aside. `restart` puts that copy back, starts anew and keeps the rows of
 * each table in temporary tables. `rewind` then restores rows alone, and only in a store whose
 * database has changed. `fresh` always rewinds, and restarts before that if the site is spoilt,
 * which it is at the first call.
 */
#include "tests/fuzz/Site.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/storage/Schema.h"
#include "tests/support/service/ScriptedGateway.h"

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kHour = 3600;
constexpr std::uint32_t kEveryEvent =
    logEvent::authSuccess | logEvent::authFailure | logEvent::acctSuccess | logEvent::acctFailure;

// Empties the target but keeps the directory itself, so that no file of an earlier run, such as a
// journal, lies beside the copied ones. Both directories must exist.
void copyDirectory(std::string const& from, std::string const& to) {
    for (auto const& entry : fs::directory_iterator(to))
        fs::remove_all(entry);
    fs::copy(from, to, fs::copy_options::recursive);
}

/// Copies every table aside, and gives the statements that put the copies back.
std::vector<std::string> keepRows(db::Database& database) {
    std::vector<std::string> tables, statements;
    // GLOB gives 0 for ordinary tables and 1 for SQLite's own, which thus come last. Filling a
    // table with AUTOINCREMENT changes sqlite_sequence, so its rows must be put back after that.
    db::Rows rows = database.query("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name GLOB 'sqlite_*'");
    for (std::string name; rows.next(name);)
        tables.push_back(name);
    for (std::string const& table : tables) {
        // Temporary tables end with their connection, so the statements are of use only until the
        // service stops.
        database.run(fmt::format("CREATE TEMP TABLE kept_{0} AS SELECT * FROM {0}", table));
        statements.push_back("DELETE FROM " + table);
        statements.push_back(fmt::format("INSERT INTO {0} SELECT * FROM kept_{0}", table));
    }
    return statements;
}

}  // namespace

Site& Site::fresh() {
    // Made before the site, which needs its address, and therefore destroyed after it.
    static ScriptedGateway gateway;
    static Site site({.gateways = {.payPalVerify = gateway.url()}});
    if (std::exchange(site.isSpoilt_, false))
        site.restart();
    site.inside([](db::Service& service) { site.rewind(service); });
    return site;
}

Site::Site(db::ServiceOptions options) : TestService(std::move(options)) {
    fill();
    // Stopped first, so that nothing writes to the files while they are copied.
    stop();
    copyDirectory(dataDir(), pristine_.path());
}

// The order matters: later records name earlier ones by the numbers that these calls return, and
// the inputs rely on the same numbers.
void Site::fill() {
    using namespace key::customer;
    set(handler::customers, kAdminId,
        fields(password, kSecret, currency, "EUR", signupAllowed, true, ppAllowed, true, ppBusiness, "shop@example.com",
               anAllowed, true, anLoginId, "login", anTransactionKey, kSecret, anMd5Value, kSecret));
    std::uint32_t const reseller = addCustomer("reseller", level::full, fields(objectAccess, kAllRights));
    addRouter(kSecret, fields(key::router::name, "gate", key::router::logEvents, kEveryEvent));

    std::uint32_t const ann = addUser("ann", kSecret, fields(key::user::sharedUsers, 2));
    std::uint32_t const bob = addUser("bob", kSecret, fields(key::user::callerId, std::string(kBindCallerId)));
    addUser("cid", kSecret, fields(key::owner, reseller));

    std::uint32_t const day =
        addProfile("day", fields(key::profile::price, kPrice, key::profile::validity, 24 * kHour));
    limit(day, fields(key::limitation::transfer, 1 << 30, key::limitation::uptime, 5 * kHour));
    limit(day, fields(key::limitation::rateLimit, "1M/4M", key::limitation::ipPool, "pool"),
          fields(key::profilePart::fromTime, 8 * kHour, key::profilePart::tillTime, 13 * kHour));
    std::uint32_t const hour =
        addProfile("hour", fields(key::profile::startsAt, profileStart::atFirstLogon, key::profile::validity, kHour));
    giveProfile(ann, day);
    giveProfile(bob, hour);
    giveProfile(bob, hour);

    addSession(ann);
    add(handler::logs, fields(key::log::description, "entry"));
    add(handler::templates, fields(key::printTemplate::name, "card", key::printTemplate::row, "%u_username%"));
    for (std::uint32_t const method : {paymentMethod::authorizeNet, paymentMethod::payPal}) {
        auto const order =
            fields(key::checkout::userId, ann, key::checkout::profileId, day, key::payment::method, method);
        EXPECT_EQ(oz::getError(send(subscriber(ann), handler::payments, command::startPayment, order)), "");
    }
    inside([](db::Service& service) { service.database().run("UPDATE checkouts SET payment_key = gateway"); });
}

void Site::restart() {
    stop();
    copyDirectory(pristine_.path(), dataDir());
    // The clock goes back before the start, so that the service never sees the time of the last
    // input.
    setTime(kStartTime);
    start();
    inside([this](db::Service& service) {
        // Both maps describe the connections that have just closed. A store without an entry
        // counts as seen at 0 changes.
        changesSeen_.clear();
        rewinds_.clear();
        service.commit();
        for (db::Store* const store : {&service.mainStore(), &service.logStore()})
            rewinds_[store] = keepRows(store->database());
    });
}

// Many times faster than a restart.
void Site::rewind(db::Service& service) {
    setTime(kStartTime);
    service.commit();
    for (auto const& [store, statements] : rewinds_) {
        db::Database& database = store->database();
        // The count only grows while the connection lasts, so an equal count means that nothing
        // was written since the last rewind.
        if (database.totalChanges() == changesSeen_[store])
            continue;
        // The tables are emptied and refilled one by one, in no order that suits their references.
        // With foreign keys on, a DELETE could fail or cascade into a table already restored.
        database.script("PRAGMA foreign_keys = OFF; BEGIN");
        for (std::string const& statement : statements)
            database.run(statement);
        database.script("COMMIT; PRAGMA foreign_keys = ON");
        EXPECT_EQ(database.takeFailure().text, "");
        // Read after the restore, whose own writes count too; otherwise the next rewind would run
        // for nothing.
        changesSeen_[store] = database.totalChanges();
        // The rows changed without the service's commands, so what it has cached of them is out of
        // date.
        service.invalidateCatalog();
    }
}

void Site::readEverything() {
    using namespace handler;
    // An answer with another error passes; only a service that does not answer in time fails.
    for (std::uint32_t const kind : {routers, users, sessions, customers, logs, payments, settings, styles, templates,
                                     purchases, timeTraffic, limitations, profiles, userProfiles, profileParts})
        EXPECT_NE(send(administrator(), kind, command::list).get(key::errorCode), error::timeout) << kind;
}

std::string Site::pristineDatabase() const {
    return pristine_ / db::kMainSchema.fileName;
}

}  // namespace varnel::test
