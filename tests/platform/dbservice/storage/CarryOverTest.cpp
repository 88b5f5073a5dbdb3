/*
 * Checks that databases and an archive of an older layout come through with nothing lost, by
 * comparing text. One test puts the kept database files under a stopped service and starts it; the
 * other has a running service load the kept archive. Both render the records and counts that the
 * administrator lists, expect the text of the kept listing, and at the end stop the service to
 * look into the files themselves. The disabled test produces that input: it fills a site, saves an
 * archive and keeps the files with their listing.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dbservice/Service.h"
#include "platform/dbservice/accounting/Accounts.h"
#include "platform/dbservice/accounting/Sessions.h"
#include "platform/dbservice/records/RecordType.h"
#include "platform/dbservice/storage/Database.h"
#include "platform/dbservice/storage/Schema.h"
#include "tests/support/Eventually.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

/// Databases and an archive written by the first release, whose layout every later one must carry over.
std::string const kFormerRelease = VARNEL_TEST_DATA "/layout1";
// The same bare name serves in the directory of kept files and in the service's package directory,
// where saveAll leaves the archive and loadAll finds it.
constexpr char const* kArchiveName = "saved.tar";
constexpr char const* kRecordsName = "records.txt";

// Escapes line breaks, quotes and backslashes, so a record stays on one line of the listing even
// when a text such as carl's comment spans two. Other bytes, those of "Ä" included, pass
// unchanged.
std::string quoted(std::string const& text) {
    std::string out = "\"";
    for (char const c : text)
        out += c == '\n' ? std::string("\\n") : c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
    return out + '"';
}

// Declared ahead because a value may hold records, so renderValue and render call each other.
std::string render(oz::message const& record);

// Picks the overload by the type the value holds. The kept listing was written in this form and is
// compared as a whole, so even the odd details must stay: numbers give [1,2], while texts and
// records keep a comma after the last element, as in ["a","b",]. A 32-bit and a 64-bit 5 look
// alike here, so a changed width does not show.
std::string renderValue(oz::message::value const& value) {
    struct Visitor {
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(std::uint32_t number) const { return std::to_string(number); }
        std::string operator()(std::uint64_t number) const { return std::to_string(number); }
        std::string operator()(std::string const& text) const { return quoted(text); }
        std::string operator()(std::vector<std::uint32_t> const& numbers) const {
            return fmt::format("[{}]", fmt::join(numbers, ","));
        }
        std::string operator()(std::vector<std::string> const& texts) const {
            std::string out;
            for (std::string const& text : texts)
                out += quoted(text) + ',';
            return '[' + out + ']';
        }
        std::string operator()(std::vector<oz::message> const& records) const {
            std::string out;
            for (oz::message const& record : records)
                out += render(record) + ',';
            return '[' + out + ']';
        }
    };
    return std::visit(Visitor{}, value);
}

/// Every field in full, in the order of the reply.
std::string render(oz::message const& record) {
    // The key is in hexadecimal and a space follows each field, the last one too: key 0x10 with
    // the number 5 gives {0x10=5 }.
    std::string out = "{";
    for (auto const& field : record.fields())
        out += fmt::format("{:#x}={} ", field.key, renderValue(field.content));
    return out + '}';
}

/// Each record of each type, as the administrator lists it, and the count of each of its pages.
std::string everything(TestService& service) {
    std::string out;
    for (db::RecordType const& type : db::recordTypes()) {
        // The count comes from a request of its own and not from the rows listed below it, so a
        // stored count that disagrees with the rows changes the text.
        oz::message const counted =
            service.send(TestService::administrator(), type.handler, command::list, fields(key::countOnly, true));
        out += fmt::format("{}: {} records\n", type.name, counted.get(key::count));
        for (oz::message const& record : service.list(type.handler))
            out += render(record) + '\n';
    }
    return out;
}

// A file that cannot be opened gives an empty text, which then fails the comparison, since a
// listing has at least a line for each record type.
std::string contentsOf(std::string const& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Overwriting matters where the service has already made databases of the same names in its data
// directory.
void copyInto(std::string const& directory, std::initializer_list<char const*> names) {
    fs::create_directories(directory);
    for (char const* const name : names)
        fs::copy_file(kFormerRelease + '/' + name, directory + '/' + name, fs::copy_options::overwrite_existing);
}

/// A little of everything that a site holds after a while: resellers, routers, profiles with parts, users with and
/// without profiles, approved and started payments, open and closed sessions, log entries and the customer's own
/// texts.
void fillSite(TestService& site) {
    using namespace key;
    std::uint32_t const reseller = site.addCustomer(
        "north", level::readWrite, fields(customer::publicId, "north", customer::company, "North Net"));
    std::uint32_t const router =
        site.addRouter("testing123", fields(router::name, "core", router::logEvents, std::uint32_t{0xf}));
    std::uint32_t const month = site.addProfile(
        "Month", fields(profile::price, 1500, profile::validity, 30 * 86400U, profile::nameForUser, "A month"));
    // The constant is widened before the shift, because 1 << 32 does not fit into 32 bits.
    site.limit(month, fields(limitation::download, std::uint64_t{1} << 32, limitation::rateLimit, "2M/8M"));
    site.limit(month, fields(limitation::uptime, 3600U),
               fields(profilePart::fromTime, 0U, profilePart::tillTime, 21600U));
    std::uint32_t const day = site.addProfile("Day", fields(profile::validity, 86400U));

    std::uint32_t const ann = site.addUser("ann", "wonderland", fields(user::firstName, "Ann", user::phone, "555 1"));
    std::uint32_t const bob = site.addUser("Bob.Ärger", "builder", fields(key::disabled, true, key::owner, reseller));
    // The name holds both wildcards of SQL patterns, and the comment a line break, so searching
    // and rendering both meet their awkward cases.
    std::uint32_t const carl = site.addUser("carl_100%", "x", fields(user::comment, "line one\nline two"));
    site.addUser("dora", "explorer", fields(user::sharedUsers, 2U));
    // Ann ends up with two profiles, bob with one, carl and dora with none.
    site.giveProfile(ann, month);
    site.giveProfile(ann, day);
    site.giveProfile(bob, day);

    // Must come before the payment, which stores the id returned here.
    std::uint32_t const purchase =
        site.add(handler::purchases, fields(userId, ann, purchase::userName, "ann", purchase::time, site.now()));
    site.add(handler::payments, fields(userId, ann, payment::purchaseId, purchase, payment::userName, "ann",
                                       payment::price, 1500, payment::status, paymentStatus::approved,
                                       payment::currency, "EUR", payment::transactionKey, "K3Y"));
    site.add(handler::payments, fields(userId, carl, payment::userName, "carl_100%", payment::price, 700,
                                       payment::status, paymentStatus::started));

    // Sessions through the accounting path, so that the users' totals and the counts follow them.
    site.inside([&](db::Service& service) {
        db::Status const status = service.mainStore().transact([&] {
            db::Router const& core = *service.catalog()->router(router);
            for (std::uint32_t number = 0; number < 12; ++number) {
                // Deals the sessions out in turn: 0, 3, 6 and 9 to carl, 1, 4, 7 and 10 to ann, 2,
                // 5, 8 and 11 to dora. The three that stay open, 9 to 11, thus belong to three
                // different users.
                std::string const name = number % 3 == 0 ? "carl_100%" : number % 3 == 1 ? "ann" : "dora";
                db::Account account = *service.accounts().find(name);
                std::string const acctId = fmt::format("s{}", number);
                std::string const portId = fmt::format("vlan{}", number % 4);
                db::Station const station{.userName = name,
                                          .callerId = "aa:bb",
                                          .address = 0x0a000001 + number,
                                          .nasPort = number % 4,
                                          .nasPortId = portId,
                                          .acctId = acctId};
                // Keeps all times in the past: session 0 starts 7200 seconds before now and
                // session 11 3900 before, with its second record 111 seconds later.
                std::uint32_t const at = site.now() - 7200 + number * 300;
                db::recordSession(service, account, core, station, {sessionStatus::start, at, {}});
                // The last three stay open.
                std::uint32_t const state = number < 9 ? sessionStatus::stop : sessionStatus::interim;
                // The figures differ from session to session, so mixed-up ones would show in the
                // totals. The last equals the seconds since the start: session 4 reports 4000, 304
                // and 104, and its record is 104 seconds after the first.
                db::recordSession(service, account, core, station,
                                  {state, at + 100 + number, {1000U * number, 300U + number, 100 + number}});
            }
            return db::Status{};
        });
        EXPECT_EQ(status.text, "");
        service.commit();
    });

    for (std::uint32_t number = 0; number < 6; ++number) {
        // Entries alternate between the administrator and the reseller, three each, and every
        // later one is a minute older, so the order of insertion is the reverse of the order in
        // time.
        site.add(handler::logs,
                 fields(key::owner, number % 2 == 0 ? TestService::kAdminId : reseller, log::time,
                        site.now() - number * 60, log::status, logStatus::authFailure, log::userName,
                        number % 2 == 0 ? "ann" : "Bob.Ärger", log::description, fmt::format("refused {}", number)));
    }
    site.add(handler::timeTraffic, fields(timeTraffic::name, "Top-up", timeTraffic::transfer, std::uint64_t{5} << 30));
    site.add(handler::templates, fields(printTemplate::name, "card", printTemplate::header, "<h1>{name}</h1>"));
    site.add(handler::settings, fields(nameValue::name, "language", nameValue::value, "de_DE"));
    site.add(handler::styles, fields(nameValue::name, "color", nameValue::value, "#203040"));
}

// Names both databases in every request, so saving and loading cover the log as well as the main
// file. A status request passes an empty archive name.
oz::message maintenance(TestService& site, std::uint32_t command, std::string archive) {
    return site.send(TestService::administrator(), handler::database, command,
                     fields(key::database::archive, std::move(archive), key::database::parts,
                            std::uint32_t{backup::mainDatabase | backup::logDatabase}));
}

/// The former release wrote larger pages; both files now have those of their schema.
void expectPagesOfTheSchema(TestService& site) {
    // The service has to let go of its files before they are opened here. It is not started again,
    // so call this last in a test.
    site.stop();
    for (db::Schema const* const schema : {&db::kMainSchema, &db::kLogSchema}) {
        db::Database file;
        ASSERT_TRUE(
            file.open(fmt::format("{}/{}", site.dataDir(), schema->fileName), db::Database::Mode::ReadWrite).ok());
        EXPECT_EQ(file.number("PRAGMA page_size"), schema->pageSize) << schema->fileName;
        // SQLite reports a sound file with the single row "ok"; any other row is a problem found,
        // hence the expected zero.
        EXPECT_EQ(file.number("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'"), 0);
    }
}

/// Waits for the job that runs and returns its outcome.
std::string outcomeOf(TestService& site) {
    oz::message status;
    // If the job is still busy when the wait runs out, the test is marked as failed, but the
    // outcome of the last reply is returned all the same. Callers take an empty outcome for
    // success.
    EXPECT_TRUE(eventually([&] {
        status = maintenance(site, command::status, "");
        return status.get(key::errorCode) != error::busy;
    }));
    return status.get(key::database::outcome);
}

TEST(CarryOver, OpensADatabaseOfTheFormerReleaseWithEveryRecordAndCount) {
    TestService site;
    // The files may only be replaced while no service has them open; the start below then meets
    // the former layout.
    site.stop();
    copyInto(site.dataDir(), {"main.db", "log.db"});
    site.start();
    EXPECT_EQ(everything(site), contentsOf(kFormerRelease + '/' + kRecordsName));
    // The index of names, which the former layout lacked, holds them all.
    oz::message const search = fields(key::conditions, std::vector{fields(key::user::name, "%rl_10%")}, key::operators,
                                      std::vector<std::uint32_t>{op::pattern});
    // The pattern starts in the middle of the name: the first % stands for "ca" and the last for
    // "0%".
    auto const found = site.send(TestService::administrator(), handler::users, command::list, search).get(key::objects);
    // Ends the test on an empty result, since the next line reads the first element.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].get(key::user::name), "carl_100%");
    // So do the counts of what is active: three users have a session open each.
    for (auto const& [handler, flag] : {std::pair{handler::users, fields(key::user::active, true)},
                                        {handler::sessions, fields(key::session::active, true)}}) {
        oz::message const active = fields(key::conditions, std::vector{flag}, key::operators,
                                          std::vector<std::uint32_t>{op::equal}, key::countOnly, true);
        // Of the twelve sessions nine were stopped; the open ones are one each of carl, ann and
        // dora, so users and sessions give the same number.
        EXPECT_EQ(site.send(TestService::administrator(), handler, command::list, active).get(key::count), 3);
    }
    expectPagesOfTheSchema(site);
}

TEST(CarryOver, LoadsAnArchiveOfTheFormerReleaseWithEveryRecordAndCount) {
    TestService site;
    copyInto(site.packageDir(), {kArchiveName});
    // An empty error only means that the job was accepted; whether it succeeded is known from
    // outcomeOf, which has to finish before the records are listed.
    ASSERT_EQ(oz::getError(maintenance(site, command::loadAll, kArchiveName)), "");
    ASSERT_EQ(outcomeOf(site), "");
    EXPECT_EQ(everything(site), contentsOf(kFormerRelease + '/' + kRecordsName));
    expectPagesOfTheSchema(site);
}

// Not a test: it writes the databases and the archive above. Run it only with the release whose layout they keep:
// VARNEL_WRITE_TO=DIR dbservice_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteFormerRelease*'
TEST(CarryOver, DISABLED_WriteFormerRelease) {
    char const* const target = std::getenv("VARNEL_WRITE_TO");
    // Without a target directory the run ends here, before a site is set up or a file is written.
    ASSERT_NE(target, nullptr);
    TestService site;
    fillSite(site);
    ASSERT_EQ(oz::getError(maintenance(site, command::saveAll, kArchiveName)), "");
    ASSERT_EQ(outcomeOf(site), "");
    // Listing needs the running service, so it precedes the stop; copying needs closed files, so
    // it follows.
    std::string const records = everything(site);
    site.stop();

    fs::create_directories(target);
    // Only the database files themselves are taken, without any log beside them, so the stop above
    // must have left everything in them.
    for (char const* const name : {"main.db", "log.db"})
        fs::copy_file(site.dataDir() + '/' + name, std::string(target) + '/' + name,
                      fs::copy_options::overwrite_existing);
    fs::copy_file(site.packageDir() + '/' + kArchiveName, std::string(target) + '/' + kArchiveName,
                  fs::copy_options::overwrite_existing);
    std::ofstream(std::string(target) + '/' + kRecordsName) << records;
}

}  // namespace
}  // namespace varnel::test
