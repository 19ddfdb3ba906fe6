/*
 * Checks how the launcher's switch pass turns a command line into form settings, log lines,
 * dialogs and launches. Each case builds a fresh launcher with With or Make, queues the dialogs it
 * expects together with their answers, and then runs ProcessCommandLine once through Process. A
 * thrown ProgramEnd stands for the launcher closing. The log collected in tp.log is compared line
 * by line or searched for launch lines, so table-driven loops clear it between cases.
 */
#include "support/launcher_fixture.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;

// Fixture shared by every test here; launcher is replaced on each With or Make call, so anything
// read from frm() belongs to the latest build.
struct SwitchesTest : test::LauncherTest {
    // A launcher with the command line, its log on, the game never really started.
    Launcher& With(const std::string& cmd) {
        // The two switches follow the case's own text, so the case's last value ends at a blank
        // before them.
        Make(cmd + " /noquake /forcerun");
        launcher->globals.DebugMode = true;
        // Clearing the close-on-run box keeps the form's own setting out of whether a case ends in
        // ProgramEnd.
        frm().chkCloseOnRun.SetValue(0);
        return *launcher;
    }
    // Runs the switch pass on the launcher the last With or Make built; tests call it once per
    // build.
    void Process() { launcher->switches.ProcessCommandLine(); }
    // Queues one expected dialog with the answer the test double returns; unanswered calls default
    // to OK.
    void ExpectMessage(const std::string& text, const std::string& title, MsgButtons b, MsgIcon i,
                       MsgAnswer a = MsgAnswer::OK) {
        tp.dialogs.ExpectMessage(text, title, b, i, a);
    }
    // Body of the /go:wait failure dialog, shared by the waitError script in GoVariants.
    const std::string kWaitError =
        "/go:wait x failed: unable to detremin delay\r\nNote x MUST be at least 1";
};

// Keys are matched in any case and values lower-cased, except the /addcom: text, while the log
// shows a fixed processing order (dmflags, mod, fraglimit, time limit, clients, host name,
// multiplayer, addcom) rather than the order on the line.
TEST_F(SwitchesTest, ValuesAreAppliedLowerCasedInTheirOwnOrder) {
    // The folder is made as "CTF" while the switch says "ctf", and no "not found" dialog is queued
    // for it.
    tp.dir.MakeDir("start/CTF");
    With("/MAXCLIENTS:300 /hostname:FRAGS.Example /fraglimit:25 /timelimit:x /mod:ctf /dmflag:2049 "
         "/addcom:\"+set Cheats 1\" /multi:");
    // Cleared first so the 1 expected below can only come from the host name and /multi: steps the
    // log reports.
    frm().chkMPOptions.SetValue(0);
    Process();
    EXPECT_EQ(frm().txtMaxPlayers.Text(), "300"); // unchecked here
    EXPECT_EQ(frm().cboHostName.Text(), "frags.example");
    EXPECT_EQ(frm().txtFrag.Text(), "25");
    // The time limit takes "x" unchanged; no number check is made on it.
    EXPECT_EQ(frm().txtTime.Text(), "x");
    EXPECT_EQ(frm().cboPatchName.Text(), "ctf");
    // 2049 is 2048 + 1, the bits for indices 11 and 0; the test expects both boxes to stay at 0.
    EXPECT_EQ(frm().chkDMFlag[0].Value(), 0);
    EXPECT_EQ(frm().chkDMFlag[11].Value(), 0);
    EXPECT_EQ(frm().cboAddidCommand.Text(), "+set Cheats 1"); // the game's text, as given
    EXPECT_EQ(frm().chkMPOptions.Value(), 1);
    EXPECT_EQ(
        tp.log.lines,
        (Lines{"Processing full command line...", "\tsetting command line dmflags...",
               "\tsetting command line mod...", "\tsetting command line fraglimit...",
               "\tsetting command line time limit...", "\tsetting command line max clients...",
               "\tsetting command line host name and enabling multiplayer options",
               "\tforcing multiplayer options to ON...",
               "\tadding /addcom: text to Quake2 command line...", "completed command line..."}));
}

// The extra parameters may quote words of their own; all of them reach the game as given.
TEST_F(SwitchesTest, ExtraParametersWithQuotesOfTheirOwnAreTakenWhole) {
    // Each case pairs a raw command line with the extra text the box must hold afterwards.
    struct Case {
        std::string line, extra;
    };
    // Cases: a doubled quote inside a quoted value becomes one quote; four quotes give a single
    // quote; an upper-case key is still found; an unclosed leading quote stays in the text.
    for (const Case& c :
         {Case{"/addcom:\"+set name \"\"Big Boss\"\" +set skin male/grunt\" /multi:off",
               "+set name \"Big Boss\" +set skin male/grunt"},
          Case{"/ADDCOM:\"+set cheats 1\"", "+set cheats 1"}, Case{"/addcom:+Cheats", "+Cheats"},
          Case{"/addcom:\"\"\"\"", "\""}, Case{"/addcom:\"open", "\"open"}}) {
        // A new launcher per case, so no box keeps text from the case before.
        With(c.line);
        Process();
        EXPECT_EQ(frm().cboAddidCommand.Text(), c.extra) << c.line;
    }
}

// What a line means once applied: a switch word inside another switch's value is part of that
// value, and each value is the one its own key stands before.
TEST_F(SwitchesTest, ALineMeansWhatItsOwnSwitchesSay) {
    tp.dir.MakeDir("start/ctf");
    tp.dir.MakeDir("start/dm");
    // Defaults describe a fresh form: empty boxes and a frag limit of "0"; given and notGiven list
    // switch keys SwitchGiven must or must not report.
    struct Case {
        std::string line;
        std::string host = "", mod = "", map = "", extra = "", frag = "0";
        // When set, the start-now question is queued and answered this way.
        std::optional<MsgAnswer> ask = {};
        int launches = 0;
        std::vector<std::string> given = {}, notGiven = {};
    };
    // A valued switch runs to the next blank, so "5/noio" is one value and /noio is not given,
    // while "/debug/nocheck" with no value gives both switches; blanks before a quoted value are
    // skipped and its quotes removed.
    const std::vector<Case> cases = {
        {.line = "/addcom:\"+exec cfg/debug.cfg\" /map:q2dm1 /go:ask",
         .map = "q2dm1",
         .extra = "+exec cfg/debug.cfg",
         .ask = MsgAnswer::Yes,
         .launches = 1,
         .given = {"/addcom:", "/map:", "/go:"},
         .notGiven = {"/debug"}},
        {.line = "/hostname:lan/end /go:ask",
         .host = "lan/end",
         .ask = MsgAnswer::Yes,
         .launches = 1,
         .notGiven = {"/end"}},
        {.line = "/HOSTNAME:Lan /MOD:CTF /Map:Q2DM3", .host = "lan", .mod = "ctf", .map = "q2dm3"},
        {.line = "/addcom:\"+set m /mod:ctf\" /mod:dm", .mod = "dm", .extra = "+set m /mod:ctf"},
        {.line = "/hostname:\"x /map:q2dm3\" /map:base1", .host = "x /map:q2dm3", .map = "base1"},
        {.line = "/fraglimit:5/noio /hostname:  \"A B\"",
         .host = "a b",
         .frag = "5/noio",
         .notGiven = {"/noio"}},
        {.line = "/go:ask /map:knownow", .map = "knownow", .ask = MsgAnswer::No},
        {.line = "/addcom:\"+set name \"\"Big Boss\"\"\" /debug/nocheck",
         .extra = "+set name \"Big Boss\"",
         .given = {"/debug", "/nocheck"}},
        {.line = "/addcom:\"+set x /go:now /end\"",
         .extra = "+set x /go:now /end",
         .notGiven = {"/go:", "/end"}},
    };
    // Every case is checked for every field, so a value landing in the wrong box fails even when
    // its own box looks right.
    for (const Case& c : cases) {
        With(c.line);
        if (c.ask)
            ExpectMessage("Launch Quake2 with these settings now?", "Start Now?", MsgButtons::YesNo,
                          MsgIcon::Question, *c.ask);
        // No case holds /end, so even a Yes answer must leave the launcher running.
        bool closed = false;
        try {
            Process();
        } catch (const ProgramEnd&) {
            closed = true;
        }
        EXPECT_FALSE(closed) << c.line;
        EXPECT_EQ(frm().cboHostName.Text(), c.host) << c.line;
        EXPECT_EQ(frm().cboPatchName.Text(), c.mod) << c.line;
        EXPECT_EQ(frm().cboMapName.Text(), c.map) << c.line;
        EXPECT_EQ(frm().cboAddidCommand.Text(), c.extra) << c.line;
        EXPECT_EQ(frm().txtFrag.Text(), c.frag) << c.line;
        // Launches are counted by the log line the launch step writes, one per start.
        EXPECT_EQ(static_cast<int>(
                      std::count(tp.log.lines.begin(), tp.log.lines.end(), "...Quake2 launched")),
                  c.launches)
            << c.line;
        // SwitchGiven looks only at switch keys, so a key appearing inside another switch's value,
        // as in "lan/end" or the quoted /addcom: text, does not count.
        for (const auto& sw : c.given)
            EXPECT_TRUE(launcher->routines.SwitchGiven(sw)) << c.line << " " << sw;
        for (const auto& sw : c.notGiven)
            EXPECT_FALSE(launcher->routines.SwitchGiven(sw)) << c.line << " " << sw;
        // The log is shared across cases in this loop, so it is emptied before the next count.
        tp.log.lines.clear();
    }
}

// /multi:off comes last and the multiplayer box ends at 0 despite the hosting switches before it.
TEST_F(SwitchesTest, JoinThenHostEndsHostingAndMultiOffWins) {
    With("/hostgame /joingame /multi:off");
    Process();
    EXPECT_TRUE(frm().optHost[0].Value());
    EXPECT_EQ(frm().chkMPOptions.Value(), 0);
}

// An empty /mod: value takes the next word, here "/debug", and reports it as a missing mod.
TEST_F(SwitchesTest, ModFollowedByAnotherSwitchIsNotFound) {
    With("/mod: /debug");
    ExpectMessage("The '/debug' mod specified in the command line was not found\r\nin the Quake "
                  "directory.",
                  "MOD Not Found", MsgButtons::OKCancel, MsgIcon::Critical, MsgAnswer::OK);
    // Answered OK: the pass goes on and the mod box stays empty.
    Process();
    EXPECT_EQ(frm().cboPatchName.Text(), "");
    With("/mod:nothere");
    ExpectMessage("The 'nothere' mod specified in the command line was not found\r\nin the Quake "
                  "directory.",
                  "MOD Not Found", MsgButtons::OKCancel, MsgIcon::Critical, MsgAnswer::Cancel);
    // Answered Cancel: the pass ends with ProgramEnd after logging the closing line.
    EXPECT_THROW(Process(), ProgramEnd);
    EXPECT_TRUE(Has("\t#mod not found, closing Velmora"));
}

// The quoted empty value clears a mod chosen earlier; no dialog is queued for it.
TEST_F(SwitchesTest, AnEmptyModEmptiesTheGameDirectoryWithoutAMessage) {
    tp.dir.MakeDir("start/ctf");
    With("/mod:\"\"");
    frm().cboPatchName.SetText("ctf");
    Process();
    EXPECT_EQ(frm().cboPatchName.Text(), "");
    EXPECT_TRUE(Has("\tsetting command line mod..."));
}

// Built with Make, so no switches are added; an empty /map: value changes nothing and writes no
// map log line.
TEST_F(SwitchesTest, AMapSwitchWithoutAFileKeepsTheChosenMap) {
    // The desktop's "/map:%f" started from the menu, with no file.
    Make("/map:");
    frm().cboMapName.SetText("q2dm3");
    Process();
    EXPECT_EQ(frm().cboMapName.Text(), "q2dm3");
    EXPECT_FALSE(Has("\tsetting command line map..."));
}

// Two folders differ only in case; the exact-case one is read, as its "upper" map shows.
TEST_F(SwitchesTest, UseFindsTheProfileInTheCaseGivenAndShowsAMissingOneAsGiven) {
    tp.dir.MakeDir("start/Profiles");
    tp.dir.MakeDir("start/profiles");
    auto profile = [](const std::string& map) {
        return "0,0,\"\",\"\",\"D:\",\"" + map +
               "\",\"8\",\"0\",\"0\",\"\",0,0,1,0,#FALSE#,0,0,0,\"\",#FALSE#\r\n16,0,\"0\"\r\n"
               "0,0,0,0,0\r\n0,0,0,1\r\n#TRUE#,\"\"\r\n\"\"\r\n";
    };
    tp.dir.WriteFile("start/Profiles/Fri.vel", profile("upper"));
    tp.dir.WriteFile("start/profiles/fri.vel", profile("lower"));
    With("/use:Profiles\\Fri");
    Process();
    EXPECT_EQ(frm().cboMapName.Text(), "upper");
    // The missing name is shown with "/" for each backslash and ".vel" added; answered OK, the
    // pass returns without ProgramEnd.
    With("/use:\"My Profiles\\Gone\"");
    ExpectMessage("The Velmora settings file specified in the command line\r\ndoes not exist "
                  "(My Profiles/Gone.vel).",
                  "Settings File Does Not Exist", MsgButtons::OKCancel, MsgIcon::Critical,
                  MsgAnswer::OK);
    Process();
}

// Names without ".vel" get it added, so "x.velme" reads x.velme.vel, and "FRIDAY.vel" still finds
// friday.vel.
TEST_F(SwitchesTest, UseTriesTheNameWithVel) {
    // Profiles that differ in their map only: the map shows which one was read.
    auto profile = [](const std::string& map) {
        return "0,0,\"\",\"\",\"D:\",\"" + map +
               "\",\"8\",\"0\",\"0\",\"\",0,0,1,0,#FALSE#,0,0,0,\"\",#FALSE#\r\n16,0,\"0\"\r\n"
               "0,0,0,0,0\r\n0,0,0,1\r\n#TRUE#,\"\"\r\n\"\"\r\n";
    };
    tp.dir.WriteFile("start/friday.vel", profile("fri"));
    tp.dir.WriteFile("start/x.velme.vel", profile("velme"));
    for (auto [arg, map] : {std::pair{"/use:friday", "fri"}, std::pair{"/use:FRIDAY.vel", "fri"},
                            std::pair{"/use:x.velme", "velme"}}) {
        With(arg);
        Process();
        EXPECT_EQ(frm().cboMapName.Text(), map) << arg;
        EXPECT_TRUE(Has("\tloading settings from file...")) << arg;
    }
    With("/use:missing");
    ExpectMessage("The Velmora settings file specified in the command line\r\ndoes not exist "
                  "(missing.vel).",
                  "Settings File Does Not Exist", MsgButtons::OKCancel, MsgIcon::Critical,
                  MsgAnswer::OK);
    // With OK the pass returns normally, yet the closing log line is still written.
    Process();
    EXPECT_TRUE(Has("\t#/use: files not found, closing Velmora"));
}

TEST_F(SwitchesTest, GoVariants) {
    // cmd is the line, launches the expected launch count, closes whether ProgramEnd is expected,
    // script queues dialogs, logLine one line the log must hold.
    struct Case {
        const char* cmd;
        int launches;
        bool closes;
        std::function<void(SwitchesTest&)> script;
        const char* logLine;
    };
    // Builds a script that queues the start-now question answered with a.
    auto ask = [](MsgAnswer a) {
        return [a](SwitchesTest& t) {
            t.ExpectMessage("Launch Quake2 with these settings now?", "Start Now?",
                            MsgButtons::YesNo, MsgIcon::Question, a);
        };
    };
    auto waitError = [](SwitchesTest& t) {
        t.ExpectMessage(t.kWaitError, "/go:wait x Failed!", MsgButtons::OK, MsgIcon::Critical);
    };
    auto usage = [](SwitchesTest& t) {
        t.ExpectMessage("/go: command line option not understood. /go: usage is :\r\n"
                        "/go:<now|ask|wait x>\r\nWhere x is the number of seconds to wait",
                        "Velmora - Marrow Edition", MsgButtons::OK, MsgIcon::None);
    };
    auto none = [](SwitchesTest&) {};
    // "0.5" gives the wait error because rounding leaves 0, under the minimum of 1; the glued
    // "wait5" closes the launcher instead of going on.
    std::vector<Case> cases = {
        {"/go:now", 1, true, none, "\t/go:now used, launching Quake2..."},
        {"/go:ask /end", 1, true, ask(MsgAnswer::Yes), "\t\t/end used closing Velmora..."},
        {"/go:ask", 0, false, ask(MsgAnswer::No), "\t\tNO - continueing to load Velmora..."},
        // "now" inside the map's name is part of that value, not of "/go:".
        {"/go:ask /map:knownow", 0, false, ask(MsgAnswer::No),
         "\t\tNO - continueing to load Velmora..."},
        {"/go:wait abc", 0, false, waitError, "\t/go:wait used..."},
        {"/go:wait 0.5", 0, false, waitError, "\t/go:wait used..."},
        {"/go:wait 99999999999", 0, false, waitError, "\t/go:wait used..."},
        {"/go:wait5", 0, true, waitError, "\t\t#unable to work out wait time, closing Velmora"},
        {"/go:later", 0, false, usage, "\tinvalid /go: command"},
    };
    for (const Case& c : cases) {
        With(c.cmd);
        // The script runs after With, so dialogs are queued on the new launcher's double.
        c.script(*this);
        bool closed = false;
        try {
            Process();
        } catch (const ProgramEnd&) {
            closed = true;
        }
        EXPECT_EQ(closed, c.closes) << c.cmd;
        EXPECT_TRUE(Has(c.logLine)) << c.cmd;
        EXPECT_EQ(static_cast<int>(
                      std::count(tp.log.lines.begin(), tp.log.lines.end(), "...Quake2 launched")),
                  c.launches)
            << c.cmd;
        tp.log.lines.clear();
    }
}

// WaitSeconds is read when the wait form shows: 10 stays 10, 2.5 becomes 2.
TEST_F(SwitchesTest, GoWaitCountsDownTheRoundedSecondsThenLaunches) {
    for (auto [cmd, seconds] : {std::pair{"/go:wait 10 /end", 10}, std::pair{"/go:wait 2.5", 2}}) {
        With(cmd);
        int shown = -1;
        // The form is ticked until it hides, standing in for the countdown's real seconds.
        tp.dialogs.onShowForm = [&](Form& f) {
            auto& w = dynamic_cast<FrmWait&>(f);
            shown = launcher->launching.WaitSeconds();
            while (w.Visible())
                w.Timer1.Tick();
        };
        bool closed = false;
        try {
            Process();
        } catch (const ProgramEnd&) {
            closed = true;
        }
        EXPECT_EQ(shown, seconds) << cmd;
        EXPECT_TRUE(Has("\t\tStarting timer to launch quake2...")) << cmd;
        EXPECT_TRUE(Has("...Quake2 launched")) << cmd;
        // Only the line holding /end must close after the launch.
        EXPECT_EQ(closed, std::string(cmd).find("/end") != std::string::npos) << cmd;
        tp.log.lines.clear();
    }
}

} // namespace
} // namespace vel
