#include <fcntl.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "platform/dbservice/backup/Archive.h"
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
    std::string const large(200'001, 'x');
    std::string const longName = "fran\u00e7ais" + std::string(120, '_') + ".lng";
    ASSERT_EQ(db::writeArchive(source / "a.tar", {{"mainsql.vnb", source.write("1", large)},
                                                  {"logsql.vnb", source.write("2", "log")},
                                                  {"notes.txt", source.write("3", "not ours")},
                                                  {longName, source.write("4", "")}}),
              "");

    auto const contents = read(source / "a.tar", backup::mainDatabase | backup::languages, target);
    EXPECT_EQ(contents.error, "");
    EXPECT_THAT(contents.members, ElementsAre("mainsql.vnb", "logsql.vnb", longName));
    EXPECT_EQ(readLocalFile(target / "mainsql.vnb"), large);
    EXPECT_EQ(readLocalFile(target / longName), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.path()), {}), 2);
}

TEST(Archive, RefusesWhatIsNotPlainAndComplete) {
    std::string const good = tarMember("mainsql.vnb", std::string(200'000, 'x'));
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += tarMember(fmt::format("l{}.lng", i), "");

    struct Case {
        char const* what;
        std::string bytes;
        char const* error;
    };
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
        for (std::uint32_t const parts : {0U, ~0U}) {
            TempDir const source, target;
            EXPECT_THAT(read(source.write("a.tar", bytes), parts, target).error, HasSubstr(error)) << what;
        }
    }
}

}  // namespace
}  // namespace varnel::test
