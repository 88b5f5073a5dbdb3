/*
 * Tests saving, loading and rebuilding the databases by sending requests to a service and looking
 * at its records and files afterwards. A job goes on after its order is answered: ask orders it,
 * awaitStatus polls until the service is no longer busy, and run does both and returns the
 * outcome, empty on success. A job number ties each order to the outcome asked for later. The last
 * tests fill the disk or kill the process midway, to see that the old state or the new one is left
 * whole.
 */
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/inotify.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/base/Files.h"
#include "platform/dbservice/Service.h"
#include "tests/platform/dbservice/backup/TarBytes.h"
#include "tests/support/Eventually.h"
#include "tests/support/service/FullDisk.h"
#include "tests/support/service/TestService.h"

namespace varnel::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::uint32_t kDatabases = backup::mainDatabase | backup::logDatabase;
// Leaves out replaceLanguages, so a load with this value keeps language files that are already
// there.
constexpr std::uint32_t kEverything = kDatabases | backup::languages;

/// Asks as one administrator's browser does: each job that it orders has a name of its own, and it asks the status
/// of the latest.
struct Installation : TestService {
    // The command is also put into the body, because orderTogether hands messages over without a
    // separate command.
    static oz::message order(std::uint32_t command, std::string archive, std::uint32_t parts, std::uint64_t job) {
        return fields(key::command, command, key::database::archive, std::move(archive), key::database::parts, parts,
                      key::database::job, job);
    }

    oz::message ask(std::uint32_t command, std::string archive = "", std::uint32_t parts = kEverything) {
        // These three get a new number. The others reuse the latest, so that a status asked after
        // a job is about that job.
        bool const isJob = command == command::rebuild || command == command::saveAll || command == command::loadAll;
        return send(administrator(), handler::database, command,
                    order(command, std::move(archive), parts, isJob ? ++latestJob_ : latestJob_));
    }

    /// Without a job, the status says nothing of any job's outcome.
    oz::message awaitStatus(std::optional<std::uint64_t> job = {}, oz::message const& caller = administrator()) {
        oz::message request = fields(key::database::job, job.value_or(latestJob_));
        // An empty optional does not equal 0, so only a caller that passes 0 asks without a job;
        // one that passes nothing asks about the latest.
        if (job == 0U)
            request.remove(key::database::job);
        oz::message status;
        // The lambda keeps the last reply in `status`, so after a timeout the checks below still
        // have a message to report on.
        EXPECT_TRUE(eventually([&] {
            status = send(caller, handler::database, command::status, request);
            return status.get(key::errorCode) != error::busy;
        }));
        EXPECT_EQ(oz::getError(status), "");
        return status;
    }

    /// Hands the requests to the service within one turn of its thread, so that the first job cannot end before the
    /// others arrive. Returns the codes of the replies.
    std::vector<std::uint32_t> orderTogether(std::vector<std::pair<oz::message, oz::message>> const& requests) {
        // The callbacks refer to this vector, so a reply has to arrive before the method returns.
        // The codes stand in the order in which the service answered.
        std::vector<std::uint32_t> codes;
        inside([&](db::Service& service) {
            for (auto const& [caller, body] : requests) {
                oz::message request = caller;
                request.merge(body);
                request.insert(key::destination, {kDatabaseService, handler::database});
                service.dispatch(
                    {.body = request, .reply = [&](db::Answer answer) { codes.push_back(answer.status().code); }});
            }
        });
        return codes;
    }

    /// Runs a job to its end and returns its outcome.
    std::string run(std::uint32_t command, std::string archive = "", std::uint32_t parts = kEverything) {
        // The direct reply can be ignored, because a refusal is also kept as the outcome of its
        // job.
        ask(command, std::move(archive), parts);
        return awaitStatus().get(key::database::outcome);
    }

    void addLogEntry() { add(handler::logs, fields(key::log::description, "entry")); }
    /// Adds about a megabyte, and returns the template that holds it.
    std::uint32_t addBulk() {
        std::uint32_t const id = add(handler::templates, fields(key::printTemplate::name, "bulk"));
        // hex writes two characters for a byte, so 500000 bytes become a text of 1000000. It goes
        // straight into the service's own database, past the request handlers.
        inside([](db::Service& service) {
            service.database().run("UPDATE templates SET header = hex(zeroblob(500000))");
        });
        return id;
    }

    std::vector<std::string> userNames() {
        std::vector<std::string> names;
        for (oz::message const& user : list(handler::users))
            names.push_back(user.get(key::user::name));
        return names;
    }

    // Raised before use, so the first job is 1 and 0 stays free to mean no job.
    std::uint64_t latestJob_ = 0;

    std::string package(std::string_view name) const { return packageDir() + '/' + std::string(name); }
    void put(std::string_view name, std::string const& contents) const { std::ofstream(package(name)) << contents; }
    // A set is sorted, so the names can be compared in order whatever order the directory gives.
    std::set<std::string> packageFiles() const {
        std::set<std::string> names;
        for (auto const& entry : fs::directory_iterator(packageDir()))
            names.insert(entry.path().filename());
        return names;
    }
};

TEST(Maintenance, LoadGivesBackWhatWasSaved) {
    Installation site;
    site.giveProfile(site.addUser("ann"), site.addProfile("month"));
    site.addLogEntry();
    site.put("de_DE.lng", "saved");
    // Whole records are kept, not just names, so the comparison after the load covers all fields
    // that the list returns.
    auto const saved = site.list(handler::users);
    ASSERT_EQ(site.run(command::saveAll, "a.tar"), "");
    // The archive holds all the records, so it must be readable by its owner alone.
    EXPECT_EQ(fs::status(site.package("a.tar")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(site.ask(command::listMembers, "a.tar").get(key::database::members),
                ElementsAre("mainsql.vnb", "logsql.vnb", "de_DE.lng"));

    auto const bob = site.addUser("bob");
    site.addLogEntry();
    site.put("de_DE.lng", "changed");
    // Leaves out the log, which must keep both entries, and does not ask to replace languages, so
    // the changed file stays.
    ASSERT_EQ(site.run(command::loadAll, "a.tar", backup::mainDatabase | backup::languages), "");
    EXPECT_EQ(site.list(handler::users), saved);
    EXPECT_EQ(site.list(handler::logs).size(), 2U);
    EXPECT_EQ(readLocalFile(site.package("de_DE.lng")), "changed");
    // Loading removed bob, but his id must not be given to another user.
    EXPECT_GT(site.addUser("cid"), bob);

    // The opposite choice: the log goes back to one entry and the language file is replaced, while
    // the users, now ann and cid, stay as they are.
    ASSERT_EQ(site.run(command::loadAll, "a.tar", backup::logDatabase | backup::languages | backup::replaceLanguages),
              "");
    EXPECT_THAT(site.userNames(), ElementsAre("ann", "cid"));
    EXPECT_EQ(site.list(handler::logs).size(), 1U);
    EXPECT_EQ(readLocalFile(site.package("de_DE.lng")), "saved");

    // An archive must also load where it was not made. The language file is missing there, so it
    // is created without the flag to replace.
    Installation elsewhere;
    fs::copy_file(site.package("a.tar"), elsewhere.package("a.tar"));
    ASSERT_EQ(elsewhere.run(command::loadAll, "a.tar"), "");
    EXPECT_EQ(elsewhere.list(handler::users), saved);
    EXPECT_EQ(elsewhere.list(handler::logs).size(), 1U);
    EXPECT_THAT(elsewhere.packageFiles(), ElementsAre("a.tar", "de_DE.lng"));
    // The loaded database takes the place of the old one and must be as closed to others as that
    // was.
    EXPECT_EQ(fs::status(elsewhere.dataDir() + "/main.db").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Maintenance, ABadArchiveIsRefusedAndChangesNothing) {
    Installation site;
    // Stopped so that no running service is writing to the files while they are read. They hold an
    // installation without users.
    site.stop();
    std::string const main = *readLocalFile(site.dataDir() + "/main.db"),
                      log = *readLocalFile(site.dataDir() + "/log.db");
    site.start();
    // Added after the files were read, so ann's presence tells the current records from those in
    // the archives.
    site.addUser("ann");

    // Returns the bytes of a copy of main.db changed by the given SQL. The database is closed
    // before the file is read back, so that the change is in the file.
    auto const altered = [&](std::string const& sql) {
        TempDir const scratch;
        db::Database database;
        EXPECT_TRUE(database.open(scratch.write("db", main), db::Database::Mode::ReadWrite).ok());
        database.script(sql);
        EXPECT_EQ(database.takeFailure().text, "");
        database.close();
        return *readLocalFile(scratch / "db");
    };
    // The language file comes first, so it has been passed by the time a later member turns out to
    // be bad. It must not appear in the package directory even so.
    auto const archive = [](std::string const& mainFile, std::string const& logFile, std::string const& more = "") {
        return tarMember("de_DE.lng", "new") + tarMember("mainsql.vnb", mainFile) + tarMember("logsql.vnb", logFile) +
               more + kTarEnd;
    };
    std::string const good = archive(main, log);

    std::pair<std::string, char const*> const cases[] = {
        {good.substr(0, good.size() / 2), "incomplete"},
        {tarMember("readme.txt", "foreign") + kTarEnd, "none of the chosen parts"},
        {tarMember("mainsql.vnb", main) + kTarEnd, "does not hold logsql.vnb"},
        {archive(main, log, tarMember("../main.db", "x")), "bare file name"},
        {archive(main, log, tarMember("fr.lng", "", kTarSymbolicLink, "../main.db")), "regular file"},
        {archive(std::string(8192, 'x'), log), "not a database"},
        {archive(log, log), "not a Varnel main.db"},
        {archive(main, std::string(log).replace(log.size() - 4096, 100, 100, 'x')),
         "logsql.vnb: the database is damaged"},
        {archive(altered("PRAGMA user_version = 99"), log), "format 99"},
        {archive(altered("ALTER TABLE users DROP COLUMN phone"), log), "tables are not"},
        {archive(altered("CREATE TRIGGER t AFTER INSERT ON users BEGIN DELETE FROM payments; END"), log),
         "tables are not"},
        {archive(altered("UPDATE customers SET parent_id = 77"), log), "damaged"},
    };
    // Each refusal must give its reason, keep ann and leave no file besides the archive itself.
    for (auto const& [bytes, reason] : cases) {
        site.put("bad.tar", bytes);
        EXPECT_THAT(site.run(command::loadAll, "bad.tar"), HasSubstr(reason));
        EXPECT_THAT(site.userNames(), ElementsAre("ann")) << reason;
        EXPECT_THAT(site.packageFiles(), ElementsAre("bad.tar")) << reason;
    }
    // Failed loads do not count as a restore.
    EXPECT_EQ(site.awaitStatus().get(key::database::lastRestore), 0U);

    // Made by the same helper from unaltered files, it loads, so the refusals above come from what
    // was altered.
    site.put("good.tar", good);
    EXPECT_EQ(site.run(command::loadAll, "good.tar"), "");
    // Ann is gone, as the archive is older than she is.
    EXPECT_THAT(site.userNames(), IsEmpty());
}

TEST(Maintenance, BadRequestsAreRefusedAtOnceAndTheStatusSaysWhy) {
    Installation site;
    // Serves twice: as a file that a save must not overwrite, and as a .tar file that is no
    // archive.
    site.put("taken.tar", "precious");
    std::tuple<std::uint32_t, char const*, std::uint32_t> const cases[] = {
        {command::saveAll, "../a.tar", kEverything},    {command::saveAll, "de_DE.lng", kEverything},
        {command::saveAll, "taken.tar", kEverything},   {command::saveAll, "a.tar", backup::replaceLanguages},
        {command::loadAll, "../main.db", kEverything},  {command::loadAll, "", kEverything},
        {command::loadAll, "missing.tar", kEverything}, {command::loadAll, "taken.tar", 0},
        {command::saveAll, "a.tar", backup::languages},
    };
    for (auto const& [command, name, parts] : cases) {
        std::string const refusal = oz::getError(site.ask(command, name, parts));
        EXPECT_NE(refusal, "") << name;
        // The status asks with the number of the refused order, so an administrator who missed the
        // reply can still learn the reason.
        EXPECT_EQ(site.ask(command::status).get(key::database::outcome), refusal);
    }
    EXPECT_TRUE(oz::isError(site.ask(command::listMembers, "taken.tar")));
    EXPECT_EQ(readLocalFile(site.package("taken.tar")), "precious");
    // No refused save may leave a file, not even an empty one.
    EXPECT_THAT(site.packageFiles(), ElementsAre("taken.tar"));

    // The languages alone make an archive once there is one.
    site.put("de_DE.lng", "hallo");
    // The same order was refused above while there was no language file to save.
    EXPECT_EQ(site.run(command::saveAll, "a.tar", backup::languages), "");
    EXPECT_THAT(site.ask(command::listMembers, "a.tar").get(key::database::members), ElementsAre("de_DE.lng"));
}

TEST(Maintenance, NeedsTheBackupFlag) {
    Installation site;
    // The reseller is an administrator without the flag; the last caller is an empty message that
    // says nothing of who asks.
    for (auto const& caller : {Installation::administrator(site.addCustomer("reseller"), "reseller"),
                               Installation::subscriber(site.addUser("ann")), Installation::visitor(), oz::message()}) {
        // The status is included, so even looking requires the permission.
        for (auto const command :
             {command::status, command::rebuild, command::saveAll, command::loadAll, command::listMembers})
            EXPECT_EQ(site.send(caller, handler::database, command).get(key::errorCode), error::notPermitted);
    }
}

TEST(Maintenance, OneJobRunsAtATime) {
    Installation site;
    std::vector<std::pair<oz::message, oz::message>> requests;
    for (auto const command : {command::saveAll, command::status, command::rebuild})
        requests.emplace_back(Installation::administrator(), Installation::order(command, "a.tar", kDatabases, 1));
    // The save is accepted. The status is told that it is busy, and the rebuild is turned down
    // with the same code.
    EXPECT_THAT(site.orderTogether(requests), ElementsAre(0, error::busy, error::busy));
    // The requests that were turned away did not stop the save, which ran to its end.
    EXPECT_EQ(site.awaitStatus(1).get(key::database::lastBackup), site.now());
}

TEST(Maintenance, EachAdministratorLearnsTheOutcomeOfItsOwnJob) {
    Installation site;
    oz::message const first = Installation::administrator();
    // A second administrator can order jobs only with this flag.
    oz::message const second = Installation::administrator(
        site.addCustomer("deputy", level::full, fields(key::customer::backupAllowed, true)), "deputy");
    // An intact archive with nothing of use in it, so the job is accepted at first and fails while
    // it runs.
    site.put("bad.tar", tarMember("readme.txt", "foreign") + kTarEnd);
    auto const jobOf = [](oz::message const& order) { return order.get(key::database::job); };
    auto const outcomeOf = [&](oz::message const& order, oz::message const& caller) {
        return site.awaitStatus(jobOf(order), caller).get(key::database::outcome);
    };

    // The first orders a job. The second is turned down while it runs, and orders another after it has ended but
    // before the first has looked.
    struct {
        oz::message firstOrder;
        testing::Matcher<std::string> firstOutcome;
        oz::message laterOrder;
        testing::Matcher<std::string> laterOutcome;
    } const cases[] = {
        {Installation::order(command::loadAll, "bad.tar", kEverything, 11), HasSubstr("none of the chosen parts"),
         Installation::order(command::saveAll, "b.tar", kEverything, 13), IsEmpty()},
        {Installation::order(command::rebuild, "", 0, 21), IsEmpty(),
         Installation::order(command::saveAll, "c.tar", 0, 23), HasSubstr("choose at least one part")},
    };
    for (auto const& [firstOrder, firstOutcome, laterOrder, laterOutcome] : cases) {
        // Its number lies between the two others: 12 between 11 and 13, then 22 between 21 and 23.
        oz::message const turnedDown =
            Installation::order(command::saveAll, "x.tar", kEverything, jobOf(firstOrder) + 1);
        EXPECT_THAT(site.orderTogether({{first, firstOrder}, {second, turnedDown}}), ElementsAre(0, error::busy));
        // Waits for the first job to end without naming it, so that its outcome has not been
        // looked at when the next order comes.
        site.awaitStatus(0);
        site.send(second, handler::database, command::saveAll, laterOrder);

        // A later order must not overwrite this outcome, although it came before anyone asked.
        EXPECT_THAT(outcomeOf(firstOrder, first), firstOutcome);
        EXPECT_THAT(outcomeOf(turnedDown, second), HasSubstr("wait until that has finished"));
        EXPECT_THAT(outcomeOf(laterOrder, second), laterOutcome);
        // Without a job number the service cannot know whose outcome is meant, so it gives none.
        EXPECT_FALSE(site.awaitStatus(0).has(key::database::outcome));
    }
    // Of the saves only b.tar was carried out: x.tar was turned down twice, and c.tar had no
    // parts.
    EXPECT_THAT(site.packageFiles(), ElementsAre("b.tar", "bad.tar"));
    // A number that was not ordered gets an explanation rather than an empty text, which would
    // read as success.
    EXPECT_THAT(site.awaitStatus(99).get(key::database::outcome), HasSubstr("no record of this job"));
}

TEST(Maintenance, RebuildCompacts) {
    Installation site;
    site.addUser("ann");
    // Removing the bulk leaves about a megabyte of unused pages in the file.
    site.remove(handler::templates, site.addBulk());
    auto const before = site.awaitStatus();
    EXPECT_LT(before.get(key::database::percentInUse), 50U);

    EXPECT_EQ(site.run(command::rebuild), "");
    auto const after = site.awaitStatus();
    EXPECT_EQ(after.get(key::database::percentInUse), 100U);
    // The million characters come to about 976 KiB, so a file that has really shrunk is smaller by
    // more than 900.
    EXPECT_LT(after.get(key::database::sizeKiB), before.get(key::database::sizeKiB) - 900);
    // Both databases must still take new records after the rebuild.
    site.addUser("bob");
    site.addLogEntry();
    EXPECT_THAT(site.userNames(), ElementsAre("ann", "bob"));
}

TEST(Maintenance, TheTimesOutliveALoadAndARestart) {
    Installation site;
    // A second passes before each job, so the save, the rebuild and the load are told apart as
    // kStartTime + 1, 2 and 3. The load brings back records saved before the rebuild, yet the time
    // of the rebuild must survive it.
    for (auto const command : {command::saveAll, command::rebuild, command::loadAll}) {
        site.advance(1);
        EXPECT_EQ(site.run(command, "a.tar"), "");
    }
    site.stop();
    site.start();
    auto const status = site.awaitStatus();
    EXPECT_EQ(status.get(key::database::lastBackup), Installation::kStartTime + 1);
    EXPECT_EQ(status.get(key::database::lastRebuild), Installation::kStartTime + 2);
    EXPECT_EQ(status.get(key::database::lastRestore), Installation::kStartTime + 3);
    EXPECT_FALSE(site.awaitStatus(0).has(key::database::outcome));
}

TEST(Maintenance, AFullDiskFailsTheJobAndLeavesNothingBehind) {
    Installation site;
    // Makes the archive large enough for half its size to fall within the copying of the database.
    site.addBulk();
    ASSERT_EQ(site.run(command::saveAll, "a.tar"), "");
    // Added after the save, so a failed load that had replaced the records would lose ann.
    site.addUser("ann");

    // The first limit stops the snapshot, the second only the end of the archive.
    auto const size = fs::file_size(site.package("a.tar"));
    for (auto const& [command, name, limit] : {std::tuple{command::saveAll, "b.tar", size / 2},
                                               {command::saveAll, "b.tar", size - 1},
                                               {command::loadAll, "a.tar", size / 2},
                                               {command::rebuild, "", size / 2}}) {
        // The limit holds for one turn of the loop; after the last, the disk has room again.
        FullDisk const full(limit);
        EXPECT_NE(site.run(command, name), "") << command;
        // No partial b.tar may stay behind, and the archive that was there before must survive.
        EXPECT_THAT(site.packageFiles(), ElementsAre("a.tar"));
    }
    // With room again the same service goes on working, without a restart.
    site.addUser("bob");
    EXPECT_EQ(site.run(command::saveAll, "b.tar"), "");
    EXPECT_THAT(site.userNames(), ElementsAre("ann", "bob"));
}

/// Starts a job in a process, and kills that after it has made, finished, moved or removed `steps` files. False when
/// the job takes fewer.
bool crashDuring(Installation& site, std::uint32_t command, std::string const& archive, int steps) {
    // The service moves to a process of its own, which can be killed without ending the test.
    site.startProcess();
    FileDescriptor const changes(inotify_init1(IN_CLOEXEC));
    auto const watch = [&](std::string const& directory) {
        inotify_add_watch(changes.get(), directory.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE);
    };
    // These two are watched before the order, so that none of the job's first changes there is
    // missed.
    watch(site.dataDir());
    watch(site.packageDir());
    EXPECT_EQ(oz::getError(site.ask(command, archive)), "");
    // Watched after the reply, because a directory must exist to be watched.
    watch(site.dataDir() + "/maintenance.work");

    bool isOver = false;
    while (steps > 0 && !isOver) {
        // The bytes are read as inotify_event records, so the buffer needs their alignment.
        alignas(inotify_event) char events[4096];
        pollfd waiting{changes.get(), POLLIN};
        // After 30 seconds without an event the size is 0, which ends the loop as if the job were
        // over.
        ssize_t const size = poll(&waiting, 1, 30'000) == 1 ? read(changes.get(), events, sizeof events) : 0;
        isOver = size <= 0;
        // One read can return several events, and each counts as a step. With steps = 0 neither
        // loop runs, and the crash follows right after the order.
        for (ssize_t at = 0; at < size && steps > 0; --steps) {
            auto const* const event = reinterpret_cast<inotify_event const*>(events + at);
            // A change to this file is taken as the end of the job. It counts even when it is the
            // last step allowed, so the function then returns false.
            isOver |= event->len != 0 && std::string_view(event->name) == "maintenance.times";
            // Records vary in length: the fixed part is followed by `len` bytes of name.
            at += sizeof *event + event->len;
        }
    }
    site.crashAndRestart();
    return !isOver;
}

TEST(Maintenance, ACrashDuringASaveLeavesAWholeArchiveOrNone) {
    Installation site;
    site.addUser("ann");
    site.addBulk();
    int interrupted = 0;
    // Each turn lets the job get one file event further before the crash, until a turn in which it
    // finishes.
    for (int steps = 0; crashDuring(site, command::saveAll, "a.tar", steps); ++steps) {
        EXPECT_THAT(site.userNames(), ElementsAre("ann"));
        if (site.packageFiles().empty()) {
            // The number of the job is kept on the test's side, so the question can be repeated
            // after the restart. The service must remember that the job was begun and report it as
            // stopped.
            EXPECT_THAT(site.awaitStatus().get(key::database::outcome), HasSubstr("stopped before"));
            ++interrupted;
            continue;
        }
        EXPECT_THAT(site.packageFiles(), ElementsAre("a.tar"));
        // If the archive is there, it must be complete, which loading it proves.
        EXPECT_EQ(site.run(command::loadAll, "a.tar"), "");
        // A save refuses a name that is taken, so the next turn needs it free.
        fs::remove(site.package("a.tar"));
    }
    // Guards against a loop in which no crash came early enough to test anything.
    EXPECT_GT(interrupted, 0);
}

TEST(Maintenance, ACrashDuringALoadLeavesTheOldRecordsOrTheSavedOnes) {
    Installation site;
    site.addUser("ann");
    site.addBulk();
    ASSERT_EQ(site.run(command::saveAll, "a.tar"), "");
    site.addUser("bob");
    int interrupted = 0;
    for (int steps = 0; crashDuring(site, command::loadAll, "a.tar", steps); ++steps) {
        // One user means that the saved records had taken over before the crash. Adding bob again
        // gives the next turn the same start.
        if (site.userNames().size() == 1) {
            site.addUser("bob");
        } else {
            // Two users mean that the old records are still in use, so the job must be reported as
            // stopped.
            EXPECT_THAT(site.awaitStatus().get(key::database::outcome), HasSubstr("stopped before"));
            ++interrupted;
        }
        EXPECT_THAT(site.userNames(), ElementsAre("ann", "bob"));
    }
    // The turn that ended the loop ran to its end, so the saved records are in place and bob is
    // gone.
    EXPECT_THAT(site.userNames(), ElementsAre("ann"));
    EXPECT_GT(interrupted, 0);
}

}  // namespace
}  // namespace varnel::test
