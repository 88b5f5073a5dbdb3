// Uploaded archives, from the tar file to a service that runs on what it has loaded.
//
// An input that begins with "edit" makes a sound archive with odd values in it: each further line is "table column row
// value". Any other is the tar file itself, whose checksums and end mark are supplied here.

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "platform/base/Strings.h"
#include "platform/dbservice/backup/Archive.h"
#include "platform/dbservice/backup/Backups.h"
#include "platform/dbservice/storage/Database.h"
#include "tests/fuzz/Site.h"
#include "tests/fuzz/Target.h"
#include "tests/platform/dbservice/backup/TarBytes.h"
#include "tests/support/Eventually.h"

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

constexpr char const* kArchive = "upload.tar";

std::string withChecksums(std::string tar) {
    constexpr std::size_t kSumAt = 148, kSumSize = 8, kMagicAt = 257;
    // Rounds up to whole blocks, so that each header below can be read in full: with tar's
    // 512-byte blocks, 700 bytes become 1024.
    tar.resize((tar.size() + kTarBlock - 1) / kTarBlock * kTarBlock);
    for (std::size_t at = 0; at < tar.size(); at += kTarBlock) {
        // Blocks without the mark, such as the contents of a file, stay as the input has them.
        if (!std::string_view(tar).substr(at + kMagicAt).starts_with("ustar"))
            continue;
        // A tar checksum counts its own field as spaces, so these must be in place before the sum
        // is taken. The bytes are added as unsigned, which gives at most 512 * 255 = 130560, or
        // 377000 in octal, so seven digits and a space always fill the field exactly.
        tar.replace(at + kSumAt, kSumSize, kSumSize, ' ');
        auto const* const header = reinterpret_cast<unsigned char const*>(&tar[at]);
        tar.replace(at + kSumAt, kSumSize, fmt::format("{:07o} ", std::accumulate(header, header + kTarBlock, 0)));
    }
    return tar + kTarEnd;
}

void unpack(std::string_view tar) {
    TempDir const data;
    data.write(fmt::format("{}/{}", db::kPackageDirName, kArchive), withChecksums(std::string(tar)));
    db::Backups const backups(data.path());
    for (std::uint32_t const parts : {backup::languages, backup::mainDatabase, backup::logDatabase}) {
        ASSERT_TRUE(backups.beginWork().ok());
        // A refused archive is a fair outcome here; what matters is what is left on the disk,
        // which is checked below.
        if (auto const members = backups.unpack(kArchive, parts, [] { return false; }); members.ok())
            static_cast<void>(backups.installLanguages(*members, parts));
    }
    // Has to come before the scan, which accepts nothing but the archive and language files.
    backups.endWork();
    // Starts above the package directory, so a file unpacked beside it is seen too, under a name
    // such as "../x".
    for (auto const& entry : fs::recursive_directory_iterator(data.path())) {
        std::string const name = entry.path().lexically_relative(data / db::kPackageDirName);
        EXPECT_TRUE(name == "." || name == kArchive || db::partOf(name) == backup::languages) << name;
        EXPECT_FALSE(entry.is_symlink()) << name;
    }
}

/// The name among the query's results, or else any of them.
std::string chooseName(db::Rows rows, std::string_view wanted) {
    std::vector<std::string> names;
    for (std::string name; rows.next(name);)
        names.push_back(name);
    // Needs at least one name, as there is nothing to pick from an empty list.
    return std::ranges::count(names, wanted) > 0 ? std::string(wanted) : names[pick(wanted, names.size())];
}

void edit(std::string const& path, std::string_view lines) {
    db::Database database;
    ASSERT_TRUE(database.open(path, db::Database::Mode::ReadWrite).ok());
    for (std::string_view const line : split(lines, '\n')) {
        auto const words = split(line, ' ');
        // Also passes over the opening line when it is just "edit", and any value with a space in
        // it, which would make a fifth word.
        if (words.size() != 4)
            continue;
        auto const table = chooseName(database.query("SELECT name FROM sqlite_schema WHERE type = 'table'"), words[0]);
        auto const column = chooseName(database.query("SELECT name FROM pragma_table_info(?)", table), words[1]);
        // SQL can't bind the names of tables and columns, so they are put into the text, but only
        // as chooseName found them in the schema. The value is bound before the row because SET
        // comes first: "t c 3 x" writes x to column c of row 3.
        database.run(fmt::format(R"(UPDATE "{}" SET "{}" = ? WHERE rowid = ?)", table, column), words[3], words[2]);
        static_cast<void>(database.takeFailure());
    }
}

void loadEdited(std::string_view lines) {
    constexpr std::uint32_t kTwoDays = 48 * 3600;
    Site& site = Site::fresh();
    site.spoil();
    TempDir const work;
    std::string const copy = work / backup::kMainMember;
    // Edits a copy, so the pristine database stays as it is.
    fs::copy_file(site.pristineDatabase(), copy);
    edit(copy, lines);
    ASSERT_EQ(db::writeArchive(site.packageDir() + '/' + kArchive, {{std::string(backup::kMainMember), copy}}), "");

    auto const ask = [&](std::uint32_t command) {
        return site.send(Site::administrator(), handler::database, command,
                         fields(key::database::archive, kArchive, key::database::parts, backup::mainDatabase));
    };
    ask(command::loadAll);
    // Loading goes on after the request is answered, so the status is asked for until it is no
    // longer busy; only then can the new data be read.
    ASSERT_TRUE(eventually([&] { return ask(command::status).get(key::errorCode) != error::busy; }));
    site.readEverything();
    site.advance(kTwoDays);
    // Reads it all a second time, now that two days have passed for the service with the loaded
    // values in place.
    site.readEverything();
}

}  // namespace

void fuzz(std::string_view input) {
    if (input.starts_with("edit"))
        loadEdited(input);
    else
        unpack(input);
}

}  // namespace varnel::test
