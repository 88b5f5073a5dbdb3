/*
 * Tests the file functions, which take virtual paths and map them into the two directories given
 * to `setFileRoots`. Each test sets the roots anew, because its temporary directory is its own.
 * The first checks which paths are reached or refused, the second that deleting large files
 * removes the name at once and frees the space later.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Files.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempDir.h"

namespace varnel {
namespace {

using namespace std::string_view_literals;

TEST(Files, ReachOnlyWhatLiesBelowTheRoots) {
    test::TempDir const dir;
    dir.write("assets/lib/tmpl/page.html", "page");
    dir.write("pckg/b.lng", "");
    dir.write("pckg/a.lng", "");
    // This name and the folder below match the pattern too, yet the list must hold neither.
    dir.write("pckg/.hidden.lng", "");
    dir.write("pckg/folder.lng/inner", "");
    dir.write("main.db", "secret");
    setFileRoots(dir / "assets", dir / "pckg");

    EXPECT_EQ(getFileContents("/orza/lib/varnel/tmpl/page.html"), "page");
    EXPECT_EQ(getDirList("/var/pckg", R"(\.lng$)"), (std::vector<std::string>{"a.lng", "b.lng"}));
    // The paths climb out, merely share the letters of a root, or lie elsewhere. The last needs
    // its `sv`: as a C string it would end at the zero byte and name a.lng, which exists.
    for (auto const path :
         {"/var/pckg/../main.db"sv, "/var/pckg/.."sv, "/var/pckgs/a"sv, "/etc/passwd"sv, "/var/pckg/a.lng\0x"sv})
        EXPECT_FALSE(mapPath(path)) << path;

    EXPECT_FALSE(deleteFile("/var/pckg/"));
    EXPECT_TRUE(deleteFile("/var/pckg/a.lng"));
    EXPECT_FALSE(fileExists("/var/pckg/a.lng"));
}

TEST(Files, ALargeFileLeavesAtOnceAndGivesItsRoomBackAfter) {
    test::TempDir const dir;
    setFileRoots(dir / "assets", dir / "pckg");
    constexpr off_t kSize = off_t{200} << 20;
    std::string const removed = dir.write("pckg/a.tar", ""), kept = dir.write("pckg/b.tar", "");
    // Growing a file this way writes no data, so 200 MiB cost hardly any time or disk space.
    ASSERT_EQ(truncate(removed.c_str(), kSize), 0);
    ASSERT_EQ(truncate(kept.c_str(), kSize), 0);
    // Descriptors still see a file once its name has gone; one with another name stays whole.
    FileDescriptor const file(open(removed.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(link(kept.c_str(), (dir / "pckg/c").c_str()), 0);
    FileDescriptor const linked(open(kept.c_str(), O_RDONLY | O_CLOEXEC));

    EXPECT_TRUE(deleteFile("/var/pckg/a.tar"));
    EXPECT_TRUE(deleteFile("/var/pckg/b.tar"));
    EXPECT_FALSE(fileExists("/var/pckg/a.tar"));
    EXPECT_FALSE(fileExists("/var/pckg/b.tar"));
    struct stat status {};
    // The name is gone already, but the content is cut in the background, hence the wait.
    EXPECT_TRUE(test::eventually([&] { return fstat(file.get(), &status) == 0 && status.st_size == 0; }));
    ASSERT_EQ(fstat(linked.get(), &status), 0);
    // The name "c" still leads to this content, so it must not be cut.
    EXPECT_EQ(status.st_size, kSize);
}

}  // namespace
}  // namespace varnel
