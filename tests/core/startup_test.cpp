/*
 * Drives the launcher's start-up, shutdown and main-window model against a scripted test platform
 * whose fake folder tree, settings store, log, shell and dialogs record what the code does. Each
 * test first builds folders and stored settings, then queues the dialog answers it expects in the
 * order they will be asked, then constructs a Launcher from a command line and calls an entry
 * point such as Form_Load or CheckForQuake. Closing the program surfaces as a thrown ProgramEnd,
 * so tests catch it with EXPECT_THROW and then inspect log lines, the count of store writes in
 * puts, the current directory and the forms shown.
 */
#include "core/program_end.h"
#include "support/test_platform.h"
#include "wiring/launcher.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh TestPlatform; the helpers read the log safely by index and queue the
// not-found question that several finding tests share.
struct StartupTest : ::testing::Test {
    test::TestPlatform tp;
    std::string Log(size_t i) const { return i < tp.log.lines.size() ? tp.log.lines[i] : "<none>"; }
    void ExpectNotFound(MsgAnswer answer) {
        // The answer decides the path: OK goes on to the folder picker, Cancel ends the program,
        // as the finding tests below show.
        tp.dialogs.ExpectMessage(
            "Quake 2 was not found. Choose the folder that holds its baseq2 folder.",
            "Quake2 Not Found", MsgButtons::OKCancel, MsgIcon::Exclamation, answer);
    }
    // Stops at the last existing line, so a short log yields a shorter vector and the equality
    // check fails while printing what was actually there.
    Lines LogFrom(size_t first, size_t count) const {
        Lines out;
        for (size_t i = first; i < first + count && i < tp.log.lines.size(); ++i)
            out.push_back(tp.log.lines[i]);
        return out;
    }
};

TEST_F(StartupTest, StartedInTheQuakeFolderFindsItAtOnce) {
    // Only start/baseq2 exists, so the folder the launcher starts in already holds the game and no
    // question or picker is needed.
    tp.dir.MakeDir("start/baseq2");
    Launcher l(tp.platform, "velmora /debug");
    l.startup.Form_Load();
    // Found where it started, the launcher keeps the start folder as the current directory.
    EXPECT_EQ(tp.files.CurrentDir(), tp.Start());
    EXPECT_EQ(Log(0), "Entering debug mode - Velmora - Marrow Edition 2.02 - 2026-12-13 09:30:05");
    EXPECT_EQ(LogFrom(1, 4),
              (Lines{"finding quake2...", "Quake2 found (baseq2) in " + tp.Start(),
                     "setting up edit config menu", "loading settings from registry"}));
    // These seven lines fix the order of the start-up steps after settings are loaded: mods, maps,
    // the command line, the version check, settings clean-up, then the main window.
    EXPECT_EQ(LogFrom(5, 7), (Lines{"Listing mods in Quake2 dir...", "Listing maps...",
                                    "Processing full command line...", "completed command line...",
                                    "Checking previous version of Velmora...",
                                    "Cleaning up settings...", "Displaying main Velmora window"}));
    // An empty store is a first run: the splash, then the welcome and options windows.
    EXPECT_EQ(LogFrom(12, 2),
              (Lines{"first run of Velmroa, showing welcome window", "Chaning Options..."}));
    // Exactly 14 lines: 1 header, 4 finding and settings lines, 7 step lines and 2 first-run
    // lines, so no step may add output unnoticed.
    EXPECT_EQ(tp.log.lines.size(), 14u);
    // The splash comes first; the welcome and options windows are shown modally before the main
    // window appears.
    EXPECT_EQ(tp.dialogs.shownForms,
              (Lines{"About", "Welcome To Velmora - Marrow Edition (modal)",
                     "Velmora Options (modal)", "Velmora - Marrow Edition"}));
    EXPECT_EQ(l.frmMain.ActiveControl(), &l.frmMain.cmdRun_Quake);
    EXPECT_FALSE(l.frmMain.fraCover.Visible());
    EXPECT_FALSE(tp.dialogs.busy);
    EXPECT_TRUE(l.globals.InterfaceShown);
    // A folder found at start is not written to the store.
    EXPECT_EQ(tp.settings.Exact("Settings", "Quake2 Dir"), std::nullopt);
    // The limits were checked (the stored default of 32 players stands) and the flags shown.
    EXPECT_EQ(l.frmMain.MaxPlayScroll.Value(), 32);
    // Both flag frames show the loaded flag value after the colon in their captions.
    EXPECT_EQ(l.frmMain.fraDeathmatchFlags.Caption(), "Deathmatch Flags : 16");
    EXPECT_EQ(l.frmMain.fraKORDMFlags.Caption(), "KOR DMFlags : 16");
}

TEST_F(StartupTest, LoadedSinglePlayerSettingsGreyThePanel) {
    tp.dir.MakeDir("start/baseq2");
    // The store holds numbers in the padded form that PaddedNumber produces, so " 0" is how a zero
    // is read back.
    tp.settings.Set("Settings", "Multiplayer", " 0");
    // A negative frag limit is refused with an information box, queued below, and the field is
    // reset to "0".
    tp.settings.Set("Settings", "Frag", "-5");
    Launcher l(tp.platform, "");
    tp.dialogs.ExpectMessage("With a negative fraglimit, the first player\r\n on a level will "
                             "atomaticly win \r\nand you don't want that",
                             "Fraglimint must be positive", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    l.startup.Form_Load();
    EXPECT_EQ(l.frmMain.txtFrag.Text(), "0");
    // With multiplayer off, the game type tabs, the multiplayer settings and the mod's capture
    // limit are disabled and the run button takes its single-player caption.
    EXPECT_FALSE(l.frmMain.tabGameType.Enabled());
    EXPECT_FALSE(l.frmMain.MPSetings.Enabled());
    EXPECT_EQ(l.frmMain.cmdRun_Quake.Caption(), "Run &Quake2");
    EXPECT_FALSE(l.frmMain.txtKORCaptureLimit.Enabled());
}

TEST_F(StartupTest, FoundThroughTheStoredFolderWritesNoFoundLine) {
    // The stored folder is given in lower case while the disk has Quake2, and start/baseq2 is a
    // plain file, so the start folder does not count and only the store can lead to the game.
    tp.dir.MakeDir("games/Quake2/baseq2");
    tp.dir.WriteFile("start/baseq2", "a file of that name is no game");
    tp.settings.Set("Settings", "Quake2 Dir", tp.dir / "games/quake2");
    Launcher l(tp.platform, "/debug");
    // CheckForQuake is called on its own here, so debug logging is switched on by hand for its log
    // lines to appear.
    l.globals.DebugMode = true;
    l.startup.CheckForQuake();
    // The current directory takes the case found on disk, not the case stored.
    EXPECT_EQ(tp.files.CurrentDir(), tp.dir / "games/Quake2");
    // Found through the store, the log shows the store being read but no found-in line.
    EXPECT_EQ(tp.log.lines, (Lines{"finding quake2...",
                                   "Reading Q2 dir from registery, default location C:\\Quake2"}));
}

TEST_F(StartupTest, TheDefaultFolderIsQuake2InTheHomeFolder) {
    // With no start folder and nothing stored, the home folder's quake2 is tried; a BaseQ2 in
    // another case still counts.
    tp.dir.MakeDir("home/quake2/BaseQ2");
    Launcher l(tp.platform, "");
    l.startup.CheckForQuake();
    EXPECT_EQ(tp.files.CurrentDir(), tp.Home() + "/quake2");
}

TEST_F(StartupTest, PathSwitchWithTrailingBackslashIsUsedWithoutIt) {
    tp.dir.MakeDir("Q2 Here/baseq2");
    // The quoted /path: value ends in a backslash just before the closing quote; it is dropped, so
    // the folder "Q2 Here" is found.
    Launcher l(tp.platform, "velmora /debug /path:\"" + tp.dir / "Q2 Here\\\"");
    l.globals.DebugMode = true;
    l.startup.CheckForQuake();
    EXPECT_EQ(tp.files.CurrentDir(), tp.dir / "Q2 Here");
    // The path lines come before the found line, so /path: is tried before the store.
    EXPECT_EQ(LogFrom(0, 4), (Lines{"finding quake2...", "\t/path: used", "\t/path: dir is valid",
                                    "Quake2 found (baseq2) in " + tp.dir / "Q2 Here"}));
}

TEST_F(StartupTest, PathWithoutBaseq2IsReportedOnEveryPass) {
    // The /path: folder exists but holds no baseq2, while another folder does and is reached only
    // through the picker.
    tp.dir.MakeDir("empty");
    tp.dir.MakeDir("real/baseq2");
    std::string path = tp.dir / "empty";
    Launcher l(tp.platform, "/debug /path:" + path);
    l.globals.DebugMode = true;
    const std::string text = "Quake2 was not found in the directory specified in the command line."
                             "\r\nThe directory specified is:\r\n" +
                             path;
    tp.dialogs.ExpectMessage(text, "Quake2 Not In Specifided Directory", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::OK);
    // Dialogs are queued in the order asked: the command-line box, the not-found question, the
    // picker, then the command-line box again because finding runs /path: once more after the
    // pick.
    ExpectNotFound(MsgAnswer::OK);
    tp.dialogs.ExpectBrowse("Select Quake2 Directory", tp.dir / "real");
    tp.dialogs.ExpectMessage(text, "Quake2 Not In Specifided Directory", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::OK);
    l.startup.CheckForQuake();
    EXPECT_TRUE(tp.dialogs.Done());
    // The picked folder is stored, and on the second pass the store read is what finds it, ending
    // the loop.
    EXPECT_EQ(tp.settings.Exact("Settings", "Quake2 Dir"), tp.dir / "real");
    EXPECT_EQ(tp.files.CurrentDir(), tp.dir / "real");
    // Eleven lines trace both passes: the first ends at the picker, the second repeats the /path:
    // lines and stops at the store read that succeeds.
    EXPECT_EQ(tp.log.lines, (Lines{"finding quake2...", "\t/path: used", "\t/path: dir is valid",
                                   "#Quake2 not found (baseq2) in " + path,
                                   "Reading Q2 dir from registery, default location C:\\Quake2",
                                   "#using browse for folder window to locate Quake2",
                                   "#Quake2 not in specifide folder...", "\t/path: used",
                                   "\t/path: dir is valid", "#Quake2 not found (baseq2) in " + path,
                                   "Reading Q2 dir from registery, default location C:\\Quake2"}));
}

TEST_F(StartupTest, MissingPathFolderAsksAndCancelCloses) {
    // The message shows this path as ~/NoSuch: the drive prefix and trailing backslash do not
    // appear in it.
    Launcher l(tp.platform, "/debug /path:C:\\NoSuch\\");
    l.globals.DebugMode = true;
    tp.dialogs.ExpectMessage("The Quake2 directory specified in the command line\r\ndoes not "
                             "exist. The directory specified is:\r\n~/NoSuch",
                             "Quake2 Directory Does Not Exist", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::Cancel);
    // Cancel on the does-not-exist box ends the program at once.
    EXPECT_THROW(l.startup.CheckForQuake(), ProgramEnd);
    EXPECT_EQ(LogFrom(0, 3),
              (Lines{"finding quake2...", "\t/path: used", "\t/path: dir not valid..."}));
    // Closed before the store was read: AlwaysSave is still off and nothing is written.
    EXPECT_EQ(tp.settings.puts, 0);
    // Even a start-up cut short writes the closing line and then a rule of 37 "=" characters.
    EXPECT_EQ(Log(3), "Closing Velmora - 2026-12-13 09:30:05");
    EXPECT_EQ(Log(4), std::string(37, '='));
}

TEST_F(StartupTest, PathSwitchFindsTheFolderInTheCaseGivenAndShowsItAsGiven) {
    tp.dir.MakeDir("Q2/baseq2");
    // Two folders differ only in case, so the one used shows whether /path: keeps the case as
    // typed.
    tp.dir.MakeDir("q2/baseq2");
    std::string given = tp.dir / "Q2";
    for (char& c : given)
        if (c == '/') c = '\\';
    Launcher l(tp.platform, "/path:" + given);
    l.startup.CheckForQuake();
    // The backslashed Q2 finds the upper-case folder, not q2.
    EXPECT_EQ(tp.files.CurrentDir(), tp.dir / "Q2");

    std::string missing = tp.dir / "My Games/Quake2";
    std::string text = missing;
    for (char& c : text)
        if (c == '/') c = '\\';
    // The quoted path holds a space; the message shows it with slashes where the command line had
    // backslashes.
    Launcher quoted(tp.platform, "/path:\"" + text + "\" /debug");
    tp.dialogs.ExpectMessage("The Quake2 directory specified in the command line\r\ndoes not "
                             "exist. The directory specified is:\r\n" +
                                 missing,
                             "Quake2 Directory Does Not Exist", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::Cancel);
    EXPECT_THROW(quoted.startup.CheckForQuake(), ProgramEnd);
}

TEST_F(StartupTest, APathHoldingAQuoteIsRefusedRatherThanCut) {
    tp.dir.MakeDir("a/baseq2");
    // One folder is named up to the quote and another has the whole name; neither may be used.
    tp.dir.MakeDir("a\"b c/baseq2");
    std::string a = tp.dir / "a";
    for (char& c : a)
        if (c == '/') c = '\\';
    // The value read stops at the space as a"b, a name with a quote that does not exist, so the
    // does-not-exist box is shown instead of taking folder a.
    Launcher l(tp.platform, "/path:\"" + a + "\"b c\" /debug");
    tp.dialogs.ExpectMessage("The Quake2 directory specified in the command line\r\ndoes not "
                             "exist. The directory specified is:\r\n" +
                                 tp.dir / "a\"b",
                             "Quake2 Directory Does Not Exist", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::Cancel);
    EXPECT_THROW(l.startup.CheckForQuake(), ProgramEnd);
}

// A file is no folder to start in, though it exists: told as a folder that does not exist,
// not taken as valid while the start folder is quietly kept.
TEST_F(StartupTest, APathNamingAFileIsNoValidFolder) {
    tp.dir.MakeDir("start/baseq2");
    tp.dir.WriteFile("game.sh", "#!/bin/sh\n");
    // game.sh exists only as a file, and start/baseq2 is present too yet must not be fallen back
    // on.
    Launcher l(tp.platform, "/debug /path:" + tp.dir / "game.sh");
    l.globals.DebugMode = true;
    tp.dialogs.ExpectMessage("The Quake2 directory specified in the command line\r\ndoes not "
                             "exist. The directory specified is:\r\n" +
                                 tp.dir / "game.sh",
                             "Quake2 Directory Does Not Exist", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::Cancel);
    EXPECT_THROW(l.startup.CheckForQuake(), ProgramEnd);
    // The log calls the file not valid, just as for a missing folder.
    EXPECT_EQ(LogFrom(0, 3),
              (Lines{"finding quake2...", "\t/path: used", "\t/path: dir not valid..."}));
}

TEST_F(StartupTest, MissingPathFolderWithOkGoesOnToThePicker) {
    tp.dir.MakeDir("picked/baseq2");
    // Lower-case drive and name show as ~/nosuch in the message, as with upper case.
    Launcher l(tp.platform, "/path:c:\\nosuch");
    tp.dialogs.ExpectMessage("The Quake2 directory specified in the command line\r\ndoes not "
                             "exist. The directory specified is:\r\n~/nosuch",
                             "Quake2 Directory Does Not Exist", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::OK);
    // OK on the does-not-exist box leads to the not-found question, then the picker; the
    // command-line box is asked again on the second pass and OK lets the stored pick be used.
    ExpectNotFound(MsgAnswer::OK);
    tp.dialogs.ExpectBrowse("Select Quake2 Directory", tp.dir / "picked");
    tp.dialogs.ExpectMessage("The Quake2 directory specified in the command line\r\ndoes not "
                             "exist. The directory specified is:\r\n~/nosuch",
                             "Quake2 Directory Does Not Exist", MsgButtons::OKCancel,
                             MsgIcon::Critical, MsgAnswer::OK);
    l.startup.CheckForQuake();
    EXPECT_EQ(tp.files.CurrentDir(), tp.dir / "picked");
    // Exactly one store write, made when the picked folder is stored.
    EXPECT_EQ(tp.settings.puts, 1);
}

TEST_F(StartupTest, WithNoQuakeAnywhereEveryAnswerButAFolderEndsTheLauncher) {
    // The steam folder exists but holds no baseq2; the list of usual places begins with a folder
    // that does not exist.
    tp.dir.MakeDir("steam/Quake 2");
    tp.shell.quakeFolders = {tp.dir / "nowhere", tp.dir / "steam/Quake 2", tp.Home()};
    struct Case {
        const char* what;
        MsgAnswer wanted;
        bool picker;
    };
    // Two ways to give up: Cancel on the question, or OK followed by the picker returning no
    // folder.
    for (const Case& c : {Case{"Cancel on the question", MsgAnswer::Cancel, false},
                          Case{"Cancel or the close box of the picker", MsgAnswer::OK, true}}) {
        SCOPED_TRACE(c.what);
        // The fixture platform is shared by both passes, so the log and the record of picker start
        // folders are reset each time.
        tp.log.lines.clear();
        tp.dialogs.browseStarts.clear();
        Launcher l(tp.platform, "/debug");
        l.globals.DebugMode = true;
        ExpectNotFound(c.wanted);
        // The picker answering with an empty folder stands for Cancel or its close box.
        if (c.picker) tp.dialogs.ExpectBrowse("Select Quake2 Directory", "");
        EXPECT_THROW(l.startup.CheckForQuake(), ProgramEnd);
        EXPECT_TRUE(tp.dialogs.Done());
        // The picker opens in the first usual place that exists.
        EXPECT_EQ(tp.dialogs.browseStarts, c.picker ? Lines{tp.dir / "steam/Quake 2"} : Lines{});
        // The closing line follows two finding lines, or three once the picker was used.
        EXPECT_EQ(Log(c.picker ? 3 : 2), "Closing Velmora - 2026-12-13 09:30:05");
        // Ending here writes nothing to the store in either case.
        EXPECT_EQ(tp.settings.puts, 0);
    }
}

TEST_F(StartupTest, AFolderWithoutBaseq2IsStoredToldAndThePickerComesBack) {
    tp.dir.MakeDir("Empty Folder");
    // baseq2 is a file here, so the chosen folder holds no game.
    tp.dir.WriteFile("Empty Folder/baseq2", "a file of that name is no game");
    tp.dir.MakeDir("Games/Quake2/baseq2");
    Launcher l(tp.platform, "/debug");
    l.globals.DebugMode = true;
    const std::string empty = tp.dir / "Empty Folder";
    auto expectNotThere = [&](MsgAnswer answer) {
        tp.dialogs.ExpectMessage("Quake2 was not found in the directory chosen.\r\nThe directory "
                                 "chosen is:\r\n" +
                                     empty,
                                 "Quake2 Not In Specifided Directory", MsgButtons::OKCancel,
                                 MsgIcon::Critical, answer);
    };
    // Flow: not-found question, picker gives the empty folder, the chosen-folder box with OK, then
    // the picker again with the real folder.
    ExpectNotFound(MsgAnswer::OK);
    tp.dialogs.ExpectBrowse("Select Quake2 Directory", empty);
    expectNotThere(MsgAnswer::OK);
    tp.dialogs.ExpectBrowse("Select Quake2 Directory", tp.dir / "Games/Quake2");
    l.startup.CheckForQuake();
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_EQ(tp.files.CurrentDir(), tp.dir / "Games/Quake2");
    EXPECT_EQ(tp.settings.Exact("Settings", "Quake2 Dir"), tp.dir / "Games/Quake2");
    // Two writes, one per folder picked, the empty one included, as the test name says.
    EXPECT_EQ(tp.settings.puts, 2);
    // With no usual place at hand the picker opens where it always did.
    EXPECT_EQ(tp.dialogs.browseStarts, (Lines{"", ""}));

    // Second half: the empty folder is now stored and the start folder current again, so the same
    // question and picker follow.
    tp.files.ChangeDir(tp.Start());
    tp.settings.Set("Settings", "Quake2 Dir", empty);
    Launcher again(tp.platform, "");
    tp.dialogs.ExpectMessage("Quake 2 was not found. Choose the folder that holds its baseq2 "
                             "folder.",
                             "Quake2 Not Found", MsgButtons::OKCancel, MsgIcon::Exclamation,
                             MsgAnswer::OK);
    tp.dialogs.ExpectBrowse("Select Quake2 Directory", empty);
    // Cancel on the chosen-folder box ends the program instead of reopening the picker.
    expectNotThere(MsgAnswer::Cancel);
    EXPECT_THROW(again.startup.CheckForQuake(), ProgramEnd);
}

TEST_F(StartupTest, ShutdownSavesOnlyWithAlwaysSaveAndAlwaysLogs) {
    tp.dir.MakeDir("start/baseq2");
    // "-1" is the stored true form and " 0" the padded false form; only the first should save on
    // close.
    for (const char* stored : {"-1", " 0"}) {
        // A local platform per pass keeps one pass's store writes out of the next; the fixture's
        // tp is not used in the loop.
        test::TestPlatform local;
        local.dir.MakeDir("start/baseq2");
        local.settings.Set("Settings", "AlwaysSave", stored);
        Launcher l(local.platform, "/debug");
        l.startup.Form_Load();
        l.frmMain.txtFrag.SetText("25");
        // Cleared so the last two lines checked come only from the close.
        local.log.lines.clear();
        EXPECT_THROW(l.startup.CloseLauncher(), ProgramEnd);
        // The edited frag limit reaches the store only when AlwaysSave was stored as "-1".
        bool saved = std::string(stored) == "-1";
        EXPECT_EQ(local.settings.Exact("Settings", "Frag"),
                  saved ? std::optional<std::string>("25") : std::nullopt);
        EXPECT_EQ(local.log.lines.back(), std::string(37, '='));
        EXPECT_EQ(local.log.lines[local.log.lines.size() - 2],
                  "Closing Velmora - 2026-12-13 09:30:05");
        // A second close does not run the shutdown again.
        size_t lines = local.log.lines.size();
        // The second close still throws but adds no log lines.
        EXPECT_THROW(l.startup.CloseLauncher(), ProgramEnd);
        EXPECT_EQ(local.log.lines.size(), lines);
    }
}

TEST_F(StartupTest, ExitWithoutSavingWritesNothing) {
    tp.dir.MakeDir("start/baseq2");
    Launcher l(tp.platform, "/debug");
    l.startup.Form_Load();
    size_t lines = tp.log.lines.size();
    int puts = tp.settings.puts;
    // Unlike CloseLauncher, this exit writes neither the closing lines nor any setting.
    EXPECT_THROW(l.startup.mnu_End_Click(), ProgramEnd);
    EXPECT_EQ(tp.log.lines.size(), lines);
    EXPECT_EQ(tp.settings.puts, puts);
}

TEST_F(StartupTest, GoNowHidesTheWindow) {
    // A map and a ctf mod exist on disk, yet the lists are checked empty below.
    tp.dir.MakeDir("start/baseq2/maps");
    tp.dir.WriteFile("start/baseq2/maps/q2dm1.bsp", "");
    tp.dir.MakeDir("start/ctf");
    tp.dir.WriteFile("start/ctf/pak0.pak", "");
    tp.settings.Set("Settings", "CheckAllErrors", "0");
    tp.settings.Set("Settings", "CloseOnRun", "0");
    // /forcerun, /go:now and /noquake together with CheckAllErrors and CloseOnRun off make the
    // launch run during Form_Load.
    Launcher l(tp.platform, "velmora /debug /forcerun /go:now /noquake");
    // The launch closes the launcher before the window could be shown.
    EXPECT_THROW(l.startup.Form_Load(), ProgramEnd);
    // Neither list was filled before the launch ended start-up.
    EXPECT_EQ(l.frmMain.cboPatchName.ListCount(), 0);
    EXPECT_EQ(l.frmMain.cboMapName.ListCount(), 0);
    EXPECT_TRUE(l.globals.LaunchNow);
    EXPECT_FALSE(l.globals.InterfaceShown);
    // Log(1) follows the debug header, so hiding is the first step logged.
    EXPECT_EQ(Log(1), "/go:now... hiding interface");
    // No form is shown at all, not even the splash.
    EXPECT_TRUE(tp.dialogs.shownForms.empty());
}

// A launch during start-up that closes the launcher shows no window while its game is watched,
// the first run's welcome and options neither; a game that quits at once brings back the
// whole window, uncovered.
TEST_F(StartupTest, AskedLaunchThatClosesShowsNoWindowWhileItsGameIsWatched) {
    tp.dir.MakeDir("start/baseq2/maps");
    tp.dir.WriteFile("start/baseq2/maps/q2dm1.bsp", "");
    tp.settings.Set("Settings", "CheckAllErrors", "0");
    // holdWatch leaves the game watch pending, so each pass settles it or ends it badly by hand.
    tp.shell.holdWatch = true;
    // Started with `switches`, answered Yes to "Start Now?".
    auto askedStart = [this](const char* closeOnRun, const std::string& switches) {
        tp.settings.Set("Settings", "CloseOnRun", closeOnRun);
        auto l = std::make_unique<Launcher>(tp.platform, "velmora /map:q2dm1 " + switches);
        tp.dialogs.ExpectMessage("Launch Quake2 with these settings now?", "Start Now?",
                                 MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes);
        l->startup.Form_Load();
        return l;
    };
    struct Case {
        const char* closeOnRun;
        std::string switches;
    };
    // Two ways the launch closes the launcher: CloseOnRun "1", or CloseOnRun "0" with /end.
    for (const Case& c : {Case{"1", "/go:ask"}, Case{"0", "/go:ask /end"}}) {
        tp.dialogs.shownForms.clear();
        size_t started = tp.shell.started.size();
        auto l = askedStart(c.closeOnRun, c.switches);
        // Exactly one game is started per pass.
        EXPECT_EQ(tp.shell.started.size(), started + 1) << c.switches;
        EXPECT_TRUE(l->launching.ClosingAfterWatch()) << c.switches;
        // Only the splash was shown, and it is hidden again while the game is watched.
        EXPECT_EQ(tp.dialogs.shownForms, Lines{"About"}) << c.switches;
        EXPECT_FALSE(l->about.frmAbout.Visible()) << c.switches;
        EXPECT_FALSE(tp.dialogs.busy) << c.switches;
        // Settling the watch is what finally closes the program.
        EXPECT_THROW(tp.shell.lastWatch.settled(), ProgramEnd) << c.switches;
    }
    // A last launcher whose game quits at once, to show the window coming back.
    auto l = askedStart("1", "/go:ask");
    EXPECT_TRUE(l->launching.ClosingAfterWatch());
    tp.dialogs.ExpectMessage("Quake 2 quit after 0.2 seconds (exit status 1)",
                             "Quake2 Did Not Start", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    // The game ends after 0.2 seconds with exit status 1, the figures the box reports.
    tp.shell.lastWatch.endedBadly(GameEnd{0.2, 1, 0, {}, ""});
    // The whole window returns uncovered, with the map from the command line still selected.
    EXPECT_TRUE(l->frmMain.Visible());
    EXPECT_FALSE(l->frmMain.fraCover.Visible());
    EXPECT_EQ(l->frmMain.cboMapName.Text(), "q2dm1");
}

// A box while the game of a launch that closes the launcher is watched would hold its end back,
// with no window behind it: a mod tab's number out of range is told only if the window comes
// back, its game having quit at once.
TEST_F(StartupTest, ALaunchThatClosesTellsNoNumberOutOfRangeWhileItsGameIsWatched) {
    tp.dir.MakeDir("start/baseq2/maps");
    tp.dir.WriteFile("start/baseq2/maps/q2dm1.bsp", "");
    tp.settings.Set("Settings", "CheckAllErrors", "0");
    tp.settings.Set("Settings", "CloseOnRun", "1");
    // 150 is above the mod's powerup limit of 100.
    tp.settings.Set("Rampart", "Max Runes", "150");
    tp.shell.holdWatch = true;
    for (bool quitsAtOnce : {false, true}) {
        Launcher l(tp.platform, "velmora /map:q2dm1 /go:now");
        l.startup.Form_Load();
        EXPECT_TRUE(l.launching.ClosingAfterWatch());
        // While the watch is pending no limit box is shown and the text keeps 150.
        EXPECT_EQ(l.frmMain.txtMaxRunes.Text(), "150");
        if (!quitsAtOnce) {
            EXPECT_THROW(tp.shell.lastWatch.settled(), ProgramEnd);
            continue;
        }
        tp.dialogs.ExpectMessage("Quake 2 quit after 0.2 seconds (exit status 1)",
                                 "Quake2 Did Not Start", MsgButtons::OK, MsgIcon::Critical,
                                 MsgAnswer::OK);
        // The did-not-start box comes first, then the limit box once the window is back.
        tp.dialogs.ExpectMessage("The limit for the max number of powerups is 100", "Limit is 100",
                                 MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
        tp.shell.lastWatch.endedBadly(GameEnd{0.2, 1, 0, {}, ""});
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_TRUE(l.frmMain.Visible());
        // The field is brought down to the limit of 100.
        EXPECT_EQ(l.frmMain.txtMaxRunes.Text(), "100");
    }
}

// The tabs a start-up launch uses have their numbers checked before it: stored out of range
// (left so by an exit from the box), the game got them unchecked (numteams 9, countdown 2D1 read
// as 2). A profile given with /use: replaces them first, and is what is checked.
TEST_F(StartupTest, AStartUpLaunchGetsTheNumbersItsModTabsLetStand) {
    tp.dir.MakeDir("start/baseq2/maps");
    tp.dir.WriteFile("start/baseq2/maps/q2dm1.bsp", "");
    tp.dir.MakeDir("start/Rampart");
    tp.dir.WriteFile("start/Rampart/gamex86.dll", "");
    // Rampart's teams 3, team size 6 and powerups 40; the other fields as the defaults.
    tp.dir.WriteFile("start/p3.vel",
                     "-1,0,\"\",\"\",\"\",\"q2dm1\",\"8\",\"0\",\"0\",\"Rampart\",-1,0,1,1,"
                     "#FALSE#,0,0,0,\"\",#TRUE#\r\n16,0,\"0\"\r\n0,0,0,0,0\r\n0,0,0,0\r\n"
                     "#TRUE#,\"\"\r\n\"\"\r\n\"0\",0\r\n\"Rampart\",1\r\n0,0,0\r\n"
                     "\"3\",\"6\",\"40\"\r\n");
    tp.settings.Set("Settings", "CheckAllErrors", "0");
    tp.settings.Set("Settings", "CloseOnRun", "1");
    tp.shell.holdWatch = true;
    struct Case {
        std::string switches;
        bool told;
        std::vector<std::string> lines;
    };
    // Without a profile the stored numbers are checked down to their limits; with /use:p3 the
    // profile's 3 teams and 40 powerups are used and need no box.
    for (const Case& c :
         {Case{"", true, {"set countdown 20", "set maxrunes 100", "set numteams 5"}},
          Case{" /use:p3", false, {"set countdown 20", "set maxrunes 40", "set numteams 3"}}}) {
        SCOPED_TRACE(c.switches);
        // Set again each pass so both cases start from the same out-of-range numbers.
        tp.settings.Set("Rampart", "Max Num Teams", "9");
        tp.settings.Set("Rampart", "Max Runes", "500");
        // By the number rule, 2D1 reads as 2 times 10 to the power 1, 20, the countdown both cases
        // expect in the config.
        tp.settings.Set("Rampart", "Count Down", "2D1");
        if (c.told) {
            tp.dialogs.ExpectMessage("The limit for the max number of teams allowed is 5",
                                     "Limit is 5", MsgButtons::OK, MsgIcon::Information,
                                     MsgAnswer::OK);
            tp.dialogs.ExpectMessage("The limit for the max number of powerups is 100",
                                     "Limit is 100", MsgButtons::OK, MsgIcon::Information,
                                     MsgAnswer::OK);
        }
        Launcher l(tp.platform, "velmora /map:q2dm1 /mod:Rampart /hostgame /go:now" + c.switches);
        l.startup.Form_Load();
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_TRUE(l.launching.ClosingAfterWatch());
        // The server config written for the launch holds the values the game receives.
        std::string config = tp.dir.ReadFile("start/baseq2/VelServer.cfg").value_or("<missing>");
        for (const std::string& line : c.lines)
            EXPECT_NE(config.find(line + "\r\n"), std::string::npos) << line << "\n" << config;
        EXPECT_THROW(tp.shell.lastWatch.settled(), ProgramEnd);
        EXPECT_TRUE(tp.dialogs.Done());
    }
}

TEST_F(StartupTest, CleanUpAfterLoadBringsControlsIntoLine) {
    tp.dir.MakeDir("start/baseq2");
    tp.dir.MakeDir("start/CTF");
    Launcher l(tp.platform, "");
    FrmMain& f = l.frmMain;
    // Tab 2, the second host option and the text ctf, whose folder exists as CTF.
    f.tabGameType.Select(2);
    f.optHost[1].SetValue(true);
    f.cboPatchName.SetText("ctf");
    int passwordClicks = 0;
    f.chkPassword.Click = [&] { ++passwordClicks; };
    l.startup.CleanUpAfterLoad();
    // Clean-up returns the tabs to the first, sets the host label from the option chosen, keeps
    // ctf though its folder differs in case, and fires the password click once.
    EXPECT_EQ(f.tabGameType.SelectedIndex(), 0);
    EXPECT_EQ(f.lblHostMessage.Caption(), "Join A Game At");
    EXPECT_EQ(f.cboPatchName.Text(), "ctf");
    EXPECT_EQ(passwordClicks, 1);
    f.optHost[0].SetValue(true);
    // No folder named gone exists, so the mod text is cleared.
    f.cboPatchName.SetText("gone");
    l.startup.CleanUpAfterLoad();
    EXPECT_EQ(f.lblHostMessage.Caption(), "Host A Game As");
    EXPECT_EQ(f.cboPatchName.Text(), "");
}

TEST_F(StartupTest, F10ClosesAsExitAndEnterMovesTheFocusToRun) {
    tp.dir.MakeDir("start/baseq2");
    Launcher l(tp.platform, "");
    l.startup.Form_Load();
    FrmMain& f = l.frmMain;
    int checks = 0;
    f.txtMaxPlayers.LostFocus = [&] { ++checks; };
    f.SetFocus(f.txtMaxPlayers);
    // Keys other than F10 are not handled and return false.
    EXPECT_FALSE(f.KeyDown(Key::Other));
    // The hidden focus button moves the focus to Run, which fires the previous field's lost-focus
    // check once.
    f.cmdSetFocus.Click();
    EXPECT_EQ(f.ActiveControl(), &f.cmdRun_Quake);
    EXPECT_EQ(checks, 1);
    f.SetFocus(f.txtMaxPlayers);
    // F10 ends the program as Exit does, and FirstRun is stored as "0" on the way.
    EXPECT_THROW(f.KeyDown(Key::F10), ProgramEnd);
    EXPECT_EQ(tp.settings.Exact("Settings", "FirstRun"), "0");
}

TEST_F(StartupTest, PatchNameIsTheGameDirOrBaseq2) {
    Launcher l(tp.platform, "");
    // An empty mod name gives baseq2; a single space is not trimmed and stands as given.
    EXPECT_EQ(l.PatchName(), "baseq2");
    l.frmMain.cboPatchName.SetText(" ");
    EXPECT_EQ(l.PatchName(), " ");
    l.frmMain.cboPatchName.SetText("CTF");
    EXPECT_EQ(l.PatchName(), "CTF");
}

TEST(MainWindowModel, EveryControlHasItsDefaults) {
    FrmMain f;
    EXPECT_EQ(f.Caption(), "Velmora - Marrow Edition");
    // Find looks a control up by its name with the array index in parentheses, giving the same
    // control as chkDMFlag[8].
    EXPECT_EQ(f.Find("chkDMFlag(8)")->Caption(), "Freindly Fire");
    EXPECT_EQ(f.chkDMFlag[8].ToolTipText(),
              "Players cannot hurt their teammates (no friendly fire).");
    EXPECT_EQ(f.txtMaxPlayers.Text(), "8");
    EXPECT_EQ(f.MaxPlayScroll.Min(), 256);
    EXPECT_EQ(f.MaxPlayScroll.Max(), 2);
    EXPECT_EQ(f.MaxPlayScroll.Value(), 8);
    EXPECT_EQ(f.vsRampartMaxNumTeams.Value(), 5);
    EXPECT_EQ(f.vsRampartMaxNumTeams.Min(), 5);
    EXPECT_FALSE(f.txtExtraDMFlag.Enabled());
    EXPECT_FALSE(f.cmdAdvancedOptions.Visible());
    EXPECT_EQ(f.fraAddidCommands.Caption(), "Additonal Command Line Paramaters ");
    EXPECT_EQ(f.ServeTypeFrame.Caption(), "Sever Type");
    EXPECT_TRUE(f.ListenServer.Value());
    EXPECT_TRUE(f.optHost[0].Value());
    EXPECT_EQ(f.tabGameType.Tabs(),
              (std::vector<std::string>{"Standard", "Rampart", "KOR", "Warband"}));
    EXPECT_EQ(f.cboRampartRule.ListCount(), 5);
    EXPECT_EQ(f.cboRampartRule.Text(), "");
    EXPECT_EQ(f.Find("chkKORCTFDMFlags(1)")->Caption(), "Can't Harm Teammates Armour");
    EXPECT_EQ(f.Find("cmbRampEditMOTD")->Caption(), "Edit File");
    EXPECT_EQ(f.chkRampartGame.Caption(), "When this mod is selected use these additonal options");
    // The control count pins the whole set, so adding or removing a control must change this
    // number.
    EXPECT_EQ(f.Controls().size(), 122u);
}

} // namespace
} // namespace vel
