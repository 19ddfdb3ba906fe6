// What each way of launching writes, counted at the file system: the server config only where a
// hosted game is about to run, a batch file once.

#include "core/program_end.h"
#include "support/test_platform.h"
#include "wiring/launcher.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace vel {
namespace {

using Lines = std::vector<std::string>;

// The real file system on the test folder, keeping every change made through it, in order.
class RecordingFiles : public PosixFileSystem {
  public:
    using PosixFileSystem::PosixFileSystem;
    // WriteAll records the bare path, while every other override adds a verb in front. So a list
    // such as {cfg} means one whole-file write and nothing else. Each call is recorded before it
    // is passed on, so a write that fails is still counted.
    bool WriteAll(const std::string& path, const std::string& bytes,
                  NewFileAccess access) override {
        writes.push_back(path);
        return PosixFileSystem::WriteAll(path, bytes, access);
    }
    bool Append(const std::string& path, const std::string& bytes) override {
        writes.push_back("append " + path);
        return PosixFileSystem::Append(path, bytes);
    }
    bool CreateNew(const std::string& path) override {
        writes.push_back("create " + path);
        return PosixFileSystem::CreateNew(path);
    }
    bool Copy(const std::string& from, const std::string& to) override {
        // Copy and CopyNew record the same text, the destination behind "copy ", so the lists
        // cannot tell them apart.
        writes.push_back("copy " + to);
        return PosixFileSystem::Copy(from, to);
    }
    bool CopyNew(const std::string& from, const std::string& to) override {
        writes.push_back("copy " + to);
        return PosixFileSystem::CopyNew(from, to);
    }
    bool Rename(const std::string& from, const std::string& to) override {
        // Rename records the source path, not the destination.
        writes.push_back("rename " + from);
        return PosixFileSystem::Rename(from, to);
    }
    bool Delete(const std::string& path) override {
        writes.push_back("delete " + path);
        return PosixFileSystem::Delete(path);
    }
    bool MakeDir(const std::string& path) override {
        writes.push_back("mkdir " + path);
        return PosixFileSystem::MakeDir(path);
    }
    // Holds the changes in call order. Make clears it, so building the launcher is not counted.
    Lines writes;
};

struct LaunchWritesTest : ::testing::Test {
    test::TestPlatform tp;
    // The comma expression makes start/baseq2 before the file system is built, so the server
    // config has a folder to go into. tp is declared first, so it already exists here.
    RecordingFiles files{(tp.dir.MakeDir("start/baseq2"), tp.Start()), tp.Home()};
    // Declared after files, which must exist before platform takes it.
    Platform platform{tp.dialogs, files,  tp.settings,        tp.shell,
                      tp.clock,   tp.log, tp.dir / "program", tp.fileTypes};
    std::unique_ptr<Launcher> launcher;

    // A launcher that stays after a launch, with the given game chosen.
    Launcher& Make(bool hosted, bool debug = false) {
        // A new launcher for each case, so no state is carried from one case to the next.
        launcher = std::make_unique<Launcher>(platform, "");
        launcher->globals.DebugMode = debug;
        FrmMain& f = launcher->frmMain;
        // Close On Run is off, because with it on the Run button ends the program by throwing
        // ProgramEnd.
        f.chkCloseOnRun.SetValue(0);
        f.cboMapName.SetText("q2dm1");
        // The multiplayer options on make a hosted game, the only kind that gets a server config.
        f.chkMPOptions.SetValue(hosted ? 1 : 0);
        // Cleared last, so only what the case's action writes is compared.
        files.writes.clear();
        return *launcher;
    }
    // Acts in the preview window while it is shown.
    void InPreview(const std::function<void(FrmComLine&)>& act) {
        // The hook runs when the preview is shown. It closes the preview after acting, so the menu
        // click below returns; any other form makes the dynamic_cast throw std::bad_cast.
        tp.dialogs.onShowForm = [act](Form& f) {
            auto& w = dynamic_cast<FrmComLine&>(f);
            act(w);
            w.cmdClose.Click();
        };
        launcher->frmMain.mnuRMB_Run_ViewComLine.Click();
    }
    void MakeBatchFile() {
        tp.dir.MakeDir("scripts");
        // The confirmation is queued before the action, and Done later checks that it was shown.
        tp.dialogs.ExpectMessage("Batch File 'StartQ2.bat'\r\nCreated Sucsesfully",
                                 "Created Batch File", MsgButtons::OK, MsgIcon::Information,
                                 MsgAnswer::OK);
        tp.dialogs.onShowForm = [this](Form& f) {
            auto& w = dynamic_cast<FrmBatchFile&>(f);
            // Only the folder is changed; the name stays at its default, StartQ2.bat, which is the
            // path of bat.
            w.dirBatch.SetPath(tp.dir / "scripts");
            w.cmdOK.Click();
        };
        launcher->launching.MakeBatchFile();
    }
};

TEST_F(LaunchWritesTest, OnlyAHostedGameAboutToRunGetsItsServerConfig) {
    // The launcher names the config with a backslash relative to the game folder, and the recorded
    // string must match exactly.
    const std::string cfg = "baseq2\\VelServer.cfg";
    const std::string bat = tp.dir / "scripts" + "\\StartQ2.bat";
    struct Case {
        const char* what;
        bool hosted;
        bool debug;
        std::function<void(LaunchWritesTest&)> act;
        Lines writes;
        size_t started;
    };
    const std::vector<Case> cases = {
        {"the Run button",
         true,
         false,
         [](auto& t) { t.launcher->frmMain.cmdRun_Quake.Click(); },
         {cfg},
         1},
        {"the Run button alone",
         false,
         false,
         [](auto& t) { t.launcher->frmMain.cmdRun_Quake.Click(); },
         {},
         1},
        // The player copies the line shown to run it.
        {"the line shown in debug mode",
         true,
         true,
         [](auto& t) {
             // Debug mode without /forcerun shows the line instead of starting. Answering No keeps
             // the clipboard as it was. No game starts, but the config is still written.
             t.tp.dialogs.ExpectMessage(
                 t.launcher->commandLine.ComString() + "\r\n\r\nCopy Command Line To Clipboard?",
                 "Quake2 Command line", MsgButtons::YesNo, MsgIcon::Information, MsgAnswer::No);
             t.launcher->frmMain.cmdRun_Quake.Click();
         },
         {cfg},
         0},
        {"the pop-up's Run Quake2",
         true,
         false,
         [](auto& t) { t.launcher->frmMain.mnuRMB_RunQuake.Click(); },
         {cfg},
         1},
        {"the preview, closed",
         true,
         false,
         [](auto& t) { t.InPreview([](FrmComLine&) {}); },
         {},
         0},
        {"the preview's Start Q2",
         true,
         false,
         [](auto& t) {
             t.InPreview([&t](FrmComLine& w) {
                 // Opening the preview writes nothing; the config comes only with Start Q2.
                 EXPECT_TRUE(t.files.writes.empty()) << "while the preview is shown";
                 w.txtComLine.SetText(w.txtComLine.Text() + " +set x 1");
                 w.cmdStartQ2.Click();
             });
         },
         {cfg},
         1},
        {"the preview's Start Q2 alone",
         false,
         false,
         [](auto& t) { t.InPreview([](FrmComLine& w) { w.cmdStartQ2.Click(); }); },
         {},
         1},
        // The batch file executes the server config of its game.
        {"a batch file", true, false, [](auto& t) { t.MakeBatchFile(); }, {bat, cfg}, 0},
        {"a batch file alone", false, false, [](auto& t) { t.MakeBatchFile(); }, {bat}, 0},
    };
    // Each case runs on the same fixture, so the loop resets the started list and deletes both
    // files. This stops a leftover file from passing a later case, and stops an existing batch
    // file from raising the overwrite question.
    for (const Case& c : cases) {
        Make(c.hosted, c.debug);
        tp.shell.started.clear();
        std::filesystem::remove(tp.dir / "start/baseq2/VelServer.cfg");
        std::filesystem::remove(tp.dir / "scripts/StartQ2.bat");
        c.act(*this);
        EXPECT_EQ(files.writes, c.writes) << c.what;
        EXPECT_EQ(tp.shell.started.size(), c.started) << c.what;
        EXPECT_TRUE(tp.dialogs.Done()) << c.what;
        // Only hosted cases that wrote something are read back. value_or("") turns a missing file
        // into a failed find rather than an error.
        if (c.hosted && !c.writes.empty()) {
            EXPECT_NE(tp.dir.ReadFile("start/baseq2/VelServer.cfg")
                          .value_or("")
                          .find("map \"q2dm1\"\r\n"),
                      std::string::npos)
                << c.what;
        }
    }
    // The preview's line was started as edited.
    Make(true);
    InPreview([](FrmComLine& w) {
        w.txtComLine.SetText("Quake2.exe +map q2dm3");
        w.cmdStartQ2.Click();
    });
    ASSERT_EQ(tp.shell.started.size(), 1u);
    // The line is started exactly as edited in the preview.
    EXPECT_EQ(tp.shell.started[0].first, "Quake2.exe +map q2dm3");
}

// The batch file is built whole before it is written; its line is logged as set, and the
// server config written, only once it is there.
TEST_F(LaunchWritesTest, ABatchFileIsWrittenOnceAndThenItsServerConfig) {
    Make(true, true);
    // Clearing the log after ComString leaves only the batch file's lines in the comparison below.
    std::string line = launcher->commandLine.ComString();
    tp.log.lines.clear();
    MakeBatchFile();
    // One WriteAll of the batch file with no appends shows it was built whole, and the config
    // comes after it.
    EXPECT_EQ(files.writes, (Lines{tp.dir / "scripts" + "\\StartQ2.bat", "baseq2\\VelServer.cfg"}));
    // "@echo off" is 9 characters and CRLF adds 2, giving the 11 taken.
    EXPECT_EQ(tp.dir.ReadFile("scripts/StartQ2.bat").value_or("").substr(0, 11), "@echo off\r\n");
    EXPECT_NE(tp.dir.ReadFile("scripts/StartQ2.bat").value_or("").find(line + "\r\n"),
              std::string::npos);
    EXPECT_EQ(tp.log.lines, (Lines{"Creating a batch file", "\tBatch file created",
                                   "Setting Quake2 command line before launch...",
                                   "Making VelServer.cfg file..."}));
}

} // namespace
} // namespace vel
