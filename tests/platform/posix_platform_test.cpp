/*
 * Exercises the POSIX platform classes on real temporary folders. PosixFileSystem maps backslash
 * paths onto existing names regardless of case, lists by wildcard and replaces files whole.
 * SettingsFile keeps sections and keys of an ini-style file and merges its own changes into what
 * is on disk at each save. LogFile appends CR-LF lines to a private file, and SplitCommandLine
 * breaks a line on blanks outside quotes. Each test builds its own TempDir, so the tests share no
 * files.
 */
#include "core/globals.h"
#include "platform/command_split.h"
#include "platform/posix/log_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/settings_file.h"
#include "support/test_platform.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {
namespace {

using test::TempDir;

// Returns only the permission bits, or -1 when stat fails, so a missing file never matches an
// expected mode.
int Mode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(PosixFileSystem, WindowsPathsFindExistingNamesWithoutRegardToCase) {
    TempDir dir;
    dir.WriteFile("q2/baseq2/maps/q2dm1.bsp", "bsp");
    dir.WriteFile("q2/Configs/fast.cfg", "cfg");
    dir.MakeDir("home/Quake2");
    // Relative paths start from the first folder. The C:\quake2 check below shows a drive path
    // landing in the second folder's Quake2.
    PosixFileSystem fs(dir / "q2", dir / "home");
    EXPECT_EQ(fs.ReadAll("baseq2\\maps\\Q2DM1.BSP"), "bsp");
    EXPECT_EQ(fs.ReadAll("configs/FAST.cfg"), "cfg");
    // A last part that does not exist yet keeps the spelling given, while the existing folders
    // above it take their on-disk case.
    EXPECT_EQ(fs.NativePath("BASEQ2\\Maps\\new.bsp"), dir / "q2/baseq2/maps/new.bsp");
    EXPECT_EQ(fs.NativePath("C:\\quake2"), dir / "home/Quake2");
    // An absolute path is matched piece by piece too, with backslashes taken as separators.
    EXPECT_EQ(fs.NativePath(dir / "Q2\\BaseQ2"), dir / "q2/baseq2");
    EXPECT_TRUE(fs.ChangeDir("baseq2\\MAPS\\"));
    EXPECT_EQ(fs.CurrentDir(), dir / "q2/baseq2/maps");
    // Each '..' climbs one level, so two of them go from maps back to the root.
    EXPECT_TRUE(fs.ChangeDir("..\\.."));
    EXPECT_EQ(fs.CurrentDir(), dir / "q2");
    // A failed change leaves the current folder as it was.
    EXPECT_FALSE(fs.ChangeDir("nowhere"));
    EXPECT_EQ(fs.CurrentDir(), dir / "q2");
    // A D: drive path resolves to no folder here, so the read gives no value.
    EXPECT_FALSE(fs.ReadAll("D:\\baseq2\\maps\\q2dm1.bsp").has_value());
    // A dangling link of the given spelling gives way to the folder of another.
    dir.WriteFile("q2/baseq2/Maps2/q2dm2.bsp", "bsp2");
    // maps2 has the exact spelling asked for but links to nothing; the lookup must pass it over
    // and use the real Maps2 folder.
    std::filesystem::create_symlink(dir / "q2/nothing", dir / "q2/baseq2/maps2");
    EXPECT_EQ(fs.ReadAll("baseq2\\maps2\\q2dm2.bsp"), "bsp2");
}

TEST(PosixFileSystem, ListingsMatchPatternsWithoutRegardToCase) {
    TempDir dir;
    for (const char* f : {"B.BSP", "a.bsp", "c.txt", "x.bsp.bak"})
        dir.WriteFile(std::string("m/") + f, "");
    dir.MakeDir("m/sub.bsp");
    PosixFileSystem fs(dir.path(), dir.path());
    // Folders get a trailing slash so the expected lists show which entries are directories.
    auto names = [](const std::vector<DirEntry>& es) {
        std::vector<std::string> out;
        for (const auto& e : es)
            out.push_back(e.name + (e.isDirectory ? "/" : ""));
        return out;
    };
    // Results are ordered ignoring case (a.bsp before B.BSP), and the second argument decides
    // whether folders are included.
    EXPECT_EQ(names(fs.List("M\\*.bsp", false)), (std::vector<std::string>{"a.bsp", "B.BSP"}));
    EXPECT_EQ(names(fs.List("m\\*.BSP", true)),
              (std::vector<std::string>{"a.bsp", "B.BSP", "sub.bsp/"}));
    // '?' matches exactly one character before the dot, and '*' matches the rest, so x.bsp.bak
    // matches too.
    EXPECT_EQ(names(fs.List("m\\?.*", false)),
              (std::vector<std::string>{"a.bsp", "B.BSP", "c.txt", "x.bsp.bak"}));
    // A plain name that matches only a folder gives nothing unless folders are asked for.
    EXPECT_EQ(names(fs.List("m\\SUB.BSP", false)), std::vector<std::string>{});
    EXPECT_EQ(names(fs.List("m\\SUB.BSP", true)), std::vector<std::string>{"sub.bsp/"});
    // A pattern ending in a separator lists the folder itself as '.'.
    EXPECT_EQ(names(fs.List("m\\", true)), std::vector<std::string>{"./"});
    EXPECT_TRUE(fs.List("nothere\\*", true).empty());
    // A pipe, or a link to a device, reads as missing, so no list offers it.
    ASSERT_EQ(::mkfifo((dir / "m/pipe.bsp").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "m/zero.bsp");
    EXPECT_EQ(names(fs.List("m\\*.bsp", true)),
              (std::vector<std::string>{"a.bsp", "B.BSP", "sub.bsp/"}));
    EXPECT_TRUE(fs.List("m\\pipe.bsp", true).empty());
    EXPECT_TRUE(fs.List("m\\zero.bsp", false).empty());
}

TEST(PosixFileSystem, FileOperations) {
    TempDir dir;
    PosixFileSystem fs(dir.path(), dir.path());
    EXPECT_TRUE(fs.MakeDir("Demos"));
    EXPECT_TRUE(fs.WriteAll("demos\\a.dm2", "0123456789"));
    // ReadBytes takes an offset and a count. Offset 2 with count 3 of "0123456789" gives "234"; a
    // count past the end is cut to the remaining "89", and offset 11 of a 10-byte file fails.
    EXPECT_EQ(fs.ReadBytes("DEMOS\\A.DM2", 2, 3), "234");
    EXPECT_EQ(fs.ReadBytes("demos\\a.dm2", 8, 100), "89");
    EXPECT_FALSE(fs.ReadBytes("demos\\a.dm2", 11, 1).has_value());
    EXPECT_EQ(fs.FileSize("demos\\a.dm2"), 10);
    EXPECT_TRUE(fs.Append("demos\\a.dm2", "ab"));
    EXPECT_TRUE(fs.Copy("demos\\a.dm2", "demos\\b.dm2"));
    // B.dm2 resolves, ignoring case, to the existing copy b.dm2, and a rename never replaces a
    // file.
    EXPECT_FALSE(fs.Rename("demos\\a.dm2", "demos\\B.dm2"));
    EXPECT_TRUE(fs.Rename("demos\\a.dm2", "demos\\c.dm2"));
    // The folder keeps the spelling Demos that MakeDir gave it, whatever spelling later calls use.
    EXPECT_EQ(dir.ReadFile("Demos/c.dm2"), "0123456789ab");
    EXPECT_TRUE(fs.Delete("demos\\c.dm2"));
    // Delete refuses a folder.
    EXPECT_FALSE(fs.Delete("demos"));
    // A file nobody may write is read-only, as on Windows: it is not deleted either.
    EXPECT_TRUE(fs.WriteAll("demos\\r.dm2", "kept"));
    ::chmod((dir / "Demos/r.dm2").c_str(), 0444);
    EXPECT_FALSE(fs.Delete("demos\\r.dm2"));
    EXPECT_EQ(dir.ReadFile("Demos/r.dm2"), "kept");
    EXPECT_TRUE(fs.ModifiedTime("demos\\b.dm2").has_value());
    // Reading a folder gives no value, not empty text.
    EXPECT_FALSE(fs.ReadAll("demos").has_value());
}

TEST(PosixFileSystem, AWriteReplacesTheFileWholeOrNotAtAll) {
    TempDir dir;
    dir.WriteFile("q2/BrkAddress.brk", "old");
    ::chmod((dir / "q2/BrkAddress.brk").c_str(), 0640);
    // A relative link in the same folder that points at the real file.
    std::filesystem::create_symlink("BrkAddress.brk", dir / "q2/link.brk");
    PosixFileSystem fs(dir / "q2", dir / "home");
    // A name differing only in case still rewrites the existing file, and its 0640 mode survives
    // the replacement.
    EXPECT_TRUE(fs.WriteAll("brkaddress.BRK", "new"));
    EXPECT_EQ(dir.ReadFile("q2/BrkAddress.brk"), "new");
    EXPECT_EQ(Mode(dir / "q2/BrkAddress.brk"), 0640);
    // Writing through the link updates its target and leaves the link itself in place.
    EXPECT_TRUE(fs.WriteAll("link.brk", "via link"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "q2/link.brk"));
    EXPECT_EQ(dir.ReadFile("q2/BrkAddress.brk"), "via link");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "q2"),
                            std::filesystem::directory_iterator()),
              2);           // no temporary file is left behind
    if (::geteuid() != 0) { // root writes anywhere
        ::chmod((dir / "q2").c_str(), 0500);
        // In a folder without write permission the write fails, and the old content stays
        // complete.
        EXPECT_FALSE(fs.WriteAll("BrkAddress.brk", "lost"));
        ::chmod((dir / "q2").c_str(), 0700);
        EXPECT_EQ(dir.ReadFile("q2/BrkAddress.brk"), "via link");
    }
    // A missing parent folder is not created, so the write fails.
    EXPECT_FALSE(fs.WriteAll("missing\\x.txt", "x"));
}

TEST(SettingsFile, KeepsExactKeysAndValuesAndFindsThemIgnoringCase) {
    TempDir dir;
    std::string path = dir / "cfg/velmora/settings";
    {
        // The Puts sit in their own scope, so a new SettingsFile below reads them back from disk.
        SettingsFile s(path);
        // Blanks around keys and values are stored as given, so " 0Flag" and "0Flag" are different
        // keys.
        s.Put(kAppTitle, "DMFlags", " 0Flag", " 1");
        s.Put(kAppTitle, "Settings\\allow download", "allow_download_sounds ", "1");
        // Bracket, equals, semicolon and percent signs, and a CR-LF inside the value, all survive
        // the round trip.
        s.Put(kAppTitle, "Odd", "=[;%key", "line1\r\nline2 %41 ");
        // The same section and key in other case overwrite the earlier entry: the stored key keeps
        // the spelling " 0Flag" and takes the value -1.
        s.Put(kAppTitle, "DMFLAGS", " 0FLAG", "-1");
    }
    // The missing folders are created, and the file is readable and writable by its owner only.
    EXPECT_EQ(Mode(path), 0600);
    SettingsFile s(path);
    EXPECT_EQ(s.Get(kAppTitle, "dmflags", " 0flag", "?"), "-1");
    EXPECT_EQ(s.Get(kAppTitle, "DMFlags", "0Flag", "?"), "?");
    EXPECT_EQ(s.Get(kAppTitle, "Settings\\Allow Download", "allow_download_sounds ", "?"), "1");
    EXPECT_EQ(s.Get(kAppTitle, "Odd", "=[;%key", "?"), "line1\r\nline2 %41 ");
    // The application title is part of the lookup, so another title finds nothing.
    EXPECT_EQ(s.Get("Other App", "DMFlags", " 0Flag", "none"), "none");
    EXPECT_EQ(dir.ReadFile("cfg/velmora/settings")->find(" 0Flag=-1\n") != std::string::npos, true);
}

TEST(SettingsFile, DamagedFilesGiveDefaultsAndTheNextSaveIsWhole) {
    TempDir dir;
    std::string path = dir / "settings";
    // Lines that are neither section headers nor key=value pairs are passed over, while the
    // well-formed Frag=25 is still found. Time, with no '=', gives the default.
    dir.WriteFile("settings", std::string("garbage\n[Velmora - Marrow Edition\\Settings]\nFrag=25\n"
                                          "no equals here\n[broken\n\0\xff=x\nTime"));
    SettingsFile s(path);
    EXPECT_EQ(s.Get(kAppTitle, "Settings", "Frag", "0"), "25");
    EXPECT_EQ(s.Get(kAppTitle, "Settings", "Time", "0"), "0");
    // Inside a batch, Put does not write the file; the write happens once, at EndBatch.
    s.BeginBatch();
    s.Put(kAppTitle, "Settings", "Time", "10");
    EXPECT_EQ(dir.ReadFile("settings")->find("Time=10"), std::string::npos);
    s.EndBatch();
    SettingsFile again(path);
    EXPECT_EQ(again.Get(kAppTitle, "Settings", "Frag", "0"), "25");
    EXPECT_EQ(again.Get(kAppTitle, "Settings", "Time", "0"), "10");
    // Only the file itself is left: the temporary one was renamed over it.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        (void)e, ++files;
    EXPECT_EQ(files, 1);

    // A path whose folder does not exist gives defaults rather than failing.
    SettingsFile missing(dir / "none/settings");
    EXPECT_EQ(missing.Get(kAppTitle, "Settings", "MaxPlayers", "32"), "32");
}

TEST(SettingsFile, ThePlayersLinesAboveTheFirstSectionStayAndAreNotRead) {
    TempDir dir;
    std::string path = dir / "settings";
    // Lines above the first section are kept but never read, so the top Frag=99 does not hide
    // Frag=25.
    dir.WriteFile("settings",
                  "; my own note\r\nFrag=99\n# hash\n[Velmora - Marrow Edition\\Settings]\n"
                  "Frag=25\n");
    // After two saves in a row, the header comment appears once, the note's CR-LF has become LF,
    // and the second Time replaces the first.
    for (const char* time : {"10", "20"}) {
        SettingsFile s(path);
        EXPECT_EQ(s.Get(kAppTitle, "Settings", "Frag", "0"), "25");
        s.Put(kAppTitle, "Settings", "Time", time);
    }
    EXPECT_EQ(dir.ReadFile("settings"), "; Velmora settings\n; my own note\nFrag=99\n# hash\n"
                                        "[Velmora - Marrow Edition\\Settings]\nFrag=25\nTime=20\n");
}

// Two launchers at once, or the player's editor while one runs: each save writes its own
// changes over what is in the file then, as each key of a registry is written alone.
TEST(SettingsFile, WhatAnotherProgramWroteMeanwhileStays) {
    TempDir dir;
    std::string path = dir / "settings";
    dir.WriteFile("settings", "[Velmora - Marrow Edition\\Settings]\nFrag=25\nTime=5\n");
    // Both objects load the same file. Each later save rereads the disk and applies only that
    // object's own changes.
    SettingsFile first(path), second(path);
    second.Put(kAppTitle, "Settings", "MaxPlayers", "12");
    std::string edited = *dir.ReadFile("settings");
    // A hand edit adds Mine after Time and, below, appends a note and another section.
    edited.replace(edited.find("Time=5\n"), 7, "Time=5\nMine=by hand\n");
    dir.WriteFile("settings", edited + "; my note\n[Extra]\nk=v\n");
    first.BeginBatch();
    first.Put(kAppTitle, "Settings", "Frag", "30");
    first.Remove(kAppTitle, "Settings", "Time");
    // first changes Frag and removes Time. second's MaxPlayers, the hand-written line, the note
    // and the extra section all stay in place.
    first.EndBatch();
    EXPECT_EQ(dir.ReadFile("settings"), "; Velmora settings\n[Velmora - Marrow Edition\\Settings]\n"
                                        "Frag=30\nMine=by hand\nMaxPlayers=12\n; my note\n"
                                        "[Extra]\nk=v\n");
    // After its save, first also sees the values another program wrote.
    EXPECT_EQ(first.Get(kAppTitle, "Settings", "MaxPlayers", "32"), "12");
    // The second launcher's next save keeps the first one's changes in turn.
    second.Put(kAppTitle, "Settings", "Time", "20");
    SettingsFile after(path);
    EXPECT_EQ(after.Get(kAppTitle, "Settings", "Frag", "0"), "30");
    EXPECT_EQ(after.Get(kAppTitle, "Settings", "Time", "0"), "20");
    EXPECT_EQ(after.Get(kAppTitle, "Settings", "Mine", ""), "by hand");
}

// An editor may begin the file with a byte-order mark, right before the first section line.
TEST(SettingsFile, AByteOrderMarkBeforeTheFirstSectionHidesNothing) {
    TempDir dir;
    std::string path = dir / "settings";
    dir.WriteFile("settings", "\xEF\xBB\xBF[Velmora - Marrow Edition\\Settings]\nMaxPlayers=12\n");
    SettingsFile s(path);
    EXPECT_EQ(s.Get(kAppTitle, "Settings", "MaxPlayers", "32"), "12");
    s.Put(kAppTitle, "Settings", "FirstRun", "0");
    // The mark is not written back; the saved file starts with the header comment.
    EXPECT_EQ(dir.ReadFile("settings"), "; Velmora settings\n[Velmora - Marrow Edition\\Settings]\n"
                                        "MaxPlayers=12\nFirstRun=0\n");
}

TEST(LogFile, AppendsCrLfLinesPrivatelyAndSkipsWhatItCannotWrite) {
    TempDir dir;
    std::string path = dir / "state/Velmora - Marrow Edition.log";
    // The missing state folder is created.
    LogFile log(path);
    log.AppendLine("finding quake2...");
    // A second LogFile on the same path appends instead of truncating.
    LogFile(path).AppendLine("\t/path: used");
    EXPECT_EQ(dir.ReadFile("state/Velmora - Marrow Edition.log"),
              "finding quake2...\r\n\t/path: used\r\n");
    EXPECT_EQ(Mode(path), 0600);
    dir.WriteFile("blocker", "");
    // A plain file stands where a folder must be, so the line cannot be written; AppendLine must
    // drop it quietly.
    LogFile(dir / "blocker/x.log").AppendLine("lost");
}

// A FIFO in the log's place held the start in open() until something read it, then took the
// lines: it is no log, with or without a reader.
TEST(LogFile, AFifoInItsPlaceIsNoLogAndHoldsNothingUp) {
    TempDir dir;
    std::string path = dir / "Velmora - Marrow Edition.log";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // A regression hangs in open(): the alarm ends the run, and no later test.
    struct Alarm {
        // SIGALRM's default action ends the process after twenty seconds. The destructor cancels
        // the alarm when the test finishes in time.
        Alarm() { ::alarm(20); }
        ~Alarm() { ::alarm(0); }
    } hangs;
    // With no reader, this append must neither block in open nor leave anything for a later
    // reader.
    LogFile(path).AppendLine("finding quake2...");
    int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    LogFile(path).AppendLine("finding quake2...");
    char byte;
    // A nonblocking read returning 0 or -1 shows that the append with a reader present also wrote
    // nothing into the pipe.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

TEST(CommandSplit, BlanksOutsideQuotesSeparateAndQuotesStay) {
    EXPECT_EQ(SplitCommandLine("Quake2.exe +set game \"ctf\" +connect \"my server\""),
              (std::vector<std::string>{"Quake2.exe", "+set", "game", "\"ctf\"", "+connect",
                                        "\"my server\""}));
    EXPECT_EQ(SplitCommandLine("  a   b  "), (std::vector<std::string>{"a", "b"}));
    // Tabs separate like spaces, but not inside quotes.
    EXPECT_EQ(SplitCommandLine("\ta\t+set\t\"x\ty\""),
              (std::vector<std::string>{"a", "+set", "\"x\ty\""}));
    // Quotes inside a word join a blank into it, so a"b c"d stays one piece.
    EXPECT_EQ(SplitCommandLine("a\"b c\"d e"), (std::vector<std::string>{"a\"b c\"d", "e"}));
    EXPECT_TRUE(SplitCommandLine("").empty());
}

} // namespace
} // namespace vel
