/*
 * Checks QtShell::Start, which splits a command line, finds its first word as a program in the
 * given folder regardless of case, and runs it there with the remaining words and their quotes.
 * WriteFakeGame makes a program that records its working folder and arguments, which WaitForRecord
 * then reads back.
 */
#include "platform/posix/posix_file_system.h"
#include "platform/qt_shell.h"
#include "support/fake_game.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(QtShell, StartsTheGameFromItsFolderWithTheQuotesKept) {
    test::TempDir dir;
    dir.MakeDir("Quake2/baseq2");
    test::WriteFakeGame(dir / "Quake2/quake2.exe");
    PosixFileSystem files(dir / "Quake2", dir.path());
    QtShell shell(files, dir.path(), "");
    // The command's spelling differs in case from the file name, so the lookup must ignore case.
    ASSERT_TRUE(shell.Start("Quake2.exe +set game \"my mod\" +exec VelServer.cfg", dir / "Quake2"));
    auto record = test::WaitForRecord(dir / "Quake2/quake2.exe");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->workingDir, dir / "Quake2");
    EXPECT_EQ(record->args,
              (std::vector<std::string>{"+set", "game", "\"my mod\"", "+exec", "VelServer.cfg"}));
}

TEST(QtShell, AMissingOrNonExecutableGameIsAFailure) {
    test::TempDir dir;
    dir.WriteFile("Quake2/Quake2.exe", "not a program");
    PosixFileSystem files(dir / "Quake2", dir.path());
    QtShell shell(files, dir.path(), "");
    // The file exists but is not executable, so it cannot be started.
    EXPECT_FALSE(shell.Start("Quake2.exe +set map \"q2dm1\"", dir / "Quake2"));
    EXPECT_FALSE(shell.Start("Missing.exe", dir / "Quake2"));
    EXPECT_FALSE(shell.Start("", dir / "Quake2"));
    EXPECT_EQ(shell.Open("nothing-here.txt", dir / "Quake2"), 2);
}

} // namespace
} // namespace vel
