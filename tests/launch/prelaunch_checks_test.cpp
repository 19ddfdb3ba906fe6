/*
 * Runs the launcher's pre-launch checks through CheckOKRun with scripted dialogs. Each test sets
 * form controls, queues the message boxes or input prompts it expects along with their answers,
 * then checks the go/no-go result, the log lines and the files left on disk. The fixture builds a
 * launcher with every check switched on and a map chosen, so a test starts from a hosted game on a
 * map. OldLog and WithLogWindow work as a pair: the first plants an old console log with logging
 * turned on, and the second answers the log-found window through a callback run when that form is
 * shown.
 */
#include "support/launcher_fixture.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace vel {
namespace {

struct ChecksTest : test::LauncherTest {
    // Make() builds the launcher and has to come before anything touches it. CheckAllErrors is
    // turned on because, with it off, nothing is checked at all. A map is set so the no-map
    // question stays out of tests that are not about it.
    ChecksTest() {
        Make();
        launcher->globals.CheckAllErrors = true;
        frm().cboMapName.SetText("q2dm1");
    }
    PrelaunchChecks& checks() { return launcher->checks; }
    // Queues a question-icon message box that is expected in this run, and the answer `a` the
    // scripted dialogs give to it.
    void Ask(const std::string& text, const std::string& title, MsgButtons b, MsgAnswer a) {
        tp.dialogs.ExpectMessage(text, title, b, MsgIcon::Question, a);
    }
    // An old console log in baseq2, last written on 13 March 1999 at noon.
    void OldLog() {
        // Plants the log in start/baseq2, the game folder these tests launch from. Tests call
        // OldLog again to recreate the log after it has been deleted, moved or renamed.
        tp.dir.WriteFile("start/baseq2/qconsole.log", "old log");
        timespec times[2] = {{921326400, 0}, {921326400, 0}}; // 1999-03-13 12:00 UTC
        utimensat(AT_FDCWD, (tp.dir / "start/baseq2/qconsole.log").c_str(), times, 0);
        frm().cboAddidCommand.SetText("+set logfile 1");
    }
    // Runs the checks with the old-log window answered by `act`.
    bool WithLogWindow(const std::function<void(FrmLogFound&)>& act) {
        // The callback captures `act` by reference and stays installed after CheckOKRun returns,
        // so it is only valid during this call; the next WithLogWindow replaces it. The reference
        // dynamic_cast throws std::bad_cast if any other form is shown.
        tp.dialogs.onShowForm = [&](Form& f) {
            auto& w = dynamic_cast<FrmLogFound&>(f);
            act(w);
        };
        return checks().CheckOKRun();
    }
};

const std::string kDemoQuestion = "You have chosen to play a demo.\r\nBut you have also chosen a "
                                  "map.\r\nQuake2 will start on the map and not play the demo.\r\n"
                                  "Do you want to clear the map name?";

// With CheckAllErrors off, or with a launcher made with /nocheck even while it is on, a ticked
// password box with no password passes and nothing is logged.
TEST_F(ChecksTest, NothingIsCheckedWhenSwitchedOffOrWithNocheck) {
    frm().chkPassword.SetValue(1);
    launcher->globals.CheckAllErrors = false;
    EXPECT_TRUE(checks().CheckOKRun());
    // Make("/nocheck") rebuilds the launcher, which loses the earlier settings, so CheckAllErrors
    // and the password box are set again.
    Make("/nocheck");
    launcher->globals.CheckAllErrors = true;
    frm().chkPassword.SetValue(1);
    EXPECT_TRUE(checks().CheckOKRun());
    EXPECT_TRUE(tp.log.lines.empty());
}

TEST_F(ChecksTest, DemoWithAMapAsksToClearTheMap) {
    // The mixed-case "+DemoMap" is still recognised, as the lower-case log line at 65 shows. Each
    // run answers one queued question: Cancel stops the launch, No keeps the map, and Yes empties
    // the map box.
    frm().cboAddidCommand.SetText("+DemoMap demo1.dm2");
    Ask(kDemoQuestion, "Clear Map Name?", MsgButtons::YesNoCancel, MsgAnswer::Cancel);
    EXPECT_FALSE(checks().CheckOKRun());
    Ask(kDemoQuestion, "Clear Map Name?", MsgButtons::YesNoCancel, MsgAnswer::No);
    EXPECT_TRUE(checks().CheckOKRun());
    EXPECT_EQ(frm().cboMapName.Text(), "q2dm1");
    Ask(kDemoQuestion, "Clear Map Name?", MsgButtons::YesNoCancel, MsgAnswer::Yes);
    EXPECT_TRUE(checks().CheckOKRun());
    EXPECT_EQ(frm().cboMapName.Text(), "");
    EXPECT_EQ(tp.log.lines[0],
              "Checking for any posible problems with Velmora setup before launching Quake2...");
    EXPECT_EQ(tp.log.lines[1], "\t! +demomap and map name");
}

TEST_F(ChecksTest, JoiningWithADemoAsksEvenInSinglePlayer) {
    // Multiplayer is unchecked, yet joining (optHost[1]) with a map box naming a .DM2 file still
    // asks. The extension is matched in upper case here.
    frm().chkMPOptions.SetValue(0);
    frm().optHost[1].SetValue(true);
    frm().cboMapName.SetText("Demo1.DM2");
    Ask("You have selected to join a game, but\r\nyou are also attempting to play a "
        "demo.Continue running Quake2?",
        "Join Game And Playdemo, Continue?", MsgButtons::YesNo, MsgAnswer::No);
    EXPECT_FALSE(checks().CheckOKRun());
    EXPECT_TRUE(Has("\t! join game and demo is set in map box"));
}

TEST_F(ChecksTest, HostingWithoutAMapAsks) {
    // A map name of blanks only counts as no map.
    frm().cboMapName.SetText("  ");
    Ask("No map selected!\r\nAre you sure you want to continue?", "No Map, Continue?",
        MsgButtons::YesNo, MsgAnswer::No);
    EXPECT_FALSE(checks().CheckOKRun());
    frm().cboMapName.SetText("");
    frm().cboAddidCommand.SetText("+demomap x.dm2");
    EXPECT_TRUE(checks().CheckOKRun());
    frm().cboAddidCommand.SetText("");
    frm().optHost[1].SetValue(true);
    EXPECT_TRUE(checks().CheckOKRun());
}

TEST_F(ChecksTest, PasswordMustBeGivenAndValid) {
    frm().chkPassword.SetValue(1);
    // A password of blanks only counts as none; the run fails and puts the focus on the password
    // box.
    frm().txtPassword.SetText("   ");
    tp.dialogs.ExpectMessage("You must enter a password or disable the password option",
                             "No Password!", MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    EXPECT_FALSE(checks().CheckOKRun());
    EXPECT_EQ(frm().ActiveControl(), &frm().txtPassword);
    EXPECT_TRUE(Has("\t! pasword enabled but none entered"));
    // Focus is moved away first so the second check's effect on focus is not masked by the first.
    frm().SetFocus(frm().cmdRun_Quake);
    // A password holding a double quote is refused, and the message shows the password as typed.
    frm().txtPassword.SetText("a\"b");
    tp.dialogs.ExpectMessage("a\"b is not a valid password!", "Not A Valid Password!",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    EXPECT_FALSE(checks().CheckOKRun());
    EXPECT_TRUE(Has("\t! not vallid password"));
}

TEST_F(ChecksTest, OldConsoleLogOpensTheWindowUnlessLoggingIsOff) {
    OldLog();
    frm().cboAddidCommand.SetText("+set logfile 0");
    EXPECT_TRUE(checks().CheckOKRun());
    frm().cboAddidCommand.SetText("+set logfile 1");
    EXPECT_TRUE(WithLogWindow([](FrmLogFound& w) {
        EXPECT_EQ(w.Caption(), "QConsole.log file already in baseq2");
        EXPECT_EQ(w.lblCaption.Caption(), "A 'qconsole.log' file already exsist in baseq2. What do "
                                          "you want to do with this file?");
        // The proposed name comes from the log's modification time. The default destination is
        // "~/quake2 logs".
        EXPECT_EQ(w.txtFileName.Text(), "Quake2 Log (03-13-99).log");
        EXPECT_EQ(w.txtDest.Text(), "~/quake2 logs");
        w.txtDest.SetText("~/logs");
        w.cmdContinue.Click();
    }));
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/qconsole.log"), "old log");
    EXPECT_EQ(tp.settings.Exact("Settings", "Log File Dir"), "~/logs");
    EXPECT_TRUE(Has("\t! old qconsole.log file and -condebug in command line"));

    EXPECT_FALSE(WithLogWindow([](FrmLogFound& w) {
        EXPECT_EQ(w.txtDest.Text(), "~/logs");
        w.cmdCancel.Click();
    }));
}

// A native engine writes its log under the player's home, in a folder named like the game's:
// the log there is the one the game would write over.
TEST_F(ChecksTest, AnOldLogWhereANativeEngineWritesItOpensTheWindow) {
    // engineHome names the folder where a native engine writes. With the patch "ctf", the check
    // looks in that folder's ctf subfolder. The caption shows this full path, while a log in the
    // game folder is shown as just "baseq2".
    const std::string engine = tp.dir / "home/.local/share/YamagiQ2";
    tp.shell.engineHome = engine;
    tp.dir.MakeDir("start/ctf");
    tp.dir.MakeDir("home/.local/share/YamagiQ2/ctf");
    tp.dir.WriteFile("home/.local/share/YamagiQ2/ctf/qconsole.log", "engine log");
    frm().cboPatchName.SetText("ctf");
    frm().cboAddidCommand.SetText("+set logfile 1");
    EXPECT_TRUE(WithLogWindow([&](FrmLogFound& w) {
        EXPECT_EQ(w.Caption(), "QConsole.log file already in " + engine + "/ctf");
        EXPECT_EQ(w.lblCaption.Caption(), "A 'qconsole.log' file already exsist in " + engine +
                                              "/ctf. What do you want to do with this file?");
        // Move takes the typed folder and name, so the log lands as logs/ctf.log and is gone from
        // the engine folder.
        w.txtDest.SetText(tp.dir / "logs");
        w.txtFileName.SetText("ctf.log");
        w.cmdMove.Click();
    }));
    EXPECT_EQ(tp.dir.ReadFile("logs/ctf.log"), "engine log");
    EXPECT_FALSE(std::filesystem::exists(engine + "/ctf/qconsole.log"));
}

// The game program may be either engine: with a log in the game's folder and one where a
// native engine writes, each is offered, the game's folder first.
TEST_F(ChecksTest, AnOldLogInEachPlaceIsOfferedInTurn) {
    const std::string engine = tp.dir / "home/.yq2";
    tp.shell.engineHome = engine;
    OldLog();
    tp.dir.MakeDir("home/.yq2/baseq2");
    tp.dir.WriteFile("home/.yq2/baseq2/qconsole.log", "engine log");
    frm().cboAddidCommand.SetText("+set logfile 1");
    std::vector<std::string> offered;
    // Delete is clicked in each window in turn. Both logs are offered and both are removed, the
    // game folder's first.
    EXPECT_TRUE(WithLogWindow([&](FrmLogFound& w) {
        offered.push_back(w.Caption());
        w.cdmDelete.Click();
    }));
    EXPECT_EQ(offered,
              (std::vector<std::string>{"QConsole.log file already in baseq2",
                                        "QConsole.log file already in " + engine + "/baseq2"}));
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/qconsole.log"));
    EXPECT_FALSE(std::filesystem::exists(engine + "/baseq2/qconsole.log"));

    // Cancelled at the first, the second is not asked about and the game does not start.
    OldLog();
    tp.dir.WriteFile("home/.yq2/baseq2/qconsole.log", "engine log");
    offered.clear();
    EXPECT_FALSE(WithLogWindow([&](FrmLogFound& w) {
        offered.push_back(w.Caption());
        w.cmdCancel.Click();
    }));
    // After Cancel on the first window the engine's log is never offered and is left unchanged.
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(tp.dir.ReadFile("home/.yq2/baseq2/qconsole.log"), "engine log");
}

TEST_F(ChecksTest, DeleteAndRenameTheOldLog) {
    OldLog();
    EXPECT_TRUE(WithLogWindow([](FrmLogFound& w) { w.cdmDelete.Click(); }));
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/qconsole.log"));

    OldLog();
    // The answer "qconsole" is refused as the log's own name, with ".log" implied, and the window
    // stays open. The second answer already carries ".log" and becomes the new file name.
    tp.dialogs.ExpectInput("Enter new file name forqconsole.log", "Enter new file name",
                           "qconsole");
    tp.dialogs.ExpectMessage("You need to enter a diffrent name", "Velmora - Marrow Edition",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.ExpectInput("Enter new file name forqconsole.log", "Enter new file name",
                           "Quake2 Log (03-13-99).log");
    EXPECT_TRUE(WithLogWindow([](FrmLogFound& w) {
        w.cmdRename.Click();
        EXPECT_TRUE(w.Visible()); // the same name: the window stays
        w.cmdRename.Click();
        EXPECT_FALSE(w.Visible());
    }));
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/Quake2 Log (03-13-99).log"), "old log");

    // Renaming onto a log the player already keeps is refused and stops the launch.
    OldLog();
    // An answer without an extension gets ".log" appended. Here that collides with the file kept
    // from the previous rename, so an error is shown, the launch stops, and qconsole.log is kept.
    tp.dialogs.ExpectInput("Enter new file name forqconsole.log", "Enter new file name",
                           "Quake2 Log (03-13-99)");
    tp.dialogs.ExpectMessage("Error reanming file", "Velmora - Marrow Edition", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    EXPECT_FALSE(WithLogWindow([](FrmLogFound& w) { w.cmdRename.Click(); }));
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/qconsole.log"), "old log");
}

TEST_F(ChecksTest, RenamingTheOldLogToACaseVariantOfItsNameRenamesIt) {
    // Answers that differ from the log's name only in letter case are accepted as renames. ".log"
    // is appended when missing (QCONSOLE becomes QCONSOLE.log), and a typed extension is kept as
    // typed. The folder listing shows exactly one file, so the log was renamed rather than copied.
    for (auto [answer, file] :
         {std::pair{"QCONSOLE", "QCONSOLE.log"}, std::pair{"QConsole.LOG", "QConsole.LOG"}}) {
        // Each round starts from an empty baseq2 so the listing holds only what this round's
        // rename produced.
        std::filesystem::remove_all(tp.dir / "start/baseq2");
        tp.dir.MakeDir("start/baseq2");
        OldLog();
        tp.dialogs.ExpectInput("Enter new file name forqconsole.log", "Enter new file name",
                               answer);
        EXPECT_TRUE(WithLogWindow([](FrmLogFound& w) { w.cmdRename.Click(); })) << answer;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tp.dir / "start/baseq2"))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{file}) << answer;
        EXPECT_EQ(tp.dir.ReadFile("start/baseq2/" + std::string(file)), "old log");
    }
}

TEST_F(ChecksTest, MovingToTheProposedFolderUsesTheHomeFolder) {
    OldLog();
    EXPECT_TRUE(WithLogWindow([](FrmLogFound& w) {
        // With the destination left at its default, "~" resolves to the test home, and ".log" is
        // appended to "friday".
        w.txtFileName.SetText("friday");
        w.cmdMove.Click();
        EXPECT_FALSE(w.Visible());
    }));
    EXPECT_EQ(tp.dir.ReadFile("home/quake2 logs/friday.log"), "old log");
}

TEST_F(ChecksTest, MoveTheOldLog) {
    OldLog();
    // These two messages are taken in order by the first two Move clicks. An empty name puts the
    // focus back on the name box; a missing destination folder keeps the window open.
    tp.dialogs.ExpectMessage("You need to enter a file name", "Velmora - Marrow Edition",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.ExpectMessage("Unable to move qconsole.log\r\nThe destination directory must exist",
                             "Unable to move file", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    EXPECT_TRUE(WithLogWindow([this](FrmLogFound& w) {
        w.txtFileName.SetText("");
        w.cmdMove.Click();
        EXPECT_EQ(w.ActiveControl(), &w.txtFileName);
        w.txtFileName.SetText("friday");
        w.txtDest.SetText(tp.dir / "logs/deep");
        w.cmdMove.Click();
        EXPECT_TRUE(w.Visible());
        w.txtDest.SetText(tp.dir / "logs");
        w.cmdMove.Click();
        EXPECT_FALSE(w.Visible());
    }));
    EXPECT_EQ(tp.dir.ReadFile("logs/friday.log"), "old log");
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/qconsole.log"));

    OldLog();
    // The name is typed as "friday.LOG", yet the friday.log already in logs is found and
    // overwriting is offered. Answering No keeps the window open, and Continue then launches with
    // the log left in place.
    Ask("qconsole.log already exists in " + tp.dir / "logs" + "\r\nDo you want to overwrite it?",
        "Overwrite file?", MsgButtons::YesNo, MsgAnswer::No);
    EXPECT_TRUE(WithLogWindow([this](FrmLogFound& w) {
        w.txtFileName.SetText("friday.LOG");
        w.cmdMove.Click();
        EXPECT_TRUE(w.Visible());
        w.cmdContinue.Click();
    }));
}

// Moved onto itself (the same folder and name, in any letter case the system finds it by), the
// log would be copied onto itself and then deleted: another name is asked for.
TEST_F(ChecksTest, MovingTheOldLogOntoItselfKeepsIt) {
    OldLog();
    // Three spellings of the log's own place: the absolute folder with the full name, the relative
    // "baseq2" with the name lacking ".log", and an upper-case folder with a mixed-case name. Each
    // is refused, the focus returns to the name box, and Continue closes the window. A single
    // OldLog serves all three rounds because nothing is moved.
    for (auto [dest, name] : {std::pair{tp.dir / "start/baseq2", "qconsole.log"},
                              std::pair{std::string("baseq2"), "qconsole"},
                              std::pair{tp.dir / "start/BASEQ2", "QConsole.LOG"}}) {
        tp.dialogs.ExpectMessage("You need to enter a diffrent name", "Velmora - Marrow Edition",
                                 MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
        EXPECT_TRUE(WithLogWindow([&](FrmLogFound& w) {
            w.txtDest.SetText(dest);
            w.txtFileName.SetText(name);
            w.cmdMove.Click();
            EXPECT_TRUE(w.Visible());
            EXPECT_EQ(w.ActiveControl(), &w.txtFileName);
            w.cmdContinue.Click();
        })) << dest;
        // Done confirms the queued refusal message was actually shown in this round.
        EXPECT_TRUE(tp.dialogs.Done()) << dest;
        EXPECT_EQ(tp.dir.ReadFile("start/baseq2/qconsole.log"), "old log") << dest;
    }
}

} // namespace
} // namespace vel
