/*
 * Tests the tar archives that hold a backup, both writing and reading. Files go in through
 * writeArchive or an ArchiveWriter, which can also take a database copied straight into the
 * archive, and readArchive checks all members and unpacks the chosen parts into a directory.
 * Archives that the writer would not make are put together from bytes, to see that the reader
 * refuses them. An empty error text means success throughout.
 */
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "platform/dbservice/backup/Archive.h"
#include "platform/dbservice/backup/DatabaseFiles.h"
#include "platform/dbservice/storage/Database.h"
#include "platform/message/Protocol.h"
#include "tests/platform/dbservice/backup/TarBytes.h"
#include "tests/support/TempDir.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

db::ArchiveContents read(std::string const& path, std::uint32_t parts, TempDir const& target) {
    FileDescriptor const file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return db::readArchive(file.get(), parts, target.path());
}

TEST(Archive, UnpacksOnlyTheChosenParts) {
    TempDir const source, target;
    // Not a multiple of tar's block of 512 bytes, so the member needs padding that must not come
    // back as contents.
    std::string const large(200'001, 'x');
    // Longer than the 100 bytes that a plain tar header has for a name, and not pure ASCII.
    std::string const longName = "fran\u00e7ais" + std::string(120, '_') + ".lng";
    ASSERT_EQ(db::writeArchive(source / "a.tar", {{"mainsql.vnb", source.write("1", large)},
                                                  {"logsql.vnb", source.write("2", "log")},
                                                  {"notes.txt", source.write("3", "not ours")},
                                                  {longName, source.write("4", "")}}),
              "");

    auto const contents = read(source / "a.tar", backup::mainDatabase | backup::languages, target);
    EXPECT_EQ(contents.error, "");
    // The log database is listed though it was not chosen, while the file that belongs to no part
    // is left out.
    EXPECT_THAT(contents.members, ElementsAre("mainsql.vnb", "logsql.vnb", longName));
    EXPECT_EQ(readLocalFile(target / "mainsql.vnb"), large);
    EXPECT_EQ(readLocalFile(target / longName), "");
    // Two files were unpacked, the chosen ones, and nothing else lies beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.path()), {}), 2);
}

TEST(Archive, TakesADatabaseCopiedIntoItBetweenFiles) {
    TempDir const source, target;
    std::string const sourcePath = source / "source.db";
    {
        db::Database database;
        ASSERT_TRUE(database.open(sourcePath, db::Database::Mode::Create).ok());
        // 5000 blobs of 700 bytes make about 3.5 MB, so the copy spans many pages. Their random
        // contents do not repeat, and their length is checked again after the round trip.
        database.script(
            "PRAGMA journal_mode = WAL; CREATE TABLE t (n INTEGER, b BLOB);"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 5000) "
            "INSERT INTO t SELECT n, randomblob(700) FROM c");
        ASSERT_TRUE(database.takeFailure().ok());
    }
    // Odd sizes before and after, so that the database begins and ends off the file system's blocks.
    std::string const before(1'001, 'b'), after(3, 'a');
    {
        db::ArchiveWriter archive(source / "a.tar");
        ASSERT_EQ(archive.add({"de.lng", source.write("de", before)}), "");
        // The order matters: beginDatabase opens the place in the archive, snapshot writes the
        // database under the name that it hands out, and endDatabase completes the member before
        // another one is added.
        auto const files = archive.beginDatabase(source / "copy");
        ASSERT_TRUE(files);
        ASSERT_TRUE(db::snapshot(sourcePath, source / "copy", files->name(), [] { return false; }).ok());
        ASSERT_EQ(archive.endDatabase("mainsql.vnb"), "");
        ASSERT_EQ(archive.add({"fr.lng", source.write("fr", after)}), "");
        ASSERT_EQ(archive.finish(), "");
    }
    // Nothing may remain at the path that was lent to the copying.
    EXPECT_FALSE(std::filesystem::exists(source / "copy"));

    // All bits are set, so every part is unpacked.
    auto const contents = read(source / "a.tar", ~0U, target);
    ASSERT_EQ(contents.error, "");
    EXPECT_THAT(contents.members, ElementsAre("de.lng", "mainsql.vnb", "fr.lng"));
    EXPECT_EQ(readLocalFile(target / "de.lng"), before);
    EXPECT_EQ(readLocalFile(target / "fr.lng"), after);
    db::Database copy;
    ASSERT_TRUE(copy.open(target / "mainsql.vnb", db::Database::Mode::ReadOnly).ok());
    std::string verdict;
    // SQLite answers with the single row "ok" when it finds the database intact.
    copy.query("PRAGMA integrity_check").next(verdict);
    EXPECT_EQ(verdict, "ok");
    EXPECT_EQ(copy.number("SELECT count(*) FROM t WHERE length(b) = 700"), 5000);
}

TEST(Archive, HoldsADatabaseLargerThanAPlainHeaderCanSay) {
    TempDir const source, target;
    // A plain tar header writes the size in 11 octal digits, which end just below 8 GiB, so 9 GiB
    // needs an extended form.
    constexpr std::int64_t kSize = (std::int64_t{9} << 30) + 4096;
    {
        db::ArchiveWriter archive(source / "a.tar");
        auto const files = archive.beginDatabase(source / "copy");
        ASSERT_TRUE(files);
        // Holes stand in for the pages.
        FileDescriptor const file(open((source / "a.tar").c_str(), O_WRONLY | O_CLOEXEC));
        // One header block of 512 bytes comes before the data. Extending the file makes it sparse,
        // so the test needs no 9 GiB of disk. endDatabase is given just a name, yet the entry must
        // show the full size.
        ASSERT_EQ(ftruncate(file.get(), 512 + kSize), 0);
        ASSERT_EQ(archive.endDatabase("mainsql.vnb"), "");
        ASSERT_EQ(archive.finish(), "");
    }
    FileDescriptor const file(open((source / "a.tar").c_str(), O_RDONLY | O_CLOEXEC));
    // Frees the reader also when an assertion leaves the test early.
    std::unique_ptr<archive, decltype(&archive_read_free)> const reader(archive_read_new(), archive_read_free);
    archive_read_support_format_tar(reader.get());
    // libarchive reads the file here as a second opinion, so that a mistake shared by the
    // project's own writer and reader would show.
    ASSERT_EQ(archive_read_open_fd(reader.get(), file.get(), 65536), ARCHIVE_OK);
    archive_entry* entry = nullptr;
    ASSERT_EQ(archive_read_next_header(reader.get(), &entry), ARCHIVE_OK);
    EXPECT_STREQ(archive_entry_pathname(entry), "mainsql.vnb");
    EXPECT_EQ(archive_entry_size(entry), kSize);
    // Reaching the end at once shows that the size leads exactly to the end mark.
    EXPECT_EQ(archive_read_next_header(reader.get(), &entry), ARCHIVE_EOF);
    // With no parts chosen the project's reader goes through the whole archive without unpacking 9
    // GiB.
    EXPECT_EQ(read(source / "a.tar", 0, target).error, "");
}

TEST(Archive, RefusesWhatIsNotPlainAndComplete) {
    std::string const good = tarMember("mainsql.vnb", std::string(200'000, 'x'));
    // The members are empty, so it is their number that is refused, not their size.
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += tarMember(fmt::format("l{}.lng", i), "");

    struct Case {
        char const* what;
        std::string bytes;
        char const* error;
    };
    // The archive cut between members breaks off at a clean border and lacks just the end mark.
    // For the wrong checksum the first letter of the name changes from m to M, which the sum in
    // the header no longer fits. Several bad members follow a good one, so a check of the first
    // member alone would miss them.
    Case const cases[] = {
        {"empty", "", "damaged"},
        {"not tar", std::string(4096, 'x'), "damaged"},
        {"cut in a member", good.substr(0, 100'000), "damaged"},
        {"cut in a header", good + tarMember("de.lng", "x").substr(0, 100), "damaged"},
        {"cut between members", good, "damaged"},
        {"wrong checksum", "M" + good.substr(1) + kTarEnd, "damaged"},
        {"parent directory", good + tarMember("../de.lng", "x") + kTarEnd, "bare file name"},
        {"absolute path", tarMember("/tmp/de.lng", "x") + kTarEnd, "bare file name"},
        {"symbolic link", tarMember("de.lng", "", kTarSymbolicLink, "/etc/passwd") + kTarEnd, "regular file"},
        {"hard link", good + tarMember("logsql.vnb", "", kTarHardLink, "mainsql.vnb") + kTarEnd, "regular file"},
        {"directory", tarMember("de.lng", "", kTarDirectory) + kTarEnd, "regular file"},
        {"a name twice", good + good + kTarEnd, "twice"},
        {"a huge language", tarMember("de.lng", std::string(5 << 20, 'x')) + kTarEnd, "too large"},
        {"endless members", many + kTarEnd, "too many"},
    };
    for (auto const& [what, bytes, error] : cases) {
        // What is wrong must be found even when no part is chosen, so the checks cannot depend on
        // unpacking.
        for (std::uint32_t const parts : {0U, ~0U}) {
            TempDir const source, target;
            EXPECT_THAT(read(source.write("a.tar", bytes), parts, target).error, HasSubstr(error)) << what;
        }
    }
}

}  // namespace
}  // namespace varnel::test
