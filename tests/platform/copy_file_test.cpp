/*
 * Tests the POSIX file layer's copies and reads when the file system misbehaves. The cases are a
 * target swapped for a link after the checks, a full disk, a copy killed part-way, permissions,
 * modification times, and FIFOs or devices where files are expected. Copies go through
 * CopyFileOver with its afterChecks hook, or through PosixFileSystem using game-style backslash
 * paths under a base folder. Code that could block or be killed runs in a forked child and is
 * judged by its exit status. Listing confirms that no temporary files are left behind.
 */
#include "platform/posix/exclusive_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/steam_libraries.h"
#include "support/full_disk.h"
#include "support/test_platform.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Names = std::vector<std::string>;

// Sorted so that comparisons do not depend on directory order.
Names Listing(const std::string& folder) {
    Names names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child that the alarm ends after a few seconds: a read that blocks on a
// FIFO fails the test instead of hanging it. The child's exit code is the body's result.
int InChild(const std::function<int()>& body) {
    pid_t child = ::fork();
    // _exit leaves the child without running exit handlers or test-framework teardown inherited
    // from the parent.
    if (child == 0) {
        ::alarm(5);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal reports 128 plus the signal number, so a body stopped by the alarm
    // shows as 128 + SIGALRM.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A shared, world-writable maps folder: another user swaps the target for a link to one of
// the player's files just after the copy's checks.
TEST(CopyFile, ALinkPlantedAfterTheChecksIsReplacedNeverWrittenThrough) {
    TempDir dir;
    dir.WriteFile("bashrc", "the player's own");
    dir.MakeDir("maps");
    dir.WriteFile("maps/arena.bsp", "old map");
    dir.WriteFile("arena.bsp", "new map");
    // Runs once with an old map at the target and once with none, so both the replace path and the
    // create path meet the swapped link.
    for (bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "over an old map" : "a new map");
        if (!existed) fs::remove(dir / "maps/arena.bsp");
        ReplaceOptions options;
        // Fires between the copy's checks and its write, putting a link to bashrc where the target
        // was.
        options.afterChecks = [&] {
            fs::remove(dir / "maps/arena.bsp");
            fs::create_symlink(dir / "bashrc", dir / "maps/arena.bsp");
        };
        // The copy reports false, yet the link itself is replaced by the new map, bashrc is
        // unchanged and no stray file is left in maps.
        EXPECT_FALSE(CopyFileOver(dir / "arena.bsp", dir / "maps/arena.bsp", options));
        EXPECT_EQ(dir.ReadFile("bashrc"), "the player's own");
        EXPECT_FALSE(fs::is_symlink(dir / "maps/arena.bsp"));
        EXPECT_EQ(dir.ReadFile("maps/arena.bsp"), "new map");
        EXPECT_EQ(Listing(dir / "maps"), Names{"arena.bsp"});
    }
}

TEST(CopyFile, OnAFullDiskTheTargetIsLeftAsItWasAndNothingIsLeftBehind) {
    TempDir dir;
    dir.MakeDir("q2");
    dir.MakeDir("q2/maps");
    dir.WriteFile("big.bsp", std::string(100000, 'b'));
    dir.WriteFile("q2/maps/old.bsp", "old");
    PosixFileSystem files(dir / "q2", dir.path());
    struct Case {
        const char* target;
        std::optional<std::string> after;
    };
    // The disk fills after 4096 bytes. A new target must stay absent, and an old one must keep its
    // contents.
    for (const Case& c : {Case{"maps\\big.bsp", std::nullopt}, Case{"maps\\old.bsp", "old"}}) {
        SCOPED_TRACE(c.target);
        {
            test::DiskFullAfter full(4096);
            EXPECT_FALSE(files.Copy("~\\big.bsp", c.target));
        }
        // The failure text is kept for the caller to read afterwards.
        EXPECT_EQ(files.LastWriteFailure(), "File too large");
        std::string name = std::string(c.target).substr(5);
        EXPECT_EQ(dir.ReadFile("q2/maps/" + name), c.after);
    }
    EXPECT_EQ(Listing(dir / "q2/maps"), Names{"old.bsp"});
    // Once the limit is gone, the same copy succeeds in full.
    EXPECT_TRUE(files.Copy("~\\big.bsp", "maps\\big.bsp"));
    EXPECT_EQ(dir.ReadFile("q2/maps/big.bsp"), std::string(100000, 'b'));
}

TEST(CopyFile, ACopyKilledPartWayLeavesNoPartialMapAndIsClearedByTheNext) {
    TempDir dir;
    dir.MakeDir("maps");
    dir.WriteFile("big.bsp", std::string(200000, 'b'));
    pid_t child = ::fork();
    if (child == 0) {
        // The 64 KiB file-size limit makes a write past that point raise SIGXFSZ, which under
        // default handling kills the child; the core limit of zero prevents a dump.
        struct rlimit limit = {65536, 65536}, noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        PosixFileSystem files(dir.path(), dir.path());
        (void)files.Copy("big.bsp", "maps\\big.bsp");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    Names left = Listing(dir / "maps");
    ASSERT_EQ(left.size(), 1u);
    // The kill leaves exactly one temporary whose name starts with big.bsp.tmp, the child's pid
    // and a dash, and no big.bsp itself.
    EXPECT_EQ(left[0].rfind("big.bsp.tmp" + std::to_string(child) + "-", 0), 0u) << left[0];
    PosixFileSystem files(dir.path(), dir.path());
    // The target still does not exist, and the next copy also clears the leftover temporary.
    EXPECT_FALSE(files.ModifiedTime("maps\\big.bsp"));
    EXPECT_TRUE(files.Copy("big.bsp", "maps\\big.bsp"));
    EXPECT_EQ(Listing(dir / "maps"), Names{"big.bsp"});
    EXPECT_EQ(dir.ReadFile("maps/big.bsp"), std::string(200000, 'b'));
}

TEST(CopyFile, ANewCopyGetsTheSourcesPermissionsAndAnOldTargetKeepsItsOwn) {
    TempDir dir;
    dir.WriteFile("map.bsp", "x");
    dir.WriteFile("old.bsp", "o");
    ::chmod((dir / "map.bsp").c_str(), 0640);
    ::chmod((dir / "old.bsp").c_str(), 0604);
    PosixFileSystem files(dir.path(), dir.path());
    // A new file takes the source's 0640, while the existing 0604 target keeps its mode but gets
    // the new contents.
    ASSERT_TRUE(files.Copy("map.bsp", "new.bsp"));
    ASSERT_TRUE(files.Copy("map.bsp", "old.bsp"));
    struct stat st {};
    ::stat((dir / "new.bsp").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ::stat((dir / "old.bsp").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(dir.ReadFile("old.bsp"), "x");
}

// A copy keeps its source's time of last change, new or over an old file, and kept apart.
TEST(CopyFile, ACopyKeepsTheTimeItsSourceWasLastChanged) {
    TempDir dir;
    dir.WriteFile("qconsole.log", "log");
    dir.WriteFile("old.log", "o");
    // UTIME_OMIT leaves the access time alone while the modification time is set to a fixed
    // second. All three copies must report that same value.
    const timespec friday[2] = {{0, UTIME_OMIT}, {921283200, 0}}; // 1999-03-13
    ::utimensat(AT_FDCWD, (dir / "qconsole.log").c_str(), friday, 0);
    PosixFileSystem files(dir.path(), dir.path());
    ASSERT_TRUE(files.Copy("qconsole.log", "kept.log"));
    ASSERT_TRUE(files.Copy("qconsole.log", "old.log"));
    ASSERT_TRUE(files.CopyNew("qconsole.log", "new.log"));
    for (const char* name : {"kept.log", "old.log", "new.log"})
        EXPECT_EQ(files.ModifiedTime(name), std::optional<std::time_t>(921283200)) << name;
}

// Another user may make a FIFO (or name a device) where the launcher reads.
TEST(OrdinaryFilesOnly, AFifoNeverHangsAReaderAndReadsAsNoFile) {
    TempDir dir;
    dir.MakeDir("baseq2");
    dir.MakeDir("ctf");
    // FIFOs stand where a config file and the library list would be read. An open that waits for a
    // writer would block here.
    ASSERT_EQ(::mkfifo((dir / "baseq2/autoexec.cfg").c_str(), 0666), 0);
    dir.MakeDir("home/.steam/steam/steamapps");
    ASSERT_EQ(::mkfifo((dir / "home/.steam/steam/steamapps/libraryfolders.vdf").c_str(), 0666), 0);
    const std::string path = dir.path();
    struct Case {
        const char* what;
        std::function<bool(PosixFileSystem&)> refused;
    };
    const Case cases[] = {
        {"ReadAll", [](PosixFileSystem& f) { return !f.ReadAll("baseq2\\autoexec.cfg"); }},
        {"ReadBytes",
         [](PosixFileSystem& f) { return !f.ReadBytes("baseq2\\autoexec.cfg", 0, 4); }},
        {"Copy", [](PosixFileSystem& f) { return !f.Copy("baseq2\\autoexec.cfg", "ctf\\a.cfg"); }},
        {"CopyNew",
         [](PosixFileSystem& f) {
             return !f.CopyNew("baseq2\\autoexec.cfg", "ctf\\autoexec.cfg");
         }},
        {"Append", [](PosixFileSystem& f) { return !f.Append("baseq2\\autoexec.cfg", "x"); }},
        {"FileSize", [](PosixFileSystem& f) { return !f.FileSize("baseq2\\autoexec.cfg"); }},
        {"Steam's library list",
         [path](PosixFileSystem&) {
             // The usual places only, as without a library list.
             return QuakeInstallPlaces(path + "/home").size() ==
                    QuakeInstallPlaces(path + "/nobody").size();
         }},
        {"/dev/zero", [](PosixFileSystem& f) { return !f.ReadBytes("/dev/zero", 0, 4); }},
    };
    for (const Case& c : cases) {
        // Each case runs in its own child, so a hang ends at the alarm. An exit of 0 means the
        // call was refused, and 1 means it succeeded.
        int result = InChild([&] {
            PosixFileSystem files(path, path + "/home");
            return c.refused(files) ? 0 : 1;
        });
        EXPECT_EQ(result, 0) << c.what << (result == 128 + SIGALRM ? ": hung" : ": not refused");
    }
    // The refused copies must create nothing in ctf.
    EXPECT_EQ(Listing(dir / "ctf"), Names{});
}

} // namespace
} // namespace vel
