/*
 * Tests launching a game from the launcher: the Run button, the pop-up menu, the command-line
 * preview, the countdown window, batch files and starts made straight from the command line. Each
 * test builds a launcher through Start, then drives its controls. It reads the outcome from the
 * test platform: the shell's started lines and folders, the dialogs' queued expected messages and
 * form hooks, the log and the files on disk. Ending the program shows up as a thrown ProgramEnd.
 * WatchedLaunchTest holds the shell's watch of the started game, so a test decides itself when the
 * game settles or quits badly.
 */
#include "support/launcher_fixture.h"

#include <sys/stat.h>

namespace vel {
namespace {

struct LaunchTest : test::LauncherTest {
    Launcher& Start(const std::string& commandLine = "") {
        // Make replaces the launcher on each call, so one test can call Start twice and get a
        // fresh launcher from a new command line each time.
        Make(commandLine);
        // The activity log and the debug display both need "/debug"; "/forcerun" then starts.
        launcher->globals.DebugMode = launcher->routines.SwitchGiven("/debug");
        frm().cboMapName.SetText("q2dm1");
        return *launcher;
    }
    // The line the Run button gives the game with the window as it stands.
    std::string Expected() {
        // The log is cleared after ComString, so Has then only finds lines written by the launch
        // that follows.
        std::string line = launcher->commandLine.ComString();
        tp.log.lines.clear();
        return line;
    }
    // The launcher ends the program by throwing ProgramEnd, so a step that should close it is
    // wrapped here and the test goes on afterwards.
    void ExpectProgramEnd(const std::function<void()>& f) { EXPECT_THROW(f(), ProgramEnd); }
};

TEST_F(LaunchTest, RunStartsTheGameInTheQuakeFolderAndClosesOnRun) {
    Start("/debug /forcerun");
    std::string line = Expected();
    // Close On Run is left as Start leaves it, so /forcerun starts the game and the click then
    // ends the program.
    ExpectProgramEnd([&] { frm().cmdRun_Quake.Click(); });
    ASSERT_EQ(tp.shell.started.size(), 1u);
    EXPECT_EQ(tp.shell.started[0].first, line);
    // The second member of each started pair is the working folder, which must be the Quake folder
    // that tp.Start() returns.
    EXPECT_EQ(tp.shell.started[0].second, tp.Start());
    EXPECT_TRUE(Has("Launching Quake2 with command line : " + line));
    EXPECT_TRUE(Has("...Quake2 launched"));
}

TEST_F(LaunchTest, WithoutCloseOnRunTheLauncherStaysUsable) {
    Start();
    frm().chkCloseOnRun.SetValue(0);
    frm().cmdRun_Quake.Click();
    EXPECT_EQ(tp.shell.started.size(), 1u);
    // After a launch that stays, the window is enabled again and no dialog is left busy.
    EXPECT_TRUE(frm().Enabled());
    EXPECT_FALSE(tp.dialogs.busy);
}

TEST_F(LaunchTest, DebugShowsTheLineInsteadOfStartingUnlessForced) {
    Start("/debug");
    frm().chkCloseOnRun.SetValue(0);
    std::string line = Expected();
    // Answering Yes copies the shown line to the clipboard, and nothing is started.
    tp.dialogs.ExpectMessage(line + "\r\n\r\nCopy Command Line To Clipboard?",
                             "Quake2 Command line", MsgButtons::YesNo, MsgIcon::Information,
                             MsgAnswer::Yes);
    frm().cmdRun_Quake.Click();
    EXPECT_TRUE(tp.shell.started.empty());
    EXPECT_EQ(tp.shell.clipboard, line);
    EXPECT_TRUE(Has("Displaying command line (" + line + ")"));

    // A second Start builds a new launcher; adding /forcerun makes debug mode start the game
    // instead of showing the line.
    Start("/debug /forcerun");
    frm().chkCloseOnRun.SetValue(0);
    frm().cmdRun_Quake.Click();
    EXPECT_EQ(tp.shell.started.size(), 1u);
}

TEST_F(LaunchTest, NoquakeRunsEverythingButTheGame) {
    Start("/noquake /debug /forcerun");
    ExpectProgramEnd([&] { frm().cmdRun_Quake.Click(); });
    EXPECT_TRUE(tp.shell.started.empty());
    EXPECT_TRUE(Has("...Quake2 launched"));
    // Read gives "<missing>" for an absent file, so this checks that the server config was still
    // written.
    EXPECT_NE(Read("baseq2/VelServer.cfg"), "<missing>");
}

TEST_F(LaunchTest, GoNowClosesAfterTheLaunchAndAfterAStoppedCheck) {
    Start("/go:now");
    frm().chkCloseOnRun.SetValue(0);
    ExpectProgramEnd([&] { frm().cmdRun_Quake.Click(); });
    EXPECT_EQ(tp.shell.started.size(), 1u);

    Start("/go:now");
    // tp.shell.started is not cleared after the first launch, so the count of one below means the
    // stopped check started no second game, though the program still ends.
    launcher->globals.LaunchNow = true;
    launcher->globals.CheckAllErrors = true;
    frm().cboMapName.SetText("");
    tp.dialogs.ExpectMessage("No map selected!\r\nAre you sure you want to continue?",
                             "No Map, Continue?", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::No);
    ExpectProgramEnd([&] { frm().cmdRun_Quake.Click(); });
    EXPECT_EQ(tp.shell.started.size(), 1u);
}

TEST_F(LaunchTest, AFailedStartIsToldAndTheLauncherStaysOpen) {
    Start("/debug /forcerun");
    // With startResult false the shell's start fails, which takes the error path instead of the
    // "launched" log line.
    tp.shell.startResult = false;
    tp.dialogs.ExpectMessage("An Unknown Error Ocoured!\r\n",
                             "An Unknown Error Ocoured Running Quake2!", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    frm().cmdRun_Quake.Click();
    // Error lines in the log begin with '#'.
    EXPECT_TRUE(Has("#Unknown error running Quake2"));
    EXPECT_FALSE(Has("...Quake2 launched"));
    EXPECT_TRUE(frm().Enabled());
    EXPECT_FALSE(tp.dialogs.busy);
}

TEST_F(LaunchTest, PopupRunSkipsTheChecksWhateverItsCaption) {
    Start();
    launcher->globals.CheckAllErrors = true;
    frm().chkPassword.SetValue(1); // no password: the Run button would stop here
    // Choosing optHost[1] gives the join caption checked below and a line of just
    // "+menu_joinserver".
    frm().optHost[1].SetValue(true);
    frm().chkCloseOnRun.SetValue(0);
    // onPopupMenu runs in place of showing the menu; releasing the right mouse button on the Run
    // button opens it.
    tp.dialogs.onPopupMenu = [this](MenuItem& menu) {
        EXPECT_EQ(menu.children.size(), 3u);
        EXPECT_EQ(frm().mnuRMB_RunQuake.Caption(), "Join &Game");
        frm().mnuRMB_RunQuake.Click();
    };
    frm().cmdRun_Quake.MouseUp(MouseButton::Right);
    ASSERT_EQ(tp.shell.started.size(), 1u);
    EXPECT_EQ(tp.shell.started[0].first, "Quake2.exe +menu_joinserver");
}

// The Run button's menu starts the game: the box left runs its checks first, as for a click.
TEST_F(LaunchTest, TheRunMenuOpensOnceTheBoxLeftHasRunItsChecks) {
    Start();
    // The ctf folder must exist under the Quake folder for the patch box to accept "ctf".
    tp.dir.MakeDir("start/ctf");
    frm().chkCloseOnRun.SetValue(0);
    frm().chkMPOptions.SetValue(0);
    frm().SetFocus(frm().cboPatchName);
    // The patch box keeps the focus with an untidy " ctf/ ", so opening the menu first makes it
    // leave and tidy its text to "ctf". The game line then carries +set game "ctf".
    frm().cboPatchName.SetText(" ctf/ ");
    tp.dialogs.onPopupMenu = [this](MenuItem&) { frm().mnuRMB_RunQuake.Click(); };
    frm().cmdRun_Quake.MouseUp(MouseButton::Right);
    EXPECT_EQ(frm().cboPatchName.Text(), "ctf");
    ASSERT_EQ(tp.shell.started.size(), 1u);
    EXPECT_NE(tp.shell.started[0].first.find("+set game \"ctf\""), std::string::npos)
        << tp.shell.started[0].first;

    // A box that keeps the focus keeps the menu shut.
    int opened = 0;
    tp.dialogs.onPopupMenu = [&](MenuItem&) { ++opened; };
    frm().SetFocus(frm().cboAddidCommand);
    // The LostFocus handler takes the focus back, so the box never lets go and the menu never
    // opens.
    frm().cboAddidCommand.LostFocus = [this] { frm().SetFocus(frm().cboAddidCommand); };
    frm().cmdRun_Quake.MouseUp(MouseButton::Right);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(frm().ActiveControl(), &frm().cboAddidCommand);
}

TEST_F(LaunchTest, ThePreviewStartsTheLineAsEdited) {
    Start("/debug");
    frm().chkCloseOnRun.SetValue(0);
    std::string line = Expected();
    tp.dialogs.onShowForm = [&](Form& f) {
        auto& w = dynamic_cast<FrmComLine&>(f);
        // The preview opens with the same line the Run button would give.
        EXPECT_EQ(w.txtComLine.Text(), line);
        w.txtComLine.SetText("Quake2.exe +map q2dm3");
        w.cmdStartQ2.Click();
        // Start Q2 leaves the preview shown until Close is clicked.
        EXPECT_TRUE(w.Visible());
        w.cmdClose.Click();
    };
    frm().mnuRMB_Run_ViewComLine.Click();
    EXPECT_EQ(tp.dialogs.shownForms.back(), "Quake2 Command Line (modal)");
    ASSERT_EQ(tp.shell.started.size(), 1u);
    EXPECT_EQ(tp.shell.started[0].first, "Quake2.exe +map q2dm3");
    EXPECT_TRUE(Has("previewing command line..."));
    EXPECT_TRUE(Has("\tRunning Quake2"));
    EXPECT_TRUE(Has("\tclosing command line window"));
}

TEST_F(LaunchTest, CountdownLaunchesAfterTheTickThatShowsZero) {
    Start();
    frm().chkCloseOnRun.SetValue(0);
    std::vector<std::string> captions;
    tp.dialogs.onShowForm = [&](Form& f) {
        // The caption is recorded once when the window is shown and once per tick. Four captions
        // mean three ticks: the third shows 0, starts the game and hides the window, which ends
        // the loop.
        auto& w = dynamic_cast<FrmWait&>(f);
        captions.push_back(w.Caption());
        while (w.Visible()) {
            EXPECT_TRUE(tp.shell.started.empty());
            w.Timer1.Tick();
            captions.push_back(w.Caption());
        }
    };
    launcher->launching.ShowWait(3);
    EXPECT_EQ(captions, (std::vector<std::string>{"Launch Quake2 : 3", "Launch Quake2 : 2",
                                                  "Launch Quake2 : 1", "Launch Quake2 : 0"}));
    EXPECT_EQ(tp.shell.started.size(), 1u);
    // The timer is stopped once the game is launched.
    EXPECT_FALSE(launcher->launching.frmWait.Timer1.Enabled());
}

TEST_F(LaunchTest, CountdownCancelledLaunchesNothing) {
    Start();
    tp.dialogs.onShowForm = [](Form& f) {
        auto& w = dynamic_cast<FrmWait&>(f);
        w.Timer1.Tick();
        w.cmdCancel.Click();
        w.Timer1.Tick(); // a stopped timer does nothing
    };
    launcher->launching.ShowWait(5);
    // One tick from 5 leaves 4, and Cancel keeps that count.
    EXPECT_EQ(launcher->launching.WaitSeconds(), 4);
    EXPECT_TRUE(tp.shell.started.empty());
}

TEST_F(LaunchTest, BatchFileHoldsTheSixLines) {
    Start();
    frm().cboPatchName.SetText("ctf");
    tp.dir.MakeDir("scripts");
    tp.dir.WriteFile("scripts/ctf.bat", "old");
    // Answering No to the overwrite question leaves ctf.bat as it was and keeps the batch window
    // open.
    tp.dialogs.ExpectMessage(
        "ctf.bat already exists in " + tp.dir / "scripts" + "\r\nDo you want to overwrite it?",
        "Overwrite Existing File?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No);
    tp.dialogs.ExpectMessage("Batch File 'Friday.BAT'\r\nCreated Sucsesfully", "Created Batch File",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        // The name defaults to the patch name plus ".bat", and the folder defaults to the Quake
        // folder.
        EXPECT_EQ(w.txtBatch.Text(), "ctf.bat");
        EXPECT_EQ(w.dirBatch.Path(), tp.Start());
        w.dirBatch.SetPath(tp.dir / "scripts");
        // A name without an extension gets ".bat" added on OK, which finds the existing ctf.bat
        // and asks about it. A given extension keeps its case, as with "Friday.BAT".
        w.txtBatch.SetText("ctf");
        w.cmdOK.Click();
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.txtBatch.Text(), "ctf.bat");
        w.txtBatch.SetText("Friday.BAT");
        w.cmdOK.Click();
    };
    launcher->launching.MakeBatchFile();
    // The expected folder is "Z:" plus the Quake folder with backslashes; substr(3) drops the
    // leading "Z:\". For example, "/t/start" becomes "Z:\t\start", and the CD line then reads
    // "t\start".
    std::string folder = "Z:" + tp.Start();
    for (char& c : folder)
        if (c == '/') c = '\\';
    EXPECT_EQ(
        tp.dir.ReadFile("scripts/Friday.BAT"),
        "@echo off\r\nrem Created with Velmora - Marrow Edition v2.02\r\nZ:\r\nCD \\\r\nCD \"" +
            folder.substr(3) + "\"\r\n" + Expected() + "\r\n");
    EXPECT_EQ(tp.dir.ReadFile("scripts/ctf.bat"), "old");
    // Making the batch file leaves the current folder back at the Quake folder.
    EXPECT_EQ(tp.files.CurrentDir(), tp.Start());
}

TEST_F(LaunchTest, BatchFileNamesAndFailures) {
    Start();
    // The two messages are expected in this order: first the empty name, then the folder that
    // cannot be written.
    tp.dialogs.ExpectMessage("You must enter a name for the batch file", "No Name!", MsgButtons::OK,
                             MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.ExpectMessage("Unable to created batch file\r\nPlease check that drive '" +
                                 tp.dir / "missing" + "' is not full \r\nand is write enabled",
                             "Unable To Create Batch File", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        EXPECT_EQ(w.txtBatch.Text(), "StartQ2.bat");
        w.txtBatch.SetText("");
        w.cmdOK.Click();
        // An empty name is refused, and the box is filled with the default name again.
        EXPECT_EQ(w.txtBatch.Text(), "StartQ2.bat");
        w.dirBatch.SetPath(tp.dir / "missing");
        w.cmdOK.Click();
    };
    launcher->launching.MakeBatchFile();
    EXPECT_TRUE(frm().Enabled());

    launcher->globals.DebugMode = true;
    tp.dialogs.onShowForm = [](Form& f) { dynamic_cast<FrmBatchFile&>(f).cmdCancel.Click(); };
    launcher->launching.MakeBatchFile();
    // With the hook still clicking Cancel, ShowBatchFile returns no value.
    EXPECT_FALSE(launcher->launching.ShowBatchFile().has_value());
    EXPECT_TRUE(Has("\tBatch file canceled"));
}

TEST_F(LaunchTest, ABatchFileThatCannotBeCreatedWritesNoServerConfig) {
    Start("/debug");
    frm().chkMPOptions.SetValue(1);
    // optHost[0] with the multiplayer options on is a hosted game, which would get a server config
    // if the batch file were made.
    frm().optHost[0].SetValue(true);
    tp.dialogs.ExpectMessage("Unable to created batch file\r\nPlease check that drive '" +
                                 (tp.dir / "missing") + "' is not full \r\nand is write enabled",
                             "Unable To Create Batch File", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        w.dirBatch.SetPath(tp.dir / "missing");
        w.cmdOK.Click();
    };
    launcher->launching.MakeBatchFile();
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "<missing>");
    EXPECT_FALSE(Has("Setting Quake2 command line before launch..."));
}

TEST_F(LaunchTest, AReadOnlyBatchFileIsLeftAsItIs) {
    Start();
    tp.dir.MakeDir("scripts");
    tp.dir.WriteFile("scripts/StartQ2.bat", "kept");
    ::chmod((tp.dir / "scripts/StartQ2.bat").c_str(), 0444);
    tp.dialogs.ExpectMessage(
        "StartQ2.bat already exists in " + tp.dir / "scripts" + "\r\nDo you want to overwrite it?",
        "Overwrite Existing File?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes);
    tp.dialogs.ExpectMessage("Unable to created batch file\r\nPlease check that drive '" +
                                 tp.dir / "scripts" + "' is not full \r\nand is write enabled",
                             "Unable To Create Batch File", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        w.dirBatch.SetPath(tp.dir / "scripts");
        w.cmdOK.Click();
    };
    launcher->launching.MakeBatchFile();
    EXPECT_EQ(tp.dir.ReadFile("scripts/StartQ2.bat"), "kept");
}

// The window's pending events run while a launch is made: a second click, the preview's
// "Start Q2" or the pop-up's "Run Quake2" then start nothing more.
TEST_F(LaunchTest, ADoubleClickStartsOneGame) {
    Start();
    frm().chkCloseOnRun.SetValue(0);
    int again = 0;
    // onDoEvents runs whenever the launch lets pending events run. Every request made from there
    // comes during the launch and must start nothing.
    tp.dialogs.onDoEvents = [&] {
        ++again;
        frm().cmdRun_Quake.Click();
        launcher->launching.frmComLine.cmdStartQ2.Click();
        frm().mnuRMB_RunQuake.Click();
    };
    frm().cmdRun_Quake.Click();
    EXPECT_GT(again, 0);
    EXPECT_EQ(tp.shell.started.size(), 1u);
    tp.dialogs.onDoEvents = nullptr;
    frm().cmdRun_Quake.Click(); // the launch over, the next click is a launch of its own
    EXPECT_EQ(tp.shell.started.size(), 2u);
}

// The second click of a double click, a third, or Enter held down, come after the first launch
// is over: each within a second of the start or of the request before starts nothing; after a
// second's pause, a launch is new.
TEST_F(LaunchTest, RequestsWithinASecondOfAStartAreTheSameRequest) {
    Start("/debug /forcerun");
    frm().chkCloseOnRun.SetValue(0);
    // With 150 between clock reads, the twenty held clicks span three seconds (20 × 150 = 3000),
    // but each comes well within a second of the one before. The later step of 1000 makes the next
    // click a new launch.
    tp.clock.tickStep = 150;
    frm().cmdRun_Quake.Click();
    frm().cmdRun_Quake.Click();
    launcher->launching.frmComLine.cmdStartQ2.Click();
    frm().mnuRMB_RunQuake.Click();
    for (int held = 0; held < 20; ++held) // three seconds of a key repeating
        frm().cmdRun_Quake.Click();
    EXPECT_EQ(tp.shell.started.size(), 1u);
    EXPECT_TRUE(Has("\tQuake2 was started a moment ago: the request is taken as the same one"));
    tp.clock.tickStep = 1000;
    frm().cmdRun_Quake.Click();
    EXPECT_EQ(tp.shell.started.size(), 2u);
}

struct WatchedLaunchTest : LaunchTest {
    WatchedLaunchTest() {
        Start("/debug /forcerun");
        // holdWatch makes the shell keep the game's watch open, so the test ends it with settled
        // or endedBadly.
        tp.shell.holdWatch = true;
    }
};

// With Close On Run the window goes at once, and the launcher ends only once the game has
// come through its first seconds.
TEST_F(WatchedLaunchTest, CloseOnRunHidesTheWindowAndEndsOnceTheGameHasStarted) {
    frm().SetVisible(true);
    frm().cmdRun_Quake.Click();
    EXPECT_EQ(tp.shell.started.size(), 1u);
    EXPECT_FALSE(frm().Visible());
    // The launcher waits on the watch rather than ending at the click; only settled ends it.
    EXPECT_TRUE(launcher->launching.ClosingAfterWatch());
    EXPECT_TRUE(Has("\twatching Quake2 before closing..."));
    ExpectProgramEnd([&] { tp.shell.lastWatch.settled(); });
}

TEST_F(WatchedLaunchTest, AGameThatQuitsAtOnceIsToldAndTheWindowComesBack) {
    struct Case {
        GameEnd end;
        std::string text;
    };
    std::vector<Case> cases = {
        {{0.43,
          1,
          0,
          {"Yamagi Quake II", "Error: Couldn't add required directory x"},
          "/s/out.log"},
         "Quake 2 quit after 0.4 seconds (exit status 1), saying:\r\n\r\nYamagi Quake "
         "II\r\nError: Couldn't add required directory x\r\n\r\nAll it wrote is kept in "
         "/s/out.log"},
        {{2.0, 0, 11, {}, "/s/out.log"},
         "Quake 2 quit after 2.0 seconds (ended by signal 11)\r\n\r\nAll it wrote is kept in "
         "/s/out.log"},
    };
    for (const Case& c : cases) {
        frm().SetVisible(true);
        frm().cmdRun_Quake.Click();
        EXPECT_FALSE(frm().Visible());
        tp.dialogs.ExpectMessage(c.text, "Quake2 Did Not Start", MsgButtons::OK, MsgIcon::Critical,
                                 MsgAnswer::OK);
        // The expected message is queued before the game ends, since endedBadly shows it right
        // away.
        tp.shell.lastWatch.endedBadly(c.end);
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_TRUE(frm().Visible());
        EXPECT_TRUE(frm().Enabled());
        EXPECT_FALSE(launcher->launching.ClosingAfterWatch());
        // The log keeps the message's first line behind a '#'.
        EXPECT_TRUE(Has("#" + c.text.substr(0, c.text.find("\r\n"))));
        tp.shell.lastWatch.settled(); // nothing more comes of the watch
    }
}

TEST_F(WatchedLaunchTest, AGoodStartWithoutCloseOnRunIsQuiet) {
    frm().chkCloseOnRun.SetValue(0);
    frm().cmdRun_Quake.Click();
    tp.shell.lastWatch.settled();
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_TRUE(frm().Enabled());
    // The watch of an earlier launch tells nothing once another game has been started.
    GameWatch first = tp.shell.lastWatch;
    frm().cmdRun_Quake.Click();
    first.endedBadly(GameEnd{0.1, 1, 0, {}, ""});
    EXPECT_TRUE(tp.dialogs.Done());
}

// A launch-now start whose game quits at once brings back a whole window: the lists, the config
// button and the address book it had left out are read, keeping the choices of its command
// line, and an alias the player then adds is saved with the book.
TEST_F(LaunchTest, TheWindowALaunchNowBringsBackIsWhole) {
    // The book holds a count line, then a name line and an address line for each entry.
    tp.dir.WriteFile("start/BrkAddress.brk", " 1 \r\nLAN Box\r\n192.168.1.20\r\n");
    tp.dir.WriteFile("start/ctf/game.so", "");
    tp.dir.WriteFile("start/rogue/pak0.pak", "");
    tp.dir.WriteFile("start/baseq2/autoexec.cfg", "");
    tp.dir.WriteFile("start/baseq2/maps/q2dm1.bsp", "IBSP");
    tp.dir.WriteFile("start/ctf/maps/ctf1.bsp", "IBSP");
    tp.shell.holdWatch = true;
    Make("/mod:ctf /map:ctf1 /go:now");
    // With /go:now, Form_Load starts the game at once and leaves the lists unfilled and the window
    // hidden.
    launcher->startup.Form_Load();
    ASSERT_EQ(tp.shell.started.size(), 1u);
    EXPECT_TRUE(frm().cboPatchName.Items().empty());
    EXPECT_FALSE(frm().Visible());
    tp.dialogs.ExpectMessage("Quake 2 quit after 0.1 seconds (exit status 3)",
                             "Quake2 Did Not Start", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    // The quick quit brings the window back and fills the lists, keeping the ctf and ctf1 chosen
    // on the command line.
    tp.shell.lastWatch.endedBadly(GameEnd{0.1, 3, 0, {}, ""});
    EXPECT_TRUE(frm().Visible());
    EXPECT_EQ(frm().cboPatchName.Items(), (std::vector<std::string>{"ctf", "rogue"}));
    EXPECT_EQ(frm().cboPatchName.Text(), "ctf");
    EXPECT_EQ(frm().cboMapName.Items(), (std::vector<std::string>{"ctf1", "q2dm1"}));
    EXPECT_EQ(frm().cboMapName.Text(), "ctf1");
    EXPECT_EQ(frm().cmdEditConf.Caption(), "Edit 'AUTOEXEC.CFG'");
    EXPECT_EQ(launcher->addressBook.AddressCount, 1);

    AddressBookEditor& editor = launcher->addressBookEditor;
    tp.dialogs.onShowForm = [&](Form& f) {
        if (&f != &editor.frmNew) return;
        editor.frmNew.txtNewName.SetText("New One");
        editor.frmNew.txtNewAddress.SetText("1.2.3.4");
        editor.frmNew.cmdOK.Click();
    };
    editor.cmdAdd_Click();
    ExpectProgramEnd([&] { launcher->startup.Form_Unload(); });
    // Unloading saves the book with its count raised to 2 and the new entry added after the old
    // one.
    EXPECT_EQ(Read("BrkAddress.brk"), " 2 \r\nLAN Box\r\n192.168.1.20\r\nNew One\r\n1.2.3.4\r\n");
}

// A launch-now join reads the address book only to turn an alias into its address: a damaged
// book is not told in a start without a window, and the file is left as it was.
TEST_F(LaunchTest, ALaunchNowJoinsAnAliasAtItsAddressAndLeavesTheBookAlone) {
    for (std::string book :
         {" 1 \r\nLAN Box\r\n192.168.1.20\r\n", " 5 \r\nLAN Box\r\n192.168.1.20\r\nhalf"}) {
        tp.dir.WriteFile("start/BrkAddress.brk", book);
        tp.shell.started.clear();
        // "lan box" matches the entry "LAN Box", so the game connects to its address.
        Make("/hostname:\"lan box\" /joingame /go:now /end");
        ExpectProgramEnd([&] { launcher->startup.Form_Load(); });
        ASSERT_EQ(tp.shell.started.size(), 1u);
        EXPECT_EQ(tp.shell.started[0].first, "Quake2.exe +connect \"192.168.1.20\"");
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_EQ(Read("BrkAddress.brk"), book);
    }
}

// "/go:now /end" closes the launcher as before, after the game's first seconds.
TEST_F(WatchedLaunchTest, GoNowEndsAfterTheWatch) {
    // The fixture's own launcher is replaced here, and holdWatch is set again on the same shell.
    Start("/go:now /end");
    tp.shell.holdWatch = true;
    frm().chkCloseOnRun.SetValue(0);
    // ProcessCommandLine acts on /go:now and starts the game without a click.
    launcher->switches.ProcessCommandLine();
    EXPECT_EQ(tp.shell.started.size(), 1u);
    EXPECT_TRUE(launcher->launching.ClosingAfterWatch());
    ExpectProgramEnd([&] { tp.shell.lastWatch.settled(); });
}

} // namespace
} // namespace vel
