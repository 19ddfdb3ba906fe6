/*
 * Checks that PosixFileSystem creates and copies only when the target is new. Paths come with
 * backslashes and in any letter case, and they are matched to names on disk regardless of case. An
 * existing file under any case blocks the call and is left intact, and a missing folder or source
 * makes it fail.
 */
#include "platform/posix/posix_file_system.h"
#include "support/test_platform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vel {
namespace {

struct ExclusiveFileTest : ::testing::Test {
    test::TempDir dir;
    PosixFileSystem files{dir.path(), dir.path()};
    std::vector<std::string> Entries(const std::string& rel) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir / rel))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ExclusiveFileTest, CreatingNeverTruncatesAFileThatIsThere) {
    dir.WriteFile("baseq2/Fast.cfg", "bind f +forward\r\n");
    EXPECT_FALSE(files.CreateNew("baseq2\\fast.cfg"));
    // The same name in a different case still counts as existing.
    EXPECT_FALSE(files.CreateNew("BASEQ2\\FAST.CFG"));
    EXPECT_EQ(dir.ReadFile("baseq2/Fast.cfg"), "bind f +forward\r\n");
    EXPECT_TRUE(files.CreateNew("BaseQ2\\New.cfg"));
    EXPECT_EQ(dir.ReadFile("baseq2/New.cfg"), "");
    EXPECT_FALSE(files.CreateNew("missing\\new.cfg"));
}

TEST_F(ExclusiveFileTest, CopyingNeverReplacesATargetAndLeavesNoTemporaryFile) {
    dir.WriteFile("baseq2/autoexec.cfg", "bind mouse1 +attack\r\n");
    ::chmod((dir / "baseq2/autoexec.cfg").c_str(), 0640);
    dir.MakeDir("ctf");
    ASSERT_TRUE(files.CopyNew("baseq2\\autoexec.cfg", "CTF\\autoexec.cfg"));
    EXPECT_EQ(dir.ReadFile("ctf/autoexec.cfg"), "bind mouse1 +attack\r\n");
    struct stat st {};
    ::stat((dir / "ctf/autoexec.cfg").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    dir.WriteFile("rogue/Autoexec.cfg", "the mod's own\r\n");
    // rogue/Autoexec.cfg differs only in case, so the copy is refused and the folder still holds
    // that one file alone.
    EXPECT_FALSE(files.CopyNew("baseq2\\autoexec.cfg", "rogue\\autoexec.cfg"));
    EXPECT_EQ(dir.ReadFile("rogue/Autoexec.cfg"), "the mod's own\r\n");
    EXPECT_EQ(Entries("rogue"), (std::vector<std::string>{"Autoexec.cfg"}));
    EXPECT_FALSE(files.CopyNew("baseq2\\missing.cfg", "ctf\\x.cfg"));
    EXPECT_FALSE(files.CopyNew("baseq2\\autoexec.cfg", "gone\\autoexec.cfg"));
    EXPECT_EQ(Entries("ctf"), (std::vector<std::string>{"autoexec.cfg"}));
}

} // namespace
} // namespace vel
