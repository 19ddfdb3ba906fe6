/*
 * Exercises ReplaceFile and the POSIX file layer built on it in a real temporary folder. Each test
 * sets up files, modes, links or limits, makes one or two calls, and checks the returned error,
 * the contents, the permission bits and the exact sorted list of names left in the folder. That
 * name list is how the tests show that a failed or killed save leaves no temporary file and that
 * leftovers which are not the save's own are spared. Later tests reach ReplaceFile through
 * PosixFileSystem, SettingsFile and LogFile, so their modes, refusals and read failures are
 * checked where the launcher uses them.
 */
#include "core/globals.h"
#include "platform/posix/log_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/settings_file.h"
#include "support/full_disk.h"
#include "support/test_platform.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Returns the permission and special bits of the path itself, not of a link's target because lstat
// is used, or -1 when nothing is there; for example, a file made under umask 022 reads back as
// 0644.
int Mode(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Lists only the folder's direct entries, sorted so a comparison with a Names_ literal does not
// depend on directory order; the iterator throws filesystem_error if the folder cannot be opened.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using Names_ = std::vector<std::string>;

// Sorts a hand-written list so it compares equal to the already sorted result of Names.
Names_ Sorted(Names_ names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` with writes limited to `bytes` per file, as a nearly full disk would stop them.
template <typename Body> void WithFileSizeLimit(rlim_t bytes, Body body) {
    // The limit object lives exactly as long as this scope, so it covers body and nothing after
    // it.
    test::DiskFullAfter full(bytes);
    body();
}

// Sets the process umask for one scope and restores the previous one, which umask returns, on
// destruction, so one test's mask does not reach later tests in the same process.
class UmaskOf {
  public:
    explicit UmaskOf(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskOf() { ::umask(old_); }

  private:
    mode_t old_;
};

// Each read-only mode must give permission_denied and leave the contents, the mode and the single
// name untouched; the mode goes back to 0644 after each round so WriteFile can overwrite the file
// on the next one.
TEST(ReplaceFile, AFileNobodyMayWriteIsLeftAsItIs) {
    TempDir dir;
    for (mode_t mode : {0444, 0400, 0555}) {
        dir.WriteFile("VelServer.cfg", "old");
        ::chmod((dir / "VelServer.cfg").c_str(), mode);
        std::error_code error = ReplaceFile(dir / "VelServer.cfg", "new");
        EXPECT_EQ(error, std::errc::permission_denied) << std::oct << mode;
        EXPECT_EQ(dir.ReadFile("VelServer.cfg"), "old");
        EXPECT_EQ(Mode(dir / "VelServer.cfg"), static_cast<int>(mode));
        EXPECT_EQ(Names(dir.path()), Names_{"VelServer.cfg"});
        ::chmod((dir / "VelServer.cfg").c_str(), 0644);
    }
    dir.MakeDir("folder");
    // A folder at the target path is refused with is_a_directory instead of being replaced by a
    // file.
    EXPECT_EQ(ReplaceFile(dir / "folder", "x"), std::errc::is_a_directory);

    // Appending and copying over are writes too.
    dir.WriteFile("autoexec.cfg", "bind x kill\r\n");
    dir.WriteFile("baseq2/autoexec.cfg", "other\r\n");
    ::chmod((dir / "autoexec.cfg").c_str(), 0444);
    PosixFileSystem files(dir.path(), dir.path());
    // Append and Copy both aim at the read-only file, so each must return false and leave its one
    // line as it was.
    EXPECT_FALSE(files.Append("autoexec.cfg", "exec more.cfg\r\n"));
    EXPECT_FALSE(files.Copy("baseq2\\autoexec.cfg", "autoexec.cfg"));
    EXPECT_EQ(dir.ReadFile("autoexec.cfg"), "bind x kill\r\n");
}

// A 100-byte limit stops the 4096-byte write part-way, so the call must return file_too_large with
// the system's message, keep the old contents and remove its temporary file.
TEST(ReplaceFile, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    TempDir dir;
    dir.WriteFile("BrkAddress.brk", "old");
    std::error_code error;
    WithFileSizeLimit(100,
                      [&] { error = ReplaceFile(dir / "BrkAddress.brk", std::string(4096, 'x')); });
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(error.message(), "File too large");
    EXPECT_EQ(dir.ReadFile("BrkAddress.brk"), "old");
    EXPECT_EQ(Names(dir.path()), Names_{"BrkAddress.brk"});
}

// A child process is killed by SIGXFSZ in the middle of ReplaceFile, so its temporary file
// survives; the parent then plants several look-alike leftovers and checks that the next save
// clears only dead leftovers that belong to it.
TEST(ReplaceFile, ASaveKilledPartWayIsClearedByTheNextSave) {
    TempDir dir;
    dir.WriteFile("settings", "old");
    pid_t child = ::fork();
    // Child branch: a core limit of zero stops the kill from writing a core file, and _exit skips
    // the framework's exit handlers in case the save returns instead of dying.
    if (child == 0) {
        // The file-size signal's default action kills the save in the middle of its write.
        struct rlimit limit = {100, 100}, noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        (void)ReplaceFile(dir / "settings", std::string(4096, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have been killed by the signal rather than exiting, and the folder must hold
    // two names: the untouched settings file and the killed save's temporary file.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    ASSERT_EQ(Names(dir.path()).size(), 2u) << "the killed save left its temporary file";
    EXPECT_EQ(dir.ReadFile("settings"), "old");

    // Leftovers of an older version's saves, of a save still running, of someone else and
    // of another file.
    std::string dead = std::to_string(child);
    // This plain file carries the dead child's pid after settings.tmp and is the one planted name
    // expected to disappear.
    dir.WriteFile("settings.tmp" + dead, "older version");
    dir.WriteFile("settings.tmp1-abc", "pid 1 is alive");
    dir.WriteFile("settings.tmpx", "not a save's");
    dir.WriteFile("other.tmp" + dead, "another file's");
    // A link whose name also fits the dead pid must survive, and so must its target, so the
    // cleanup neither deletes this link nor follows it.
    fs::create_symlink("other.tmp" + dead, dir / ("settings.tmp" + dead + "-link"));
    EXPECT_FALSE(ReplaceFile(dir / "settings", "new"));
    EXPECT_EQ(dir.ReadFile("settings"), "new");
    // Apart from the killed save's own file, only settings.tmp plus the dead pid is gone: pid 1 is
    // alive, tmpx has no pid, and other.tmp belongs to another file's name.
    EXPECT_EQ(Names(dir.path()),
              Sorted({"other.tmp" + dead, "settings", "settings.tmp" + dead + "-link",
                      "settings.tmp1-abc", "settings.tmpx"}));
}

// A leftover named with a pid known to be dead but owned by another user must stay, so ownership
// also decides what is cleared; only root can chown.
TEST(ReplaceFile, ADeadLeftoverOfAnotherOwnerIsNotTouched) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner needs the administrator";
    TempDir dir;
    pid_t child = ::fork();
    // The child exits at once and is reaped before its pid is used in the leftover's name.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    std::string leftover = "settings.tmp" + std::to_string(child) + "-abc";
    dir.WriteFile(leftover, "theirs");
    ASSERT_EQ(::chown((dir / leftover).c_str(), 4321, 4321), 0);
    EXPECT_FALSE(ReplaceFile(dir / "settings", "new"));
    EXPECT_EQ(Names(dir.path()), Sorted({"settings", leftover}));
}

// Writing through a chain of two links, the second dangling into an empty folder, must create the
// final target and keep both links; a link that points at itself must fail with
// too_many_symbolic_link_levels instead of looping.
TEST(ReplaceFile, OwnLinksAreWrittenThroughEvenWhenTheyDangle) {
    TempDir dir;
    dir.MakeDir("dotfiles");
    fs::create_symlink(dir / "dotfiles/settings", dir / "settings");
    fs::create_symlink("settings", dir / "again");
    EXPECT_FALSE(ReplaceFile(dir / "again", "first"));
    EXPECT_TRUE(fs::is_symlink(dir / "settings"));
    EXPECT_TRUE(fs::is_symlink(dir / "again"));
    EXPECT_EQ(dir.ReadFile("dotfiles/settings"), "first");
    fs::create_symlink("loop", dir / "loop");
    EXPECT_EQ(ReplaceFile(dir / "loop", "x"), std::errc::too_many_symbolic_link_levels);
}

// In a Quake 2 folder other users may write, a link planted at a file the launcher writes
// must not send the write elsewhere.
TEST(ReplaceFile, ALinkSomeoneElseOwnsIsRefused) {
    TempDir dir;
    dir.WriteFile("victim", "precious");
    dir.MakeDir("q2");
    fs::create_symlink(dir / "victim", dir / "q2/VelServer.cfg");
    ReplaceOptions strangerAsPlayer;
    // Adding 1000 to the effective uid gives a player id that cannot own the link the test just
    // made.
    strangerAsPlayer.player = ::geteuid() + 1000;
    EXPECT_EQ(ReplaceFile(dir / "q2/VelServer.cfg", "set x 1", strangerAsPlayer),
              std::errc::permission_denied);
    EXPECT_EQ(dir.ReadFile("victim"), "precious");
    // As root, the link is given another owner and reached through PosixFileSystem under a
    // lower-case name; WriteAll, Append and Copy must each fail, and the victim and the link must
    // stay as they were.
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown((dir / "q2/VelServer.cfg").c_str(), 4321, 4321), 0);
        PosixFileSystem files(dir / "q2", dir.path());
        EXPECT_FALSE(files.WriteAll("velserver.cfg", "set x 1"));
        // LastWriteFailure carries the system's text for the error.
        EXPECT_EQ(files.LastWriteFailure(), "Permission denied");
        EXPECT_FALSE(files.Append("velserver.cfg", "set x 1"));
        dir.WriteFile("q2/other.cfg", "set y 2");
        EXPECT_FALSE(files.Copy("other.cfg", "velserver.cfg"));
        EXPECT_EQ(dir.ReadFile("victim"), "precious");
        EXPECT_TRUE(fs::is_symlink(dir / "q2/VelServer.cfg"));
    }
}

TEST(ReplaceFile, NewFilesFollowTheUmaskAndOldOnesKeepTheirModeUnlessTheyHoldASecret) {
    TempDir dir;
    // Under umask 022, a plain new file is expected at 0644 and an OwnerOnly one at 0600.
    UmaskOf mask(022);
    PosixFileSystem files(dir.path(), dir.path());
    EXPECT_TRUE(files.WriteAll("BrkAddress.brk", "a"));
    EXPECT_EQ(Mode(dir / "BrkAddress.brk"), 0644);
    EXPECT_TRUE(files.WriteAll("VelServer.cfg", "set password x", NewFileAccess::OwnerOnly));
    EXPECT_EQ(Mode(dir / "VelServer.cfg"), 0600);
    // A password written into a file others could read makes it private.
    ::chmod((dir / "VelServer.cfg").c_str(), 0644);
    EXPECT_TRUE(files.WriteAll("VelServer.cfg", "set password y", NewFileAccess::OwnerOnly));
    EXPECT_EQ(Mode(dir / "VelServer.cfg"), 0600);
    ::chmod((dir / "BrkAddress.brk").c_str(), 0640);
    // Without a secret, an existing file keeps its 0640 when rewritten.
    EXPECT_TRUE(files.WriteAll("BrkAddress.brk", "a"));
    EXPECT_EQ(Mode(dir / "BrkAddress.brk"), 0640);
    // A script is runnable before it has its name, an old private one as well.
    dir.WriteFile("StartQ2.sh", "old");
    ::chmod((dir / "StartQ2.sh").c_str(), 0600);
    // 0755 is 0777 with the 022 umask taken away, so the old 0600 is not kept here.
    EXPECT_TRUE(files.WriteAll("StartQ2.sh", "#!/bin/sh\n", NewFileAccess::Runnable));
    EXPECT_EQ(Mode(dir / "StartQ2.sh"), 0755);
    // Rewritten holding a password, the same script is the player's alone.
    EXPECT_TRUE(files.WriteAll("StartQ2.sh", "#!/bin/sh\n", NewFileAccess::OwnerRunnable));
    // OwnerRunnable gives 0700 to the existing script.
    EXPECT_EQ(Mode(dir / "StartQ2.sh"), 0700);
    // applyModeToExisting makes newFileMode apply to the existing 0640 file too; ReplaceFile
    // returns an empty error_code on success, hence EXPECT_FALSE.
    ReplaceOptions forced;
    forced.newFileMode = 0600;
    forced.applyModeToExisting = true;
    EXPECT_FALSE(ReplaceFile(dir / "BrkAddress.brk", "b", forced));
    EXPECT_EQ(Mode(dir / "BrkAddress.brk"), 0600);
}

// With umask 0, anything left to the umask would come out world-writable, so the 0700 folders and
// 0600 files show the modes are set by the code; an existing 0666 log drops to 0600 when appended
// to and keeps its old line.
TEST(PrivateFiles, FoldersTheLauncherCreatesAndItsLogArePrivate) {
    TempDir dir;
    UmaskOf open(0);
    SettingsFile settings(dir / "config/velmora/settings");
    // Put creates the missing config and config/velmora folders before the file.
    settings.Put(kAppTitle, "Settings", "Frag", "0");
    EXPECT_EQ(Mode(dir / "config"), 0700);
    EXPECT_EQ(Mode(dir / "config/velmora"), 0700);
    EXPECT_EQ(Mode(dir / "config/velmora/settings"), 0600);
    LogFile(dir / "state/deep/Velmora - Marrow Edition.log").AppendLine("a");
    EXPECT_EQ(Mode(dir / "state"), 0700);
    EXPECT_EQ(Mode(dir / "state/deep"), 0700);
    dir.WriteFile("shared.log", "old\r\n");
    ::chmod((dir / "shared.log").c_str(), 0666);
    LogFile(dir / "shared.log").AppendLine("b");
    EXPECT_EQ(Mode(dir / "shared.log"), 0600);
    EXPECT_EQ(dir.ReadFile("shared.log"), "old\r\nb\r\n");
}

// A refused Put reports the system's text through WriteFailure and leaves the file alone, but
// Frag=30 stays in memory, so the next successful Put writes it together with Time.
TEST(SettingsFile, AReadOnlyStoreIsNotReplaced) {
    TempDir dir;
    dir.WriteFile("settings", "[Velmora - Marrow Edition\\Settings]\nFrag=25\n");
    ::chmod((dir / "settings").c_str(), 0444);
    SettingsFile s(dir / "settings");
    s.Put(kAppTitle, "Settings", "Frag", "30");
    EXPECT_EQ(s.WriteFailure(), "Permission denied");
    EXPECT_EQ(dir.ReadFile("settings"), "[Velmora - Marrow Edition\\Settings]\nFrag=25\n");
    ::chmod((dir / "settings").c_str(), 0600);
    s.Put(kAppTitle, "Settings", "Time", "5");
    EXPECT_EQ(s.WriteFailure(), "");
    EXPECT_EQ(SettingsFile(dir / "settings").Get(kAppTitle, "Settings", "Frag", "?"), "30");
}

// Put on a store it could not read must not overwrite the unread contents; root ignores the 0200
// mode and can read the file, so that part runs only for other users.
TEST(SettingsFile, AStoreThatCannotBeReadIsNeverWrittenOver) {
    TempDir dir;
    dir.WriteFile("settings", "[Velmora - Marrow Edition\\Settings]\nFrag=25\n");
    ::chmod((dir / "settings").c_str(), 0200);
    if (::geteuid() != 0) {
        SettingsFile s(dir / "settings");
        EXPECT_EQ(s.ReadFailure(), "Permission denied");
        EXPECT_EQ(s.Get(kAppTitle, "Settings", "Frag", "0"), "0");
        s.Put(kAppTitle, "Settings", "Frag", "30");
        ::chmod((dir / "settings").c_str(), 0600);
        EXPECT_EQ(dir.ReadFile("settings"), "[Velmora - Marrow Edition\\Settings]\nFrag=25\n");
    }
    SettingsFile readable(dir / "settings");
    EXPECT_EQ(readable.ReadFailure(), "");
    SettingsFile missing(dir / "none");
    // A missing file is not a read failure.
    EXPECT_EQ(missing.ReadFailure(), "");
}

// The settings path is a link to a file that does not exist yet: reading reports no failure, and
// the first Put creates the target at 0600, starting with the header comment line and keeping the
// link.
TEST(SettingsFile, ADanglingLinkInItsPlaceIsWrittenThrough) {
    TempDir dir;
    dir.MakeDir("dotfiles");
    dir.MakeDir("config/velmora");
    fs::create_symlink(dir / "dotfiles/velmora-settings", dir / "config/velmora/settings");
    SettingsFile s(dir / "config/velmora/settings");
    EXPECT_EQ(s.ReadFailure(), "");
    s.Put(kAppTitle, "Settings", "Frag", "30");
    EXPECT_EQ(s.WriteFailure(), "");
    EXPECT_TRUE(fs::is_symlink(dir / "config/velmora/settings"));
    EXPECT_EQ(dir.ReadFile("dotfiles/velmora-settings"),
              "; Velmora settings\n[Velmora - Marrow Edition\\Settings]\nFrag=30\n");
    EXPECT_EQ(Mode(dir / "dotfiles/velmora-settings"), 0600);
}

// Section lines may carry blanks and a CRLF around the brackets; a header without its closing
// bracket is no section and ends the one above, so the keys under it belong to no section until
// the next valid header.
TEST(SettingsFile, SectionLinesWithBlanksAroundThemAreSections) {
    TempDir dir;
    const std::string text = "; Velmora settings\n"
                             "[Velmora - Marrow Edition\\Settings]\n"
                             "Frag=25\n"
                             "  [Velmora - Marrow Edition\\DMFlags] \r\n"
                             " 0Flag= 1\n"
                             "\t[Velmora - Marrow Edition\\cboHostName]\t\n"
                             "CurrentHost=lan\n"
                             "a line of no known shape\n"
                             "[Velmora - Marrow Edition\\Rampart\n"
                             "Game Dir=ramp\n"
                             "[Velmora - Marrow Edition\\KOR]\n"
                             "Game Dir=kor\n";
    dir.WriteFile("settings", text);
    SettingsFile s(dir / "settings");
    EXPECT_EQ(s.Get(kAppTitle, "Settings", "Frag", "?"), "25");
    // Keys and values keep their leading blanks: the key is " 0Flag" and the value " 1".
    EXPECT_EQ(s.Get(kAppTitle, "DMFlags", " 0Flag", "?"), " 1");
    EXPECT_EQ(s.Get(kAppTitle, "Settings", " 0Flag", "?"), "?");
    EXPECT_EQ(s.Get(kAppTitle, "cboHostName", "CurrentHost", "?"), "lan");
    // Keys under a damaged section line belong to no section, least of all the one above.
    EXPECT_EQ(s.Get(kAppTitle, "cboHostName", "Game Dir", "?"), "?");
    EXPECT_EQ(s.Get(kAppTitle, "Rampart", "Game Dir", "?"), "?");
    EXPECT_EQ(s.Get(kAppTitle, "KOR", "Game Dir", "?"), "kor");
    // The new key goes after the last line of the cboHostName body, which includes the
    // unknown-shape line and stops before the damaged header; the rewrite also drops the blanks
    // and CR around section lines.
    s.Put(kAppTitle, "cboHostName", "OldcboHostName", "x");
    // A key that starts with "[" after blanks would read back as a section line, so its bracket is
    // written as %5B; the ";" in the value is kept as it is.
    s.Put(kAppTitle, "Settings", " [odd", ";y");
    EXPECT_EQ(dir.ReadFile("settings"), "; Velmora settings\n"
                                        "[Velmora - Marrow Edition\\Settings]\n"
                                        "Frag=25\n"
                                        " %5Bodd=;y\n"
                                        "[Velmora - Marrow Edition\\DMFlags]\n"
                                        " 0Flag= 1\n"
                                        "[Velmora - Marrow Edition\\cboHostName]\n"
                                        "CurrentHost=lan\n"
                                        "a line of no known shape\n"
                                        "OldcboHostName=x\n"
                                        "[Velmora - Marrow Edition\\Rampart\n"
                                        "Game Dir=ramp\n"
                                        "[Velmora - Marrow Edition\\KOR]\n"
                                        "Game Dir=kor\n");
    SettingsFile again(dir / "settings");
    // Keys match regardless of case, and %5B reads back as "[".
    EXPECT_EQ(again.Get(kAppTitle, "Settings", " [ODD", "?"), ";y");
    EXPECT_EQ(again.Get(kAppTitle, "cboHostName", "oldcbohostname", "?"), "x");
}

} // namespace
} // namespace vel
