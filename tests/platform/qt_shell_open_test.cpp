#include "platform/posix/posix_file_system.h"
#include "platform/qt_shell.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {
namespace {

TEST(QtShellOpen, AFolderThePlayerMayNotReadIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    test::TempDir dir;
    dir.MakeDir("Quake2/baseq2");
    dir.MakeDir("Quake2/locked");
    ASSERT_EQ(chmod((dir / "Quake2/locked").c_str(), 0), 0);
    PosixFileSystem files(dir / "Quake2", dir.path());
    QtShell shell(files);
    EXPECT_EQ(shell.Open("locked", dir / "Quake2"), 5);
    chmod((dir / "Quake2/locked").c_str(), 0700);
}

} // namespace
} // namespace vel
