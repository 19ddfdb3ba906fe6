/*
 * Drives the launcher on the real Linux shell against a temporary folder that holds a fake game
 * program, which leaves a ".record" file with its working folder and arguments next to itself. The
 * fixture builds the Quake 2 folder, a Platform around the test doubles and a Launcher, then fills
 * the main form. Each test answers dialogs through tp.dialogs: expected messages and the
 * onShowForm callback are set before the call that shows them. Scripts from MakeBatchFile are run
 * with sh, and what they start is compared with what a direct launch starts. A file system that
 * swaps a symlink in after each script write checks how the script is written.
 */
#include "core/program_end.h"
#include "core/text.h"
#include "platform/qt_shell.h"
#include "support/fake_game.h"
#include "support/test_platform.h"
#include "wiring/launcher.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vel {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The launcher on the real Linux shell, in a Quake 2 folder whose name holds a blank and both
// kinds of quote, with a native engine and no quake2.exe.
struct LinuxGameTest : ::testing::Test {
    // Declared first because members are built in declaration order and every member below borrows
    // tp's folder, files, dialogs, settings and log.
    test::TestPlatform tp;
    // The name holds a blank, a single quote and two double quotes, so every quoting rule of the
    // command line and the script is exercised.
    std::string q2 = tp.dir / "Q2 it's \"here\"";
    std::string engine = q2 + "/quake2";
    // The empty last argument gives no folder to search; the preview test passes a bin folder
    // there, and yquake2 in it is then reported as found on PATH.
    QtShell shell{tp.files, tp.Home(), ""};
    Platform platform{tp.dialogs, tp.files, tp.settings,  shell,
                      tp.clock,   tp.log,   tp.dir / "p", tp.fileTypes};
    Launcher l{platform, "/debug"};
    // A reference into l, so it stays valid only as long as the fixture.
    FrmMain& frm = l.frmMain;

    // Working in q2 makes it the expected working folder of a launch; the host name command mixes
    // a quoted single quote with the lone byte \xE9, which must reach the game unchanged.
    LinuxGameTest() {
        tp.dir.MakeDir("Q2 it's \"here\"/baseq2");
        tp.dir.MakeDir("Q2 it's \"here\"/ctf");
        tp.dir.MakeDir("scripts");
        test::WriteFakeGame(engine);
        tp.files.ChangeDir(q2);
        l.globals.DebugMode = true;
        frm.chkCloseOnRun.SetValue(0);
        frm.chkMPOptions.SetValue(0);
        frm.cboPatchName.SetText("ctf");
        frm.cboMapName.SetText("q2dm1");
        frm.cboAddidCommand.SetText("+set name \"it's me\" +set motto caf\xE9");
    }
    // A missing record marks a failure but returns an empty record so the test goes on; removing
    // the file lets a later launch of the same program be read fresh rather than matched against
    // the old record.
    test::GameRecord Record(const std::string& program) {
        auto record = test::WaitForRecord(program);
        EXPECT_TRUE(record.has_value());
        fs::remove(program + ".record");
        return record.value_or(test::GameRecord{});
    }
    // Matches whole log lines only, so a caller passes the exact text including any leading tab.
    bool Has(const std::string& line) const {
        return std::find(tp.log.lines.begin(), tp.log.lines.end(), line) != tp.log.lines.end();
    }
};

// A direct launch is recorded first; the script written afterwards must reproduce its folder and
// arguments exactly.
TEST_F(LinuxGameTest, TheShellScriptStartsExactlyWhatALaunchStarts) {
    frm.mnuRMB_RunQuake.Click();
    EXPECT_TRUE(Has("\tgame program : " + engine));
    test::GameRecord launched = Record(engine);
    EXPECT_EQ(launched.workingDir, q2);
    // No CD drive for a Linux engine; the base folder is one word, its double quotes gone
    // since nothing can keep them inside it.
    EXPECT_EQ(launched.args, (Lines{"+set", "game", "\"ctf\"", "+set", "name", "\"it's me\"",
                                    "+set", "motto", "caf\xE9", "+set", "basedir",
                                    "\"" + tp.dir / "Q2 it's here\"", "+set", "map", "\"q2dm1\""}));

    tp.dialogs.ExpectMessage("Batch File 'night.sh'\r\nCreated Sucsesfully", "Created Batch File",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    // The dialog proposes the patch name plus ".sh" ("ctf" gives "ctf.sh"); typing "night" yields
    // "night.sh" in the scripts folder.
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        EXPECT_EQ(w.txtBatch.Text(), "ctf.sh");
        w.dirBatch.SetPath(tp.dir / "scripts");
        w.txtBatch.SetText("night");
        w.cmdOK.Click();
    };
    l.launching.MakeBatchFile();
    // Every word is single-quoted and an inner single quote becomes '\'' (close, escaped quote,
    // reopen), so "it's" is written 'it'\''s'; "|| exit 1" stops exec from running in the wrong
    // folder when cd fails.
    EXPECT_EQ(tp.dir.ReadFile("scripts/night.sh"),
              "#!/bin/sh\n"
              "# Created with Velmora - Marrow Edition v2.02\n"
              "cd '" +
                  tp.dir.path() +
                  "/Q2 it'\\''s \"here\"' || exit 1\n"
                  "exec '" +
                  tp.dir.path() +
                  "/Q2 it'\\''s \"here\"/quake2' '+set' 'game' '\"ctf\"' "
                  "'+set' 'name' '\"it'\\''s me\"' '+set' 'motto' 'caf\xE9' '+set' 'basedir' "
                  "'\"" +
                  tp.dir.path() + "/Q2 it'\\''s here\"' '+set' 'map' '\"q2dm1\"'\n");
    // Without a password inside, the owner may write it and everyone may read and run it.
    EXPECT_EQ(fs::status(tp.dir / "scripts/night.sh").permissions(), static_cast<fs::perms>(0755));

    // Run from elsewhere, it starts the same program with the same words in the same folder.
    ASSERT_EQ(std::system(("cd / && sh '" + tp.dir / "scripts/night.sh'").c_str()), 0);
    test::GameRecord scripted = Record(engine);
    EXPECT_EQ(scripted.workingDir, launched.workingDir);
    EXPECT_EQ(scripted.args, launched.args);
}

// The cases run in order and each builds on the state left by the one before: engine in the
// folder, then only yquake2 in bin, then the setting naming it, then nothing anywhere.
TEST_F(LinuxGameTest, ThePreviewSaysWhichProgramTheLineStartsAndWhy) {
    struct Case {
        std::function<void()> set;
        std::string shown;
    };
    std::string bin = tp.dir / "bin";
    std::vector<Case> cases = {
        {[] {}, "Starts " + engine + " (quake2 in the Quake 2 folder)"},
        {[&] {
             fs::remove(engine);
             tp.dir.MakeDir("bin");
             test::WriteFakeGame(bin + "/yquake2");
         },
         "Starts " + bin + "/yquake2 (yquake2 on PATH)"},
        {[&] { l.globals.GameProgram = bin + "/yquake2"; },
         "Starts " + bin + "/yquake2 (the Game Program setting)"},
        {[&] {
             l.globals.GameProgram = "";
             fs::remove(bin + "/yquake2");
         },
         "No program to start the game was found"},
    };
    // A second launcher whose shell searches bin; the cases set l.globals, so GameProgram is
    // copied into withPath before each preview.
    QtShell pathShell{tp.files, tp.Home(), bin};
    Platform onPath{tp.dialogs, tp.files, tp.settings,  pathShell,
                    tp.clock,   tp.log,   tp.dir / "p", tp.fileTypes};
    Launcher withPath{onPath, ""};
    for (const Case& c : cases) {
        c.set();
        withPath.globals.GameProgram = l.globals.GameProgram;
        // Replaced each round, since it captures the current case by reference.
        tp.dialogs.onShowForm = [&](Form& f) {
            EXPECT_EQ(dynamic_cast<FrmComLine&>(f).lblProgram.Caption(), c.shown);
        };
        withPath.launching.ShowComLine();
    }
}

// Both refusals are queued up front, in the order the two unsafe names are tried below.
TEST_F(LinuxGameTest, TheOptionsSayWhichProgramALaunchStartsAndRefuseAnUnsafeConfigName) {
    std::string mine = tp.dir / "engines/q2pro";
    tp.dir.MakeDir("engines");
    test::WriteFakeGame(mine);
    for (const char* unsafe : {"a double quote", "a plus sign"})
        tp.dialogs.ExpectMessage(std::string("The config to execute cannot hold ") + unsafe +
                                     ":\r\nQuake 2 would read what follows it as commands of its "
                                     "own.",
                                 "Not A Valid Value", MsgButtons::OK, MsgIcon::Information,
                                 MsgAnswer::OK);
    // The caption follows txtGameProgram as it is typed, without OK; a path to nothing gives the
    // not-found text.
    tp.dialogs.onShowForm = [&](Form& f) {
        auto& w = dynamic_cast<FrmOptions&>(f);
        EXPECT_EQ(w.lblGameProgramFound.Caption(),
                  "Starts " + engine + " (quake2 in the Quake 2 folder)");
        w.txtGameProgram.SetText(mine);
        EXPECT_EQ(w.lblGameProgramFound.Caption(),
                  "Starts " + mine + " (the Game Program setting)");
        w.txtGameProgram.SetText(tp.dir / "nothing");
        EXPECT_EQ(w.lblGameProgramFound.Caption(), "No program to start the game was found");
        w.txtGameProgram.SetText("");
        // The game parts the commands it runs once started at every "+", quoted or not.
        for (const char* name : {"x\" +exec \"y.cfg", "x+exec evil.cfg+y.cfg"}) {
            w.cmbCFGAlwaysExec.SetText(name);
            w.cmdOK.Click();
            EXPECT_TRUE(w.Visible());
            EXPECT_EQ(w.ActiveControl(), &w.cmbCFGAlwaysExec);
        }
        w.cmdCancel.Click();
    };
    l.options.Show();
    EXPECT_TRUE(tp.dialogs.Done());
}

// No patch name leaves the default StartQ2.sh; a name gains ".sh" unless it already ends so in any
// case, so "a.bat" becomes "a.bat.sh". The box shows StartQ2.sh every round, so it keeps no
// earlier name.
TEST_F(LinuxGameTest, ScriptNamesTakeShAsBatchFilesTakeBat) {
    frm.cboPatchName.SetText("");
    for (auto [typed, stored] :
         std::vector<std::pair<std::string, std::string>>{{"", "StartQ2.sh"},
                                                          {"fast", "fast.sh"},
                                                          {"Night.SH", "Night.SH"},
                                                          {"a.bat", "a.bat.sh"}}) {
        SCOPED_TRACE(typed);
        tp.dialogs.ExpectMessage("Batch File '" + stored + "'\r\nCreated Sucsesfully",
                                 "Created Batch File", MsgButtons::OK, MsgIcon::Information,
                                 MsgAnswer::OK);
        tp.dialogs.onShowForm = [&](Form& f) {
            auto& w = dynamic_cast<FrmBatchFile&>(f);
            EXPECT_EQ(w.txtBatch.Text(), "StartQ2.sh");
            w.dirBatch.SetPath(tp.dir / "scripts");
            if (!typed.empty()) w.txtBatch.SetText(typed);
            w.cmdOK.Click();
        };
        l.launching.MakeBatchFile();
        EXPECT_TRUE(fs::exists(tp.dir / "scripts/" + stored));
    }
}

// LoadStuff reads the stored setting; a launch without a map then passes only basedir, and the
// engine in the Quake 2 folder leaves no record because it is never started.
TEST_F(LinuxGameTest, TheGameProgramSettingIsStoredAndStartsTheGame) {
    std::string mine = tp.dir / "engines/q2pro";
    tp.dir.MakeDir("engines");
    test::WriteFakeGame(mine);
    tp.settings.Set("Settings", "Game Program", mine);
    l.store.LoadStuff();
    EXPECT_EQ(l.globals.GameProgram, mine);
    frm.chkCloseOnRun.SetValue(0);
    frm.chkMPOptions.SetValue(0);
    frm.cboMapName.SetText("");
    frm.mnuRMB_RunQuake.Click();
    test::GameRecord got = Record(mine);
    EXPECT_EQ(got.workingDir, q2);
    EXPECT_EQ(got.args, (Lines{"+set", "basedir", "\"" + tp.dir / "Q2 it's here\""}));
    EXPECT_FALSE(fs::exists(engine + ".record"));

    // Saving an empty setting writes an empty value rather than leaving the stored path.
    l.globals.GameProgram = "";
    l.store.SaveStuff();
    EXPECT_EQ(tp.settings.Exact("Settings", "Game Program"), "");
}

// With no engine, the search tries quake2.exe, quake2, q2pro and yquake2 in the Quake 2 folder, in
// that order; each miss is logged with "\t#" before the final error, and the form is enabled again
// afterwards.
TEST_F(LinuxGameTest, NothingToStartIsToldAndTheLogNamesEveryPlaceTried) {
    fs::remove(engine);
    tp.dialogs.ExpectMessage("Quake 2 could not be started.\r\nNo program to start it was found "
                             "here:\r\n" +
                                 q2 + "/quake2.exe: not found\r\n" + q2 + "/quake2: not found\r\n" +
                                 q2 + "/q2pro: not found\r\n" + q2 + "/yquake2: not found",
                             "An Unknown Error Ocoured Running Quake2!", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    frm.mnuRMB_RunQuake.Click();
    auto at =
        std::find(tp.log.lines.begin(), tp.log.lines.end(), "\t#" + q2 + "/quake2.exe: not found");
    ASSERT_NE(at, tp.log.lines.end());
    EXPECT_EQ(Lines(at, tp.log.lines.end()),
              (Lines{"\t#" + q2 + "/quake2.exe: not found", "\t#" + q2 + "/quake2: not found",
                     "\t#" + q2 + "/q2pro: not found", "\t#" + q2 + "/yquake2: not found",
                     "#Unknown error running Quake2"}));
    EXPECT_TRUE(frm.Enabled());

    // The script then names the game as the line does, and fails when run as the launch did.
    tp.dialogs.ExpectMessage("Batch File 'ctf.sh'\r\nCreated Sucsesfully", "Created Batch File",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    // The dialog's proposed name is kept, so the script is ctf.sh.
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        w.dirBatch.SetPath(tp.dir / "scripts");
        w.cmdOK.Click();
    };
    frm.cboAddidCommand.SetText("");
    l.launching.MakeBatchFile();
    std::string script = tp.dir.ReadFile("scripts/ctf.sh").value_or("");
    // rfind finds the last "exec " line; with nothing found, the script names ./Quake2.exe
    // relative to the folder it enters, and running it fails.
    EXPECT_EQ(script.substr(script.rfind("exec ")),
              "exec './Quake2.exe' '+set' 'game' '\"ctf\"' '+set' 'basedir' '\"" + tp.dir.path() +
                  "/Q2 it'\\''s here\"' '+set' 'map' '\"q2dm1\"'\n");
    EXPECT_NE(std::system(("sh '" + tp.dir / "scripts/ctf.sh' 2>/dev/null").c_str()), 0);

    // A setting that names a folder is refused with its reason; no search goes round it.
    test::WriteFakeGame(engine);
    // The log is cleared so Has sees only this attempt, and the refusal must stop the launch
    // before the search runs.
    l.globals.GameProgram = tp.dir.path();
    tp.log.lines.clear();
    tp.dialogs.ExpectMessage("Quake 2 could not be started.\r\nNo program to start it was found "
                             "here:\r\n" +
                                 tp.dir.path() + ": a folder",
                             "An Unknown Error Ocoured Running Quake2!", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    frm.mnuRMB_RunQuake.Click();
    EXPECT_TRUE(Has("\t#" + tp.dir.path() + ": a folder"));
    EXPECT_FALSE(Has("...Quake2 launched"));
}

// Hosting makes the script carry a server config, and a failed script write must not leave one in
// baseq2 either.
TEST_F(LinuxGameTest, ABatchFileThatCannotBeCreatedLeavesTheServerConfigAlone) {
    frm.chkMPOptions.SetValue(1);
    frm.optHost[0].SetValue(true);
    tp.dialogs.ExpectMessage(
        "Unable to created batch file\r\nPlease check that drive '" + (tp.dir / "no such folder") +
            "' is not full \r\nand is write enabled",
        "Unable To Create Batch File", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        w.dirBatch.SetPath(tp.dir / "no such folder");
        w.cmdOK.Click();
    };
    l.launching.MakeBatchFile();
    EXPECT_FALSE(fs::exists(q2 + "/baseq2/VelServer.cfg"));

    // Written where it can be, the script brings the server config file with it.
    tp.dialogs.ExpectMessage("Batch File 'ctf.sh'\r\nCreated Sucsesfully", "Created Batch File",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.onShowForm = [this](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        w.dirBatch.SetPath(tp.dir / "scripts");
        w.cmdOK.Click();
    };
    // A password in the script makes it private, hence 0700 below instead of 0755.
    frm.cboHostName.SetText("Friday Frags");
    frm.chkPassword.SetValue(1);
    frm.txtPassword.SetText("it's");
    l.launching.MakeBatchFile();
    // The script carries the server config of its own game and writes it when it is run, so a
    // later launch does not change what it starts.
    EXPECT_FALSE(fs::exists(q2 + "/baseq2/VelServer.cfg"));
    // Holding the password, it is the player's alone.
    EXPECT_EQ(fs::status(tp.dir / "scripts/ctf.sh").permissions(), static_cast<fs::perms>(0700));
    // The config is written by the script itself: mktemp makes a temporary file beside the target,
    // printf writes each argument with CRLF ('' gives an empty line), and mv -f replaces the
    // target; on failure the temporary file is removed and the script exits.
    std::string script = tp.dir.ReadFile("scripts/ctf.sh").value_or("");
    std::string cfg = "'" + tp.dir.path() + "/Q2 it'\\''s \"here\"/baseq2/VelServer.cfg'";
    EXPECT_NE(
        script.find("cfg=$(mktemp " + cfg +
                    ".XXXXXX) || exit 1\n"
                    "printf '%s\\r\\n' '//Server Settings' 'set hostname \"Friday Frags\"' "
                    "'dmflags  16' 'set password it'\\''s' '' 'map \"q2dm1\"' >\"$cfg\" && mv -f "
                    "\"$cfg\" " +
                    cfg + " || { rm -f \"$cfg\"; exit 1; }\n"),
        std::string::npos)
        << script;
    // Running the script writes the config with the mode mktemp gave the temporary file, 0600.
    ASSERT_EQ(std::system(("cd / && sh '" + tp.dir / "scripts/ctf.sh'").c_str()), 0);
    Record(engine);
    EXPECT_EQ(tp.dir.ReadFile("Q2 it's \"here\"/baseq2/VelServer.cfg"),
              "//Server Settings\r\nset hostname \"Friday Frags\"\r\ndmflags  16\r\nset password "
              "it's\r\n\r\nmap \"q2dm1\"\r\n");
    EXPECT_EQ(fs::status(q2 + "/baseq2/VelServer.cfg").permissions(), static_cast<fs::perms>(0600));

    // A server config nobody may write is the player's own, left alone as the launcher leaves
    // it; the game starts with it.
    tp.dir.WriteFile("Q2 it's \"here\"/baseq2/VelServer.cfg", "mine\r\n");
    // A read-only config must keep its text and mode while the game still starts.
    fs::permissions(q2 + "/baseq2/VelServer.cfg", static_cast<fs::perms>(0444));
    ASSERT_EQ(std::system(("cd / && sh '" + tp.dir / "scripts/ctf.sh' 2>/dev/null").c_str()), 0);
    EXPECT_EQ(tp.dir.ReadFile("Q2 it's \"here\"/baseq2/VelServer.cfg"), "mine\r\n");
    EXPECT_EQ(fs::status(q2 + "/baseq2/VelServer.cfg").permissions(), static_cast<fs::perms>(0444));
    Record(engine);
}

// Each write of the script as it lands; after the last one another user swaps a link to the
// player's private file in at the script's name.
class SwappingFiles : public PosixFileSystem {
  public:
    using PosixFileSystem::PosixFileSystem;
    // After each successful write of a ".sh" file it saves the written text plus " mode 1" or "
    // mode 0" for whether it was 0755 at that moment, then puts a symlink to victim at the
    // script's name. Any later write or mode change by that name would then reach victim.
    bool WriteAll(const std::string& path, const std::string& bytes,
                  NewFileAccess access) override {
        bool ok = PosixFileSystem::WriteAll(path, bytes, access);
        if (ok && EndsWithIgnoringCase(path, ".sh")) {
            std::string native = NativePath(path);
            std::ifstream in(native, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            writes.push_back(text.str() + " mode " +
                             std::to_string(fs::status(native).permissions() == fs::perms(0755)));
            fs::remove(native);
            fs::create_symlink(victim, native);
        }
        return ok;
    }
    // The file the swapped-in link points to.
    std::string victim;
    // One entry per script write, in order.
    std::vector<std::string> writes;
};

// The multiplayer options are off, so the script carries no server config and exactly one file
// write is expected.
TEST(ScriptWrite, TheScriptIsWrittenOnceWholeAndRunnableAndNothingFollowsItsName) {
    test::TestPlatform tp;
    std::string q2 = tp.dir / "Q2";
    tp.dir.MakeDir("Q2/baseq2");
    tp.dir.MakeDir("scripts");
    test::WriteFakeGame(q2 + "/quake2");
    SwappingFiles files(q2, tp.Home());
    // victim starts at 0600; the final check proves nothing was done through the link.
    files.victim = tp.dir / "home/secret";
    tp.dir.WriteFile("home/secret", "private");
    fs::permissions(files.victim, fs::perms(0600));
    QtShell shell{files, tp.Home(), ""};
    Platform platform{tp.dialogs, files,  tp.settings,  shell,
                      tp.clock,   tp.log, tp.dir / "p", tp.fileTypes};
    Launcher l{platform, ""};
    l.frmMain.chkMPOptions.SetValue(0);
    tp.dialogs.ExpectMessage("Batch File 'StartQ2.sh'\r\nCreated Sucsesfully", "Created Batch File",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.onShowForm = [&](Form& f) {
        auto& w = dynamic_cast<FrmBatchFile&>(f);
        w.dirBatch.SetPath(tp.dir / "scripts");
        w.cmdOK.Click();
    };
    l.launching.MakeBatchFile();
    ASSERT_EQ(files.writes.size(), 1u);
    EXPECT_EQ(files.writes[0].substr(0, 10), "#!/bin/sh\n");
    EXPECT_NE(files.writes[0].find("exec '" + q2 + "/quake2'"), std::string::npos);
    // The last six characters are "mode 1" only when the file was already 0755 as it was written.
    EXPECT_EQ(files.writes[0].substr(files.writes[0].size() - 6), "mode 1");
    EXPECT_EQ(fs::status(files.victim).permissions(), fs::perms(0600));
}

} // namespace
} // namespace vel
