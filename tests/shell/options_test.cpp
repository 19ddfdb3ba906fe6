/*
 * Tests the options window and changing the game folder. OptionsTest builds the launcher. Its Open
 * installs a show hook that casts the shown form to FrmOptions and runs the given actions, clicks
 * the options menu item and then removes the hook, so every action happens while the modal window
 * is up. Afterwards the tests compare the launcher's Globals, the log lines, the settings store
 * and the main window's lists. QuakeFolderTest adds a second game folder, each folder holding its
 * own maps, mods, configs and address book.
 */
#include "support/launcher_fixture.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;

struct OptionsTest : test::LauncherTest {
    OptionsTest() { Make(); }
    Options& options() { return launcher->options; }
    FrmOptions& w() { return launcher->options.frmOptions; }
    Globals& g() { return launcher->globals; }
    // Opens the window from the menu and acts in it as the user.
    void Open(const std::function<void(FrmOptions&)>& act) {
        // dynamic_cast to a reference throws std::bad_cast if some other form is shown, so a stray
        // window fails the test.
        tp.dialogs.onShowForm = [act](Form& f) { act(dynamic_cast<FrmOptions&>(f)); };
        launcher->rmbMenu.mnuRMBOptions.Click();
        // Cleared so that a later showing of any window runs no stale action.
        tp.dialogs.onShowForm = nullptr;
    }
};

// Pairs a flag in Globals with the box that shows it; box is only a label for failure messages.
struct FlagCase {
    const char* box;
    bool Globals::*flag;
    CheckBox FrmOptions::*check;
};

const FlagCase kFlags[] = {
    {"chkAutoCreateAutoexec", &Globals::AutoCreateAutoexec, &FrmOptions::chkAutoCreateAutoexec},
    {"chkSaveOnExit", &Globals::AlwaysSave, &FrmOptions::chkSaveOnExit},
    {"chkAllErrors", &Globals::CheckAllErrors, &FrmOptions::chkAllErrors},
    {"chkDelMapStar", &Globals::DelAllMapFiles, &FrmOptions::chkDelMapStar},
    {"chkCheckAllMaps", &Globals::CheckForMaps, &FrmOptions::chkCheckAllMaps},
    {"chkJoinFromAddress", &Globals::AutoJoin, &FrmOptions::chkJoinFromAddress},
    {"chkAddIDMaps", &Globals::AddIDMaps, &FrmOptions::chkAddIDMaps},
};

// For each flag, the test sets only that flag, checks that only its box is ticked, inverts every
// box and presses OK, then checks that every flag came back inverted. A box wired to the wrong
// flag fails one of these seven passes.
TEST_F(OptionsTest, EachFlagIsShownByItsOwnBoxAndComesBackFromIt) {
    for (const FlagCase& c : kFlags) {
        // Every flag is reset first so the previous pass's inverted values do not carry over.
        for (const FlagCase& other : kFlags)
            g().*other.flag = false;
        g().*c.flag = true;
        Open([&](FrmOptions& f) {
            for (const FlagCase& other : kFlags)
                EXPECT_EQ((f.*other.check).Value(), other.flag == c.flag ? 1 : 0)
                    << c.box << " shown, looking at " << other.box;
            // Swap: this box off, every other box on.
            for (const FlagCase& other : kFlags)
                (f.*other.check).SetValue(other.flag == c.flag ? 0 : 1);
            f.cmdOK.PressFromUser();
        });
        for (const FlagCase& other : kFlags)
            EXPECT_EQ(g().*other.flag, other.flag != c.flag) << c.box << " saved, " << other.box;
    }
}

TEST_F(OptionsTest, TextsAndTheConfigListRoundTrip) {
    // The config list holds only baseq2's .cfg files, after [none], with ctf.cfg and notes.txt
    // left out. autoexec.cfg comes before Server.CFG although 'S' sorts before 'a' by byte value,
    // so the order ignores case.
    tp.dir.WriteFile("start/baseq2/Server.CFG", "");
    tp.dir.WriteFile("start/baseq2/autoexec.cfg", "");
    tp.dir.WriteFile("start/baseq2/notes.txt", "");
    tp.dir.WriteFile("start/ctf/ctf.cfg", "");
    g().AlwaysIncCommand = "exec \"user.cfg\"";
    g().AlwaysExecCFG = "Server.CFG";
    g().GameProgram = "/usr/games/quake2";
    Open([](FrmOptions& f) {
        EXPECT_EQ(f.cmbCFGAlwaysExec.Items(), (Lines{"[none]", "autoexec.cfg", "Server.CFG"}));
        EXPECT_EQ(f.cmbCFGAlwaysExec.Text(), "Server.CFG");
        // In this list, index 1 is custom.cfg, which the selection below picks.
        EXPECT_EQ(f.txtCFGAlwaysInc.Items(), (Lines{"exec \"..\\baseq2\\autoexec.cfg\"",
                                                    "exec \"custom.cfg\"", "exec \"user.cfg\""}));
        EXPECT_EQ(f.txtCFGAlwaysInc.Text(), "exec \"user.cfg\"");
        EXPECT_EQ(f.txtGameProgram.Text(), "/usr/games/quake2");
        f.txtCFGAlwaysInc.SetListIndex(1);
        f.cmbCFGAlwaysExec.SetListIndex(0);
        // An empty game program is saved as empty.
        f.txtGameProgram.SetText("");
        f.cmdOK.PressFromUser();
    });
    EXPECT_EQ(g().AlwaysIncCommand, "exec \"custom.cfg\"");
    // Stored as it stands; the command line treats it as no file.
    EXPECT_EQ(g().AlwaysExecCFG, "[none]");
    EXPECT_EQ(g().GameProgram, "");
    EXPECT_TRUE(Has("Chaning Options..."));
    EXPECT_TRUE(Has("\tChanges saved"));

    // Shown again, the window is filled anew: the list has not grown.
    Open([](FrmOptions& f) {
        // Still three entries, not six.
        EXPECT_EQ(f.cmbCFGAlwaysExec.ListCount(), 3);
        EXPECT_EQ(f.cmbCFGAlwaysExec.Text(), "[none]");
        f.cmdCancel.PressFromUser();
    });
}

TEST_F(OptionsTest, WithNoConfigFilesOnlyNoneIsOfferedAndAnEmptySettingShowsIt) {
    g().AlwaysExecCFG = "";
    Open([](FrmOptions& f) {
        EXPECT_EQ(f.cmbCFGAlwaysExec.Items(), Lines{"[none]"});
        EXPECT_EQ(f.cmbCFGAlwaysExec.Text(), "[none]");
        f.cmdCancel.PressFromUser();
    });
}

// Both ways out of the window must leave the globals and the settings store unchanged.
TEST_F(OptionsTest, CancelAndTheCloseBoxChangeNothing) {
    g().CheckAllErrors = true;
    g().AlwaysIncCommand = "exec \"user.cfg\"";
    auto change = [](FrmOptions& f) {
        f.chkAllErrors.SetValue(0);
        f.txtCFGAlwaysInc.SetText("exec \"other.cfg\"");
        f.txtGameProgram.SetText("/opt/q2pro");
    };
    Open([&](FrmOptions& f) {
        change(f);
        f.cmdCancel.PressFromUser();
    });
    EXPECT_TRUE(Has("\tchanges canceled"));
    // Counting from here shows how many lines the second opening writes.
    size_t lines = tp.log.lines.size();
    Open([&](FrmOptions& f) {
        change(f);
        f.CloseBox();
    });
    EXPECT_FALSE(w().Visible());
    // The close box writes no line of its own; the second opening wrote only its first line.
    EXPECT_EQ(tp.log.lines.size(), lines + 1);
    EXPECT_EQ(tp.log.lines.back(), "Chaning Options...");
    EXPECT_TRUE(g().CheckAllErrors);
    EXPECT_EQ(g().AlwaysIncCommand, "exec \"user.cfg\"");
    EXPECT_EQ(g().GameProgram, "");
    EXPECT_EQ(tp.settings.puts, 0);
}

// Only a stored -1 reads as ticked; 1 and yes both read as unticked.
TEST_F(OptionsTest, StoredFlagsOtherThanMinusOneShowUnticked) {
    tp.settings.Set("Settings", "AlwaysSave", "1");
    tp.settings.Set("Settings", "CheckAllErrors", "yes");
    tp.settings.Set("Settings", "AutoJoin", "-1");
    // LoadStuff reads the settings into the globals before the window shows them.
    launcher->store.LoadStuff();
    Open([](FrmOptions& f) {
        EXPECT_EQ(f.chkSaveOnExit.Value(), 0);
        EXPECT_EQ(f.chkAllErrors.Value(), 0);
        EXPECT_EQ(f.chkJoinFromAddress.Value(), 1);
        // Missing keys keep their defaults.
        EXPECT_EQ(f.chkDelMapStar.Value(), 1);
        EXPECT_EQ(f.chkCheckAllMaps.Value(), 0);
        // OK with unchanged flags writes nothing, so AlwaysSave stays false and puts stays 0.
        f.cmdOK.PressFromUser();
    });
    EXPECT_FALSE(g().AlwaysSave);
    EXPECT_EQ(tp.settings.puts, 0);
}

// The hosts prompt is answered Yes and the commands prompt No, in the order the buttons are
// pressed.
TEST_F(OptionsTest, ClearedHistoriesStayClearedAfterCancelAndAfterARestart) {
    tp.settings.Set("cboHostName", " 0Host", "frag.example.org");
    tp.settings.Set("cboHostName", "CurrentHost", "frag.example.org");
    tp.settings.Set("AddidComand", " 0Com", "+set cheats 1");
    tp.settings.Set("AddidComand", "Current", "+set cheats 1");
    launcher->store.LoadStuff();
    tp.dialogs.ExpectMessage("Are you sure want to clear the cboHostName history?",
                             "Clear cboHostName History", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes);
    tp.dialogs.ExpectMessage("Are you sure want to clear the command line history?",
                             "Clear Command History", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::No);
    Open([&](FrmOptions& f) {
        f.cmdClearHostHistory.PressFromUser();
        // At once, while the window is still open.
        EXPECT_EQ(frm().cboHostName.ListCount(), 0);
        EXPECT_EQ(frm().cboHostName.Text(), "");
        f.cmdClearComHistory.PressFromUser();
        f.cmdCancel.PressFromUser();
    });
    // The host history stays cleared although the window was cancelled. The command history keeps
    // its entry because the answer was No.
    EXPECT_EQ(frm().cboHostName.ListCount(), 0);
    EXPECT_EQ(frm().cboAddidCommand.Items(), Lines{"+set cheats 1"});

    tp.dialogs.ExpectMessage("Are you sure want to clear the command line history?",
                             "Clear Command History", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes);
    Open([](FrmOptions& f) {
        f.cmdClearComHistory.PressFromUser();
        f.CloseBox();
    });
    EXPECT_EQ(frm().cboAddidCommand.ListCount(), 0);
    EXPECT_EQ(frm().cboAddidCommand.Text(), "");

    // Closing takes the cleared histories' keys out, so they stay cleared at the next start.
    g().AlwaysSave = true;
    EXPECT_THROW(launcher->rmbMenu.mnu_Exit.Click(), ProgramEnd);
    // The current host key is written empty, while the list keys are removed, as the nullopt
    // checks below show.
    EXPECT_EQ(tp.settings.Exact("cboHostName", "CurrentHost"), "");
    // A second launcher on the same platform plays the next start.
    Launcher next(tp.platform, "");
    next.store.LoadStuff();
    EXPECT_EQ(next.frmMain.cboHostName.ListCount(), 0);
    EXPECT_EQ(next.frmMain.cboAddidCommand.ListCount(), 0);
    EXPECT_EQ(tp.settings.Exact("cboHostName", " 0Host"), std::nullopt);
    EXPECT_EQ(tp.settings.Exact("AddidComand", " 0Com"), std::nullopt);
}

TEST_F(OptionsTest, BrowseFillsTheGameProgramAndCancelKeepsIt) {
    // Two file dialogs are queued: the first returns empty, as a cancelled dialog does, and the
    // second returns a path.
    tp.dialogs.ExpectOpen("Select Game Program", "");
    tp.dialogs.ExpectOpen("Select Game Program", "/opt/yquake2/quake2");
    Open([](FrmOptions& f) {
        f.txtGameProgram.SetText("q2pro");
        f.cmdBrowseGameProgram.PressFromUser();
        // A cancelled dialog keeps the typed text.
        EXPECT_EQ(f.txtGameProgram.Text(), "q2pro");
        f.cmdBrowseGameProgram.PressFromUser();
        f.cmdOK.PressFromUser();
    });
    EXPECT_EQ(g().GameProgram, "/opt/yquake2/quake2");
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// A second Quake 2 folder beside the one the launcher started in.
struct QuakeFolderTest : OptionsTest {
    // Builds two folders. start, where the launcher runs, has map base, mod ctf and a one-entry
    // book; other has map other, mod rogue, autoexec.cfg and its own book; empty holds no game.
    // FirstRun 0 keeps startup to the splash and the main window.
    QuakeFolderTest() {
        tp.settings.Set("Settings", "FirstRun", "0");
        tp.dir.WriteFile("start/baseq2/maps/base.bsp", "IBSP");
        tp.dir.WriteFile("start/baseq2/user.cfg", "");
        tp.dir.WriteFile("start/ctf/gamex86.so", "");
        // A book is a count line followed by an alias line and an address line for each entry,
        // separated by \r\n.
        tp.dir.WriteFile("start/BrkAddress.brk", " 1 \r\nHome\r\n10.0.0.1\r\n");
        tp.dir.WriteFile("other/baseq2/maps/other.bsp", "IBSP");
        tp.dir.WriteFile("other/baseq2/autoexec.cfg", "");
        tp.dir.WriteFile("other/baseq2/server.cfg", "");
        tp.dir.WriteFile("other/rogue/gamex86.so", "");
        tp.dir.WriteFile("other/BrkAddress.brk", " 1 \r\nFar\r\n10.0.0.9\r\n");
        tp.dir.MakeDir("empty");
        Make("/debug");
        launcher->startup.Form_Load();
        // ctf is chosen so the test can see the folder change clear the mod.
        frm().cboPatchName.SetText("ctf");
    }
    // Gives the path as the options window displays it.
    std::string Shown(const std::string& rel) { return tp.files.ShownPath(tp.dir / rel); }
};

TEST_F(QuakeFolderTest, AnotherFolderIsUsedAtOnceStoredAndListedAsAtStart) {
    // The book was changed in this run: it belongs to the folder it was read from.
    launcher->addressBook.entries[1] = {"New", "10.0.0.2"};
    launcher->addressBook.AddressCount = 2;
    launcher->addressBookFile.MarkChanged();
    tp.dialogs.ExpectBrowse("Select Quake2 Directory", tp.dir / "other");
    Open([this](FrmOptions& f) {
        EXPECT_EQ(f.lblQuakeFolder.Caption(), Shown("start"));
        f.cmbCFGAlwaysExec.SetText("server.cfg");
        f.cmdBrowseQuakeFolder.PressFromUser();
        EXPECT_EQ(f.lblQuakeFolder.Caption(), Shown("other"));
        EXPECT_EQ(f.cmbCFGAlwaysExec.Items(), (Lines{"[none]", "autoexec.cfg", "server.cfg"}));
        EXPECT_EQ(f.cmbCFGAlwaysExec.Text(), "server.cfg");
        // Whichever button closes the window, the folder stays chosen.
        f.cmdCancel.PressFromUser();
    });
    // The picker starts in the current folder.
    EXPECT_EQ(tp.dialogs.browseStarts,
              std::vector<std::string>{tp.files.NativePath(tp.dir / "start")});
    EXPECT_EQ(tp.files.CurrentDir(), tp.files.NativePath(tp.dir / "other"));
    EXPECT_EQ(tp.settings.Exact("Settings", "Quake2 Dir"), tp.dir / "other");
    // The changed book is written to the start folder, and the other folder's one-entry book, with
    // alias Far, replaces it in memory.
    EXPECT_EQ(Read("BrkAddress.brk"), " 2 \r\nHome\r\n10.0.0.1\r\nNew\r\n10.0.0.2\r\n");
    EXPECT_EQ(launcher->addressBook.AddressCount, 1);
    EXPECT_EQ(launcher->addressBook.entries[0].Alias, "Far");
    // Maps and mods are listed again from the new folder, and the mod text is cleared because ctf
    // is not there.
    EXPECT_EQ(frm().cboMapName.Items(), Lines{"other"});
    EXPECT_EQ(frm().cboPatchName.Text(), "");
    EXPECT_EQ(frm().cboPatchName.Items(), Lines{"rogue"});
    // The edit button now names the autoexec.cfg found in the new folder.
    EXPECT_EQ(frm().cmdEditConf.Caption(), "Edit 'AUTOEXEC.CFG'");
    EXPECT_TRUE(frm().cmdEditConf.Enabled());
    EXPECT_TRUE(Has("Changing the Quake2 folder to " + tp.dir / "other"));

    // The shutdown writes the new folder's book there, and the next start uses the folder.
    EXPECT_THROW(launcher->rmbMenu.mnu_Exit.Click(), ProgramEnd);
    EXPECT_EQ(tp.dir.ReadFile("other/BrkAddress.brk"), " 1 \r\nFar\r\n10.0.0.9\r\n");
    // A file system rooted at empty plays a start from another folder; the stored Quake2 Dir
    // setting then takes the launcher to other.
    PosixFileSystem elsewhere(tp.dir / "empty", tp.Home());
    Platform next{tp.dialogs, elsewhere, tp.settings,   tp.shell,
                  tp.clock,   tp.log,    tp.dir.path(), tp.fileTypes};
    Launcher again(next, "");
    again.startup.Form_Load();
    EXPECT_EQ(elsewhere.CurrentDir(), tp.files.NativePath(tp.dir / "other"));
}

TEST_F(QuakeFolderTest, AFolderWithoutQuake2GetsStartUpsMessageAndTheOldFolderStays) {
    // Neither answer to the message changes the folder. Each pass queues a browse to empty, the
    // message and a cancelled browse.
    for (MsgAnswer answer : {MsgAnswer::OK, MsgAnswer::Cancel}) {
        tp.dialogs.ExpectBrowse("Select Quake2 Directory", tp.dir / "empty");
        tp.dialogs.ExpectMessage("Quake2 was not found in the directory chosen.\r\n"
                                 "The directory chosen is:\r\n" +
                                     tp.dir / "empty",
                                 "Quake2 Not In Specifided Directory", MsgButtons::OKCancel,
                                 MsgIcon::Critical, answer);
        tp.dialogs.ExpectBrowse("Select Quake2 Directory", ""); // the picker cancelled
        Open([this](FrmOptions& f) {
            f.cmdBrowseQuakeFolder.PressFromUser();
            f.cmdBrowseQuakeFolder.PressFromUser();
            EXPECT_EQ(f.lblQuakeFolder.Caption(), Shown("start"));
            f.cmdOK.PressFromUser();
        });
        EXPECT_TRUE(tp.dialogs.Done());
        // Nothing changed: the working folder, the stored folder setting, the map list and the mod
        // are as before.
        EXPECT_EQ(tp.files.CurrentDir(), tp.files.NativePath(tp.dir / "start"));
        EXPECT_EQ(tp.settings.Exact("Settings", "Quake2 Dir"), std::nullopt);
        EXPECT_EQ(frm().cboMapName.Items(), Lines{"base"});
        EXPECT_EQ(frm().cboPatchName.Text(), "ctf");
    }
}

// The new folder's damaged book is kept as it is, although the old one was changed.
TEST_F(QuakeFolderTest, ADamagedBookInTheNewFolderIsKeptUntilThePlayerChangesIt) {
    // The count says 7 while only one alias line follows, so the book cannot be read in full.
    tp.dir.WriteFile("other/BrkAddress.brk", " 7 \r\nFar\r\n");
    // The old book is marked changed, so it is saved on the switch, yet the new folder's damaged
    // file must not be overwritten.
    launcher->addressBookFile.MarkChanged();
    tp.dialogs.ExpectBrowse("Select Quake2 Directory", tp.dir / "other");
    tp.dialogs.ExpectMessage("Some entries of the address book could not be read.\r\nThe file "
                             "BrkAddress.brk is kept as it is until you change the address book.",
                             "Address Book Damaged", MsgButtons::OK, MsgIcon::Exclamation,
                             MsgAnswer::OK);
    Open([](FrmOptions& f) {
        f.cmdBrowseQuakeFolder.PressFromUser();
        f.cmdOK.PressFromUser();
    });
    EXPECT_THROW(launcher->rmbMenu.mnu_Exit.Click(), ProgramEnd);
    // Exit leaves the damaged file exactly as it was written.
    EXPECT_EQ(tp.dir.ReadFile("other/BrkAddress.brk"), " 7 \r\nFar\r\n");
}

} // namespace
} // namespace vel
