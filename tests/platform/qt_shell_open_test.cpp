/*
 * Checks QtShell::Open, which resolves a target through PosixFileSystem and hands an existing
 * path, or otherwise a web address, to a desktop opener. The opener is found on the search path
 * given to the constructor. Open returns kShellNoProgram when nothing opens an existing file, 2
 * for a missing one, 5 for an unreadable folder and 33 when the opener accepted the target.
 * FakeOpener places a shell script named xdg-open in a temporary bin folder. The script records
 * its argument and exits with the code stored in an answer file, or 0 without one.
 */
#include "platform/posix/posix_file_system.h"
#include "platform/qt_shell.h"
#include "support/test_platform.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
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
    // With an empty search path no opener exists. The file is found from the game root with
    // backslashes, or from the given working folder.
    EXPECT_EQ(shell.Open("baseq2\\USER.CFG", dir / "program"), kShellNoProgram);
    EXPECT_EQ(shell.Open("user.cfg", dir / "Quake2/baseq2"), kShellNoProgram);
    EXPECT_EQ(shell.Open("baseq2\\missing.cfg", dir / "program"), 2);
    // Open leaves the file's content unchanged.
    EXPECT_EQ(dir.ReadFile("Quake2/baseq2/user.cfg"), "bind w +forward\r\n");
}

TEST(QtShellOpen, AFolderThePlayerMayNotReadIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    test::TempDir dir;
    dir.MakeDir("Quake2/baseq2");
    dir.MakeDir("Quake2/locked");
    // Mode 0 keeps even the owner from reading the folder; it is restored afterwards so TempDir
    // can remove it.
    ASSERT_EQ(chmod((dir / "Quake2/locked").c_str(), 0), 0);
    PosixFileSystem files(dir / "Quake2", dir.path());
    QtShell shell(files, dir.path(), "");
    EXPECT_EQ(shell.Open("locked", dir / "Quake2"), 5);
    chmod((dir / "Quake2/locked").c_str(), 0700);
}

// A desktop opener that keeps the name it was given and answers as told.
struct FakeOpener {
    test::TempDir dir;
    std::string bin = dir / "bin";
    FakeOpener() {
        dir.WriteFile("bin/xdg-open",
                      "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n"
                      "exit $(cat \"$(dirname \"$0\")/answer\" 2>/dev/null || echo 0)\n");
        chmod((bin + "/xdg-open").c_str(), 0755);
    }
    std::optional<std::string> Opened() {
        auto got = dir.ReadFile("bin/opened");
        // Removing the record makes each check see only what the next Open passed.
        std::remove((bin + "/opened").c_str());
        return got;
    }
};

TEST(QtShellOpen, AnExistingPathIsOpenedAsAFileAndOnlyAnythingElseAsAWebAddress) {
    FakeOpener opener;
    test::TempDir dir;
    for (const char* folder : {"Quake2/www.example.org", "Quake2/mailto:x", "Quake2/http:"})
        dir.MakeDir(folder);
    dir.WriteFile("Quake2/http:/x.cfg", "");
    dir.WriteFile("Quake2/baseq2/caf\xE9.cfg", "");
    PosixFileSystem files(dir / "Quake2", dir.path());
    // The first entry has no leading slash and is skipped as relative; the absolute bin entry
    // after it finds the fake opener.
    QtShell shell(files, dir.path(), "relative:" + opener.bin);
    struct Case {
        std::string target;
        std::string opened;
    } cases[] = {
        {"www.example.org", dir / "Quake2/www.example.org"},
        {"mailto:x", dir / "Quake2/mailto:x"},
        {"http:\\x.cfg", dir / "Quake2/http:/x.cfg"},
        {"baseq2\\caf\xE9.cfg", dir / "Quake2/baseq2/caf\xE9.cfg"}, // its bytes as they are
        {"https://example.org/a b", "https://example.org/a%20b"},
        {"www.example.com", "http://www.example.com"},
        {"mailto:me@example.org", "mailto:me@example.org"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell.Open(c.target, dir / "program"), 33) << c.target;
        EXPECT_EQ(opener.Opened(), c.opened) << c.target;
    }
    EXPECT_EQ(shell.Open("baseq2\\gone.cfg", dir / "program"), 2);
    // A missing file never reaches the opener.
    EXPECT_EQ(opener.Opened(), std::nullopt);
}

TEST(QtShellOpen, AnOpenerThatFailsOrIsOnlyInARelativePathFolderIsNoProgram) {
    FakeOpener opener;
    test::TempDir dir;
    dir.WriteFile("Quake2/baseq2/user.cfg", "");
    PosixFileSystem files(dir / "Quake2", dir.path());
    opener.dir.WriteFile("bin/answer", "3");
    QtShell failing(files, dir.path(), opener.bin);
    // The opener did receive the full path, but its exit code 3 is reported as kShellNoProgram.
    EXPECT_EQ(failing.Open("baseq2\\user.cfg", dir / "program"), kShellNoProgram);
    EXPECT_EQ(opener.Opened(), dir / "Quake2/baseq2/user.cfg");
    // An empty or relative PATH entry is the current folder, where anyone may plant a program.
    opener.dir.WriteFile("bin/answer", "0");
    auto before = std::filesystem::current_path();
    std::filesystem::current_path(opener.bin);
    // An empty, colon-only, dot or relative entry all name the current folder, here bin. The
    // opener there is never run.
    for (const char* path : {"", ":", ".", "./", "../bin"}) {
        QtShell planted(files, dir.path(), path);
        EXPECT_EQ(planted.Open("baseq2\\user.cfg", dir / "program"), kShellNoProgram) << path;
    }
    // Restores the working folder so that later tests start where they expect.
    std::filesystem::current_path(before);
    EXPECT_EQ(opener.Opened(), std::nullopt);
}

} // namespace
} // namespace vel
