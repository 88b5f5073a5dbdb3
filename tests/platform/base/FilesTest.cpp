#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "tests/support/TempDir.h"

namespace varnel {
namespace {

using namespace std::string_view_literals;

TEST(Files, ReachOnlyWhatLiesBelowTheRoots) {
    test::TempDir const dir;
    dir.write("assets/lib/tmpl/page.html", "page");
    dir.write("pckg/b.lng", "");
    dir.write("pckg/a.lng", "");
    dir.write("pckg/.hidden.lng", "");
    dir.write("pckg/folder.lng/inner", "");
    dir.write("main.db", "secret");
    setFileRoots(dir / "assets", dir / "pckg");

    EXPECT_EQ(getFileContents("/orza/lib/varnel/tmpl/page.html"), "page");
    EXPECT_EQ(getDirList("/var/pckg", R"(\.lng$)"), (std::vector<std::string>{"a.lng", "b.lng"}));
    for (auto const path :
         {"/var/pckg/../main.db"sv, "/var/pckg/.."sv, "/var/pckgs/a"sv, "/etc/passwd"sv, "/var/pckg/a.lng\0x"sv})
        EXPECT_FALSE(mapPath(path)) << path;

    EXPECT_FALSE(deleteFile("/var/pckg/"));
    EXPECT_TRUE(deleteFile("/var/pckg/a.lng"));
    EXPECT_FALSE(fileExists("/var/pckg/a.lng"));
}

}  // namespace
}  // namespace varnel
