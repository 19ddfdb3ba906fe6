#include "platform/posix/posix_file_system.h"
#include "platform/qt_shell.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {
namespace {

// No desktop is running in this test program, so nothing can open a file: the shell tells an
// existing file that no program opens apart from a file that is not there.
TEST(QtShellOpen, AnExistingFileNothingOpensIsToldApartFromAMissingOne) {
    test::TempDir dir;
    dir.WriteFile("Quake2/baseq2/user.cfg", "bind w +forward\r\n");
    PosixFileSystem files(dir / "Quake2", dir.path());
    QtShell shell(files, dir.path(), "");
    EXPECT_EQ(shell.Open("baseq2\\USER.CFG", dir / "program"), kShellNoProgram);
    EXPECT_EQ(shell.Open("user.cfg", dir / "Quake2/baseq2"), kShellNoProgram);
    EXPECT_EQ(shell.Open("baseq2\\missing.cfg", dir / "program"), 2);
    EXPECT_EQ(dir.ReadFile("Quake2/baseq2/user.cfg"), "bind w +forward\r\n");
}

TEST(QtShellOpen, AFolderThePlayerMayNotReadIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    test::TempDir dir;
    dir.MakeDir("Quake2/baseq2");
    dir.MakeDir("Quake2/locked");
    ASSERT_EQ(chmod((dir / "Quake2/locked").c_str(), 0), 0);
    PosixFileSystem files(dir / "Quake2", dir.path());
    QtShell shell(files, dir.path(), "");
    EXPECT_EQ(shell.Open("locked", dir / "Quake2"), 5);
    chmod((dir / "Quake2/locked").c_str(), 0700);
}

} // namespace
} // namespace vel
