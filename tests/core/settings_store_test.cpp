/*
 * Tests the launcher's settings store: LoadStuff fills form controls and globals from a
 * SettingsBackend, and SaveStuff writes them back. The tests check the in-memory backend of the
 * test platform, the real SettingsFile on disk, and a Forward backend that lets one launcher read
 * one store and write another. Each test builds a Launcher over a Platform, seeds or swaps the
 * backend, calls LoadStuff and/or SaveStuff, then inspects exact keys, whole file text or control
 * values. Failure tests inject a failing writer, an OS file-size limit or an unreadable path, and
 * check three things: the dialog and log line appear, "completed saving" is never logged, and a
 * store that could not be read is not overwritten.
 */
#include "platform/posix/settings_file.h"
#include "support/test_platform.h"
#include "wiring/launcher.h"

#include "core/program_end.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace vel {
namespace {

// Each test gets a fresh TestPlatform, so its in-memory settings, dialogs, log and temp folder
// start empty and are shared by every Launcher the test builds.
struct SettingsStoreTest : ::testing::Test {
    test::TestPlatform tp;
};

// With nothing stored, every read falls back to its built-in default; this pins a sample of form
// fields and globals so a changed default shows up here.
TEST_F(SettingsStoreTest, EmptyStoreGivesTheStoreDefaults) {
    // An empty command line, so no switch such as /noio alters loading or saving.
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    const FrmMain& f = l.frmMain;
    EXPECT_EQ(f.txtMaxPlayers.Text(), "32");
    EXPECT_EQ(f.cboRampartRule.Text(), "Deathmatch");
    EXPECT_EQ(f.chkMPOptions.Value(), 1);
    EXPECT_TRUE(f.ListenServer.Value());
    EXPECT_FALSE(f.DedicatedServer.Value());
    EXPECT_TRUE(f.optHost[0].Value());
    EXPECT_EQ(f.chkDMFlag[0].Value(), 1);
    EXPECT_EQ(f.cboRampartGame.Text(), "Rampart");
    EXPECT_EQ(f.txtRampartMaxDelay.Text(), "30");
    EXPECT_TRUE(l.globals.AlwaysSave);
    EXPECT_TRUE(l.globals.AutoCreateAutoexec);
    EXPECT_FALSE(l.globals.CheckForMaps);
    EXPECT_EQ(l.globals.CDLetter, "D:");
    EXPECT_EQ(l.globals.FirstRun, 1);
    EXPECT_EQ(l.globals.FloodMsgs, 10);
    EXPECT_EQ(l.globals.AllowDownloadSounds, 1);
}

// Pins the stored form of each key. Tick boxes are written as a number with a leading space ("
// 1"). Some flags are written as "-1" when true. Option pairs are written as "True"/"False". Text
// boxes are written verbatim. Keys keep their leading or trailing spaces, such as " 0Flag" and
// "allow_download_sounds ".
TEST_F(SettingsStoreTest, SaveWritesTheExactKeysAndForms) {
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    l.frmMain.cboHostName.AddItem("lan box");
    // Flag 0 defaults to ticked and flag 15 to unticked, so with flag 2 ticked the table sees both
    // " 1" and " 0" forms.
    l.frmMain.chkDMFlag[2].SetValue(1);
    // The extra flag value is kept as typed text and written back unchanged, not parsed as a
    // number.
    l.frmMain.txtExtraDMFlag.SetText("&H10");
    // CheckForMaps defaults to false; setting it shows that true is written as "-1".
    l.globals.CheckForMaps = true;
    l.store.SaveStuff();
    // Each case gives the section, the key exactly as stored and the expected value.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Settings", "FirstRun", "0"},
        {"Settings", "Prev Version", "2.02"},
        {"Settings", "AlwaysSave", "-1"},
        {"Settings", "CheckForMaps", "-1"},
        {"Settings", "Multiplayer", " 1"},
        {"Settings", "CloseOnRun", " 1"},
        {"Settings", "ServerType", "False"},
        {"Settings", "HostType", "True"},
        {"Settings", "UsePassword", " 0"},
        {"Settings", "MaxPlayers", "32"},
        {"Settings", "AutoCreate autoexec.cfg", "True"},
        {"Settings", "filterban", "1"},
        {"DMFlags", " 0Flag", " 1"},
        {"DMFlags", " 2Flag", " 1"},
        {"DMFlags", " 15Flag", " 0"},
        {"DMFlags", "ExraFlag", " 0"},
        {"DMFlags", "ExraFlagVale", "&H10"},
        {"Settings\\allow download", "allow_download_sounds ", "1"},
        {"Settings\\flood", "flood_msgs", "10"},
        {"cboHostName", " 0Host", "lan box"},
        {"UserMenu", "Number", " 0"},
        {"Rampart", "MAP File", "maps"},
        {"Rampart", "Capture Limit", "0"},
        {"Rampart", "Rule", "Deathmatch"},
        {"Rampart", "Enable Mod", "1"},
        {"Rampart\\DMFlags", " 9Flag", " 0"},
        {"KOR", "Map File", "maps"},
        {"KOR", "CaptureLimit", "0"},
        {"KOR\\DMFlags\\CTF", "Enabled", " 0"},
        {"KOR\\DMFlags\\CTF", " 3Flag", " 0"},
        {"Warband", "Game Dir", "Cinder"},
        {"Warband", "Random Map", "0"},
        {"AddidComand", "Current", ""},
    };
    // On failure the section and bracketed key are printed, so a stray leading or trailing space
    // in the key is visible.
    for (const auto& c : cases)
        EXPECT_EQ(tp.settings.Exact(c.section, c.key), std::optional<std::string>(c.value))
            << c.section << " / [" << c.key << "]";
    // Nothing is written past the last history item.
    EXPECT_EQ(tp.settings.Exact("cboHostName", " 1Host"), std::nullopt);
}

// ServerType holds the dedicated option and HostType holds optHost[0], so this saves the opposite
// of both defaults. A second launcher then reads them back from the same fixture store.
TEST_F(SettingsStoreTest, DedicatedAndJoinAreWrittenAndReadBack) {
    {
        // The first launcher lives only in this block; the reload below starts from a fresh one
        // and sees only what was saved.
        Launcher l(tp.platform, "");
        l.frmMain.DedicatedServer.SetValue(true);
        l.frmMain.optHost[1].SetValue(true);
        l.frmMain.chkPassword.SetValue(1);
        l.frmMain.txtPassword.SetText("s3cret");
        // Saved without a prior LoadStuff, so what is written comes straight from the controls as
        // set here.
        l.store.SaveStuff();
    }
    EXPECT_EQ(tp.settings.Exact("Settings", "ServerType"), "True");
    EXPECT_EQ(tp.settings.Exact("Settings", "HostType"), "False");
    // tp.settings outlives the first launcher, so this one reads what the block above saved.
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    EXPECT_TRUE(l.frmMain.DedicatedServer.Value());
    // Loading sets both server options from the single ServerType key: "True" makes
    // DedicatedServer true and ListenServer false.
    EXPECT_FALSE(l.frmMain.ListenServer.Value());
    EXPECT_TRUE(l.frmMain.optHost[1].Value());
    EXPECT_FALSE(l.frmMain.optHost[0].Value());
    EXPECT_EQ(l.frmMain.chkPassword.Value(), 1);
    EXPECT_EQ(l.frmMain.txtPassword.Text(), "s3cret");
}

// User menu commands are saved as a count in "Number" plus one " NItem" key per caption. On load,
// the first Number menu entries are shown and the rest stay hidden.
TEST_F(SettingsStoreTest, CustomCommandsRoundTrip) {
    {
        Launcher l(tp.platform, "");
        // The count is set directly; SaveStuff writes exactly that many captions, from index 0 to
        // 2.
        l.globals.UserCommandCount = 3;
        for (int i = 0; i < 3; ++i)
            l.frmMain.mnuRMB_UserCom[i].SetCaption("+set x " + std::to_string(i));
        l.store.SaveStuff();
    }
    // The count is stored with a leading space, like the other numbers.
    EXPECT_EQ(tp.settings.Exact("UserMenu", "Number"), " 3");
    EXPECT_EQ(tp.settings.Exact("UserMenu", " 2Item"), "+set x 2");
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    EXPECT_EQ(l.globals.UserCommandCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(l.frmMain.mnuRMB_UserCom[i].Visible());
        EXPECT_EQ(l.frmMain.mnuRMB_UserCom[i].Caption(), "+set x " + std::to_string(i));
    }
    // Entry 3 is past the loaded count of 3, so it stays hidden.
    EXPECT_FALSE(l.frmMain.mnuRMB_UserCom[3].Visible());
}

// Seeds values the store cannot take as they are, and pins how each is read. "lots" keeps the
// default 1. An empty AlwaysSave reads as false. "1abc" reads as 1. "maybe" reads as false. An
// unknown rule keeps "Deathmatch". A count of 40 gives 21. A flag of 7 reads as 1.
TEST_F(SettingsStoreTest, OddStoredValuesFallBackAndNothingIsDeleted) {
    tp.settings.Set("Settings", "Multiplayer", "lots");
    tp.settings.Set("Settings", "AlwaysSave", "");
    tp.settings.Set("Settings", "UsePassword", "1abc");
    tp.settings.Set("Settings", "ServerType", "maybe");
    tp.settings.Set("Rampart", "Rule", "Chess");
    tp.settings.Set("UserMenu", "Number", "40");
    tp.settings.Set("DMFlags", " 3Flag", " 7");
    // Two history keys seeded directly, not by a save, so the removal below applies to keys from
    // any source.
    tp.settings.Set("cboHostName", " 0Host", "old1");
    tp.settings.Set("cboHostName", " 1Host", "old2");
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    EXPECT_EQ(l.frmMain.chkMPOptions.Value(), 1);
    EXPECT_FALSE(l.globals.AlwaysSave);
    EXPECT_EQ(l.frmMain.chkPassword.Value(), 1);
    EXPECT_FALSE(l.frmMain.DedicatedServer.Value());
    EXPECT_EQ(l.frmMain.cboRampartRule.Text(), "Deathmatch");
    // The stored 40 is not used as is: it gives 21 visible user commands.
    EXPECT_EQ(l.globals.UserCommandCount, 21);
    EXPECT_EQ(l.frmMain.chkDMFlag[3].Value(), 1);
    EXPECT_EQ(l.frmMain.cboHostName.ListCount(), 2);

    // A cleared history takes its keys out, so it stays cleared.
    l.frmMain.cboHostName.Clear();
    l.store.SaveStuff();
    // Both keys were seeded before load; the save removes them instead of just writing nothing.
    EXPECT_EQ(tp.settings.Exact("cboHostName", " 0Host"), std::nullopt);
    EXPECT_EQ(tp.settings.Exact("cboHostName", " 1Host"), std::nullopt);
}

// Both switches, in the case given here, make SaveStuff stop early. The Put counter does not move,
// and the log holds only the entry line and the disabled notice.
TEST_F(SettingsStoreTest, NoioAndDontsaveWriteNothing) {
    for (const char* line : {"velmora /noio", "velmora /DontSave"}) {
        // The loop reuses the fixture, so the log is emptied before each switch.
        tp.log.lines.clear();
        Launcher l(tp.platform, line);
        // WriteLog records only in debug mode, so this is needed for the two expected lines to
        // appear.
        l.globals.DebugMode = true;
        // The counter is read after the launcher is built, so only Puts made by SaveStuff are
        // measured.
        int before = tp.settings.puts;
        l.store.SaveStuff();
        EXPECT_EQ(tp.settings.puts, before);
        EXPECT_EQ(tp.log.lines, (std::vector<std::string>{"Entering save function",
                                                          "\tSave settings disabled..."}));
    }
}

// Uses a real SettingsFile as the backend: values go to disk and come back, including text with
// separators and line breaks.
TEST_F(SettingsStoreTest, RoundTripThroughTheRealFile) {
    std::string path = tp.dir / "config/velmora/settings";
    {
        SettingsFile file(path);
        // A second TestPlatform supplies dialogs, log, clock and the other parts, so only the
        // settings go to the file; tp.settings is never touched.
        test::TestPlatform other;
        Platform p{other.dialogs, other.files, file, other.shell,
                   other.clock,   other.log,   "",   other.fileTypes};
        Launcher l(p, "");
        l.store.LoadStuff();
        l.frmMain.txtMaxPlayers.SetText("16");
        l.frmMain.cboAddidCommand.AddItem("+set cheats 1");
        l.frmMain.cboAddidCommand.SetText("+set cheats 1");
        l.frmMain.chkDMFlag[0].SetValue(0);
        l.frmMain.txtPassword.SetText("a=b%c\r\nd");
        l.store.SaveStuff();
    }
    // A fresh SettingsFile on the same path reads what was written to disk, not anything held by
    // the first object.
    SettingsFile file(path);
    // Get takes the application title, section, key and a fallback; "?" shows when the key is
    // missing.
    EXPECT_EQ(file.Get(kAppTitle, "DMFlags", " 0Flag", "?"), " 0");
    EXPECT_EQ(file.Get(kAppTitle, "settings\\ALLOW DOWNLOAD", "Allow_Download_Sounds ", "?"), "1");
    EXPECT_EQ(file.Get(kAppTitle, "Settings\\allow download", "allow_download_sounds", "?"), "?");
    test::TestPlatform other;
    Platform p{other.dialogs, other.files, file, other.shell,
               other.clock,   other.log,   "",   other.fileTypes};
    Launcher l(p, "");
    l.store.LoadStuff();
    EXPECT_EQ(l.frmMain.txtMaxPlayers.Text(), "16");
    EXPECT_EQ(l.frmMain.cboAddidCommand.Text(), "+set cheats 1");
    EXPECT_EQ(l.frmMain.chkDMFlag[0].Value(), 0);
    EXPECT_EQ(l.frmMain.txtPassword.Text(), "a=b%c\r\nd");
    // The first save stores FirstRun as 0, so a later launch is not treated as a first run.
    EXPECT_EQ(l.globals.FirstRun, 0);
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// A writer that fails every write with "no space on device", ignoring both arguments, to test a
// full disk without filling one.
std::error_code DiskFull(const std::string&, const std::string&) {
    return std::make_error_code(std::errc::no_space_on_device);
}

// A launcher over the real settings file at `path`, written with `write`.
struct RealStore {
    // Members are built in declaration order (tp, file, platform, launcher). platform refers to tp
    // and file, and launcher refers to platform, so reordering the fields would hand out
    // references to unbuilt members. DebugMode is set directly so WriteLog records the lines the
    // tests look for.
    RealStore(const std::string& path, SettingsFile::Writer write = nullptr)
        : file(path, write), platform{tp.dialogs, tp.files, file, tp.shell,
                                      tp.clock,   tp.log,   "",   tp.fileTypes},
          launcher(platform, "velmora /debug") {
        launcher.globals.DebugMode = true;
    }
    test::TestPlatform tp;
    SettingsFile file;
    Platform platform;
    Launcher launcher;
};

// Matches a whole log line exactly, not a substring.
bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The failing writer's error reaches the user once, as one expected dialog whose text joins the
// path and the system message with CR LF. It is also logged with a leading tab and '#', and the
// completion line is never logged.
TEST(SettingsSaveFailure, IsToldOnceAndNeverLoggedAsCompleted) {
    test::TempDir dir;
    std::string path = dir / "config/settings";
    RealStore s(path, DiskFull);
    s.launcher.store.LoadStuff();
    s.tp.dialogs.ExpectMessage(
        "Velmora could not save its settings to " + path + ".\r\nNo space left on device",
        "Settings Not Saved", MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
    s.launcher.store.SaveStuff();
    // Done confirms that the expected message was used.
    EXPECT_TRUE(s.tp.dialogs.Done());
    EXPECT_TRUE(
        Logged(s.tp.log.lines, "\t#settings not saved to " + path + ": No space left on device"));
    EXPECT_FALSE(Logged(s.tp.log.lines, "\tcompleted saving settings..."));
}

// Uses the file's own writer and makes the operating system refuse the write. It checks that the
// reason is the system's ("File too large") and that neither a settings file nor any partial file
// is left in the folder.
TEST(SettingsSaveFailure, AFileTooLargeForTheDiskIsToldWithTheSystemsReason) {
    test::TempDir dir;
    std::string path = dir / "settings";
    RealStore s(path);
    s.launcher.store.LoadStuff();
    s.tp.dialogs.ExpectMessage(
        "Velmora could not save its settings to " + path + ".\r\nFile too large",
        "Settings Not Saved", MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
    // The file-size limit stands in for a full disk: the write itself fails part-way.
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Past the size limit the kernel sends SIGXFSZ, whose default action ends the process. With
    // the signal ignored, the write fails with EFBIG instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 512 bytes is smaller than the text a save writes (compare kFirstRunFile), so the write fails
    // part-way.
    small.rlim_cur = 512;
    ::setrlimit(RLIMIT_FSIZE, &small);
    s.launcher.store.SaveStuff();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the handler are restored before any expectations, so a failed check cannot
    // leave later tests with a tiny file-size limit.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(s.tp.dialogs.Done());
    EXPECT_FALSE(std::filesystem::exists(path));
    // The folder must be empty, so whatever the failed save started is gone.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A settings path that is a directory cannot be read. Start-up shows the message and uses the
// defaults. Because the read failed, closing must not write the store, so the stored values are
// never overwritten by defaults.
TEST(SettingsReadFailure, IsToldAtStartUpAndTheStoreIsNeverWritten) {
    test::TempDir dir;
    std::string path = dir / "settings";
    dir.MakeDir("settings"); // cannot be read as a file, even by the administrator
    // Static so the captureless lambda can reach it; reset because a static keeps its value if the
    // test is run again.
    static int writes = 0;
    writes = 0;
    RealStore s(path, [](const std::string&, const std::string&) {
        ++writes;
        return std::error_code{};
    });
    s.tp.dir.MakeDir("start/baseq2");
    s.tp.dialogs.ExpectMessage(
        "Velmora could not read its settings from " + path +
            ".\r\nIs a directory\r\nThe default settings are used, and the stored ones are left "
            "as they are.",
        "Settings Not Read", MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
    // Form_Load is where the read happens and the read failure is reported.
    s.launcher.startup.Form_Load();
    EXPECT_TRUE(s.tp.dialogs.Done());
    // The default of 32 is shown after the read fails.
    EXPECT_EQ(s.launcher.frmMain.txtMaxPlayers.Text(), "32");
    EXPECT_TRUE(
        Logged(s.tp.log.lines, "\t#settings could not be read from " + path + ": Is a directory"));
    // CloseLauncher ends by throwing ProgramEnd. Its save attempt is blocked by the earlier read
    // failure, so the writer is never called and the log gives that reason.
    EXPECT_THROW(s.launcher.startup.CloseLauncher(), ProgramEnd);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(
        Logged(s.tp.log.lines, "\t#settings not saved: the stored settings could not be read"));
    EXPECT_FALSE(Logged(s.tp.log.lines, "\tcompleted saving settings..."));
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// A history the player cleared, or that shrank, is read back as saved: the numbered keys
// beyond the list are gone from the file.
TEST(SettingsHistory, SavingRemovesTheKeysBeyondTheList) {
    // Two saves from one launcher to one file. The second has one host and no commands, so the
    // numbered keys written by the first save must be removed.
    test::TestPlatform tp;
    std::string path = tp.dir / "settings";
    SettingsFile file(path);
    // Unlike the other platforms here, this one gets the temp folder path as its seventh field.
    Platform onFile{tp.dialogs, tp.files, file,          tp.shell,
                    tp.clock,   tp.log,   tp.dir.path(), tp.fileTypes};
    {
        Launcher l(onFile, "");
        l.frmMain.cboHostName.AddItems({"alpha", "beta", "gamma"});
        l.frmMain.cboAddidCommand.AddItems({"+set a 1", "+set b 2"});
        l.store.SaveStuff();
        l.frmMain.cboHostName.Clear();
        l.frmMain.cboHostName.AddItem("delta");
        l.frmMain.cboAddidCommand.Clear();
        // The second save goes to the same file, after the lists shrank.
        l.store.SaveStuff();
    }
    // A new SettingsFile reads the file from disk, so it sees what the second save actually left
    // there.
    SettingsFile reread(path);
    for (auto [section, key] : {std::pair{"cboHostName", " 1Host"},
                                {"cboHostName", " 2Host"},
                                {"AddidComand", " 0Com"},
                                {"AddidComand", " 1Com"}})
        EXPECT_EQ(reread.Get(kAppTitle, section, key, "none"), "none") << key;
    // The one remaining host sits at index 0.
    EXPECT_EQ(reread.Get(kAppTitle, "cboHostName", " 0Host", "none"), "delta");
    Launcher l(onFile, "");
    l.store.LoadStuff();
    EXPECT_EQ(l.frmMain.cboHostName.Items(), std::vector<std::string>{"delta"});
    // The command history is empty after load because " 0Com" and " 1Com" are gone.
    EXPECT_EQ(l.frmMain.cboAddidCommand.ListCount(), 0);
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// Hands the store on to whichever backend `to` names, so that one launcher can read one store
// and write another.
struct Forward : SettingsBackend {
    // Must be pointed at a backend before any call; every method dereferences it.
    SettingsBackend* to = nullptr;
    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) override {
        return to->Get(app, section, key, fallback);
    }
    void Put(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override {
        to->Put(app, section, key, value);
    }
    void Remove(const std::string& app, const std::string& section,
                const std::string& key) override {
        to->Remove(app, section, key);
    }
    // Batches are forwarded too, so `to` must not change between BeginBatch and EndBatch or the
    // batch would end on a different backend.
    void BeginBatch() override { to->BeginBatch(); }
    void EndBatch() override { to->EndBatch(); }
};

// A first save holds every default.
const std::string kFirstRunFile = "; Velmora settings\n"
                                  "[Velmora - Marrow Edition\\Settings]\n"
                                  "FirstRun=0\n"
                                  "AlwaysSave=-1\n"
                                  "CheckAllErrors=-1\n"
                                  "AlwaysIncCommand=\n"
                                  "AlwaysExecCFG=\n"
                                  "CDLetter=D:\n"
                                  "MapName=\n"
                                  "MaxPlayers=32\n"
                                  "Frag=0\n"
                                  "Time=0\n"
                                  "GameDir=\n"
                                  "CheckForMaps= 0\n"
                                  "AutoJoin=-1\n"
                                  "Multiplayer= 1\n"
                                  "CloseOnRun= 1\n"
                                  "ServerType=False\n"
                                  "DelAllMapFiles=-1\n"
                                  "AddIDMaps=-1\n"
                                  "UsePassword= 0\n"
                                  "Password=\n"
                                  "AutoCreate autoexec.cfg=True\n"
                                  "Game Program=\n"
                                  "Prev Version=2.02\n"
                                  "filterban=1\n"
                                  "HostType=True\n"
                                  "[Velmora - Marrow Edition\\DMFlags]\n"
                                  " 0Flag= 1\n"
                                  " 1Flag= 1\n"
                                  " 2Flag= 0\n"
                                  " 3Flag= 1\n"
                                  " 4Flag= 1\n"
                                  " 5Flag= 0\n"
                                  " 6Flag= 0\n"
                                  " 7Flag= 0\n"
                                  " 8Flag= 0\n"
                                  " 9Flag= 0\n"
                                  " 10Flag= 0\n"
                                  " 11Flag= 1\n"
                                  " 12Flag= 0\n"
                                  " 13Flag= 0\n"
                                  " 14Flag= 0\n"
                                  " 15Flag= 0\n"
                                  "ExraFlag= 0\n"
                                  "ExraFlagVale=0\n"
                                  "[Velmora - Marrow Edition\\Settings\\allow download]\n"
                                  "allow_download=1\n"
                                  "allow_download_players=1\n"
                                  "allow_download_models=1\n"
                                  "allow_download_sounds =1\n"
                                  "allow_download_maps=1\n"
                                  "[Velmora - Marrow Edition\\Settings\\flood]\n"
                                  "flood_msgs=10\n"
                                  "flood_persecond=1\n"
                                  "flood_waitdelay=0\n"
                                  "[Velmora - Marrow Edition\\cboHostName]\n"
                                  "CurrentHost=\n"
                                  "OldcboHostName=\n"
                                  "[Velmora - Marrow Edition\\AddidComand]\n"
                                  "Current=\n"
                                  "[Velmora - Marrow Edition\\UserMenu]\n"
                                  "Number= 0\n"
                                  "[Velmora - Marrow Edition\\Rampart]\n"
                                  "Game Dir=Rampart\n"
                                  "Enable Mod=1\n"
                                  "Max Num Teams=5\n"
                                  "Max Team Size=0\n"
                                  "Max Runes=20\n"
                                  "MAP File=maps\n"
                                  "MOTD File=motd\n"
                                  "Rule=Deathmatch\n"
                                  "Count Down=5\n"
                                  "Capture Limit=0\n"
                                  "Max Delay=30\n"
                                  "[Velmora - Marrow Edition\\Rampart\\DMFlags]\n"
                                  " 0Flag= 0\n"
                                  " 1Flag= 0\n"
                                  " 2Flag= 0\n"
                                  " 3Flag= 0\n"
                                  " 4Flag= 0\n"
                                  " 5Flag= 0\n"
                                  " 6Flag= 0\n"
                                  " 7Flag= 0\n"
                                  " 8Flag= 0\n"
                                  " 9Flag= 0\n"
                                  "[Velmora - Marrow Edition\\KOR]\n"
                                  "Game Dir=KOR\n"
                                  "Enable Mod=1\n"
                                  "MOTD File=motd\n"
                                  "Map File=maps\n"
                                  "CaptureLimit=0\n"
                                  "[Velmora - Marrow Edition\\KOR\\DMFlags]\n"
                                  " 0Flag= 0\n"
                                  " 1Flag= 0\n"
                                  " 2Flag= 0\n"
                                  " 3Flag= 0\n"
                                  " 4Flag= 0\n"
                                  " 5Flag= 0\n"
                                  "[Velmora - Marrow Edition\\KOR\\DMFlags\\CTF]\n"
                                  "Enabled= 0\n"
                                  " 0Flag= 0\n"
                                  " 1Flag= 0\n"
                                  " 2Flag= 0\n"
                                  " 3Flag= 0\n"
                                  "[Velmora - Marrow Edition\\Warband]\n"
                                  "Game Dir=Cinder\n"
                                  "Enable Mod=1\n"
                                  "MOTD File=motd\n"
                                  "Map File=maps\n"
                                  "Random Map=0\n";

// Every setting away from its default, the flags mixed so that two of them swapped would show.
const std::string kChangedFile = "; Velmora settings\n"
                                 "[Velmora - Marrow Edition\\Settings]\n"
                                 "FirstRun=0\n"
                                 "AlwaysSave= 0\n"
                                 "CheckAllErrors=-1\n"
                                 "AlwaysIncCommand=+set vid_ref gl\n"
                                 "AlwaysExecCFG=server.cfg\n"
                                 "CDLetter=E:\n"
                                 "MapName=q2dm3\n"
                                 "MaxPlayers=12\n"
                                 "Frag=30\n"
                                 "Time=15\n"
                                 "GameDir=ctf\n"
                                 "CheckForMaps=-1\n"
                                 "AutoJoin= 0\n"
                                 "Multiplayer= 0\n"
                                 "CloseOnRun= 0\n"
                                 "ServerType=True\n"
                                 "DelAllMapFiles= 0\n"
                                 "AddIDMaps=-1\n"
                                 "UsePassword= 1\n"
                                 "Password=s3cret\n"
                                 "AutoCreate autoexec.cfg=False\n"
                                 "Game Program=/usr/games/quake2\n"
                                 "Prev Version=2.02\n"
                                 "filterban=0\n"
                                 "HostType=False\n"
                                 "[Velmora - Marrow Edition\\DMFlags]\n"
                                 " 0Flag= 0\n"
                                 " 1Flag= 0\n"
                                 " 2Flag= 1\n"
                                 " 3Flag= 0\n"
                                 " 4Flag= 0\n"
                                 " 5Flag= 1\n"
                                 " 6Flag= 1\n"
                                 " 7Flag= 2\n"
                                 " 8Flag= 1\n"
                                 " 9Flag= 1\n"
                                 " 10Flag= 1\n"
                                 " 11Flag= 0\n"
                                 " 12Flag= 1\n"
                                 " 13Flag= 1\n"
                                 " 14Flag= 1\n"
                                 " 15Flag= 1\n"
                                 "ExraFlag= 1\n"
                                 "ExraFlagVale=64\n"
                                 "[Velmora - Marrow Edition\\Settings\\allow download]\n"
                                 "allow_download=2\n"
                                 "allow_download_players=3\n"
                                 "allow_download_models=4\n"
                                 "allow_download_sounds =5\n"
                                 "allow_download_maps=6\n"
                                 "[Velmora - Marrow Edition\\Settings\\flood]\n"
                                 "flood_msgs=20\n"
                                 "flood_persecond=30\n"
                                 "flood_waitdelay=40\n"
                                 "[Velmora - Marrow Edition\\cboHostName]\n"
                                 " 0Host=alpha\n"
                                 " 1Host=beta\n"
                                 "CurrentHost=lan box\n"
                                 "OldcboHostName=old box\n"
                                 "[Velmora - Marrow Edition\\AddidComand]\n"
                                 " 0Com=+set a 1\n"
                                 "Current=+set b 2\n"
                                 "[Velmora - Marrow Edition\\UserMenu]\n"
                                 "Number= 2\n"
                                 " 0Item=+set x 0\n"
                                 " 1Item=+set x 1\n"
                                 "[Velmora - Marrow Edition\\Rampart]\n"
                                 "Game Dir=ramp2\n"
                                 "Enable Mod=0\n"
                                 "Max Num Teams=3\n"
                                 "Max Team Size=6\n"
                                 "Max Runes=41\n"
                                 "MAP File=rmaps\n"
                                 "MOTD File=rmotd\n"
                                 "Rule=CTF\n"
                                 "Count Down=9\n"
                                 "Capture Limit=7\n"
                                 "Max Delay=45\n"
                                 "[Velmora - Marrow Edition\\Rampart\\DMFlags]\n"
                                 " 0Flag= 1\n"
                                 " 1Flag= 1\n"
                                 " 2Flag= 1\n"
                                 " 3Flag= 1\n"
                                 " 4Flag= 1\n"
                                 " 5Flag= 1\n"
                                 " 6Flag= 1\n"
                                 " 7Flag= 1\n"
                                 " 8Flag= 1\n"
                                 " 9Flag= 1\n"
                                 "[Velmora - Marrow Edition\\KOR]\n"
                                 "Game Dir=kor2\n"
                                 "Enable Mod=0\n"
                                 "MOTD File=kmotd\n"
                                 "Map File=kmaps\n"
                                 "CaptureLimit=11\n"
                                 "[Velmora - Marrow Edition\\KOR\\DMFlags]\n"
                                 " 0Flag= 1\n"
                                 " 1Flag= 1\n"
                                 " 2Flag= 1\n"
                                 " 3Flag= 1\n"
                                 " 4Flag= 1\n"
                                 " 5Flag= 1\n"
                                 "[Velmora - Marrow Edition\\KOR\\DMFlags\\CTF]\n"
                                 "Enabled= 1\n"
                                 " 0Flag= 1\n"
                                 " 1Flag= 1\n"
                                 " 2Flag= 1\n"
                                 " 3Flag= 1\n"
                                 "[Velmora - Marrow Edition\\Warband]\n"
                                 "Game Dir=war2\n"
                                 "Enable Mod=0\n"
                                 "MOTD File=wmotd\n"
                                 "Map File=wmaps\n"
                                 "Random Map=1\n";

// Moves every saved setting away from its default, to the values kChangedFile expects. It changes
// the globals, the form controls, the histories and the user menu, so a setting that is not saved
// or not loaded breaks the text comparison.
void ChangeEverything(Launcher& l) {
    Globals& g = l.globals;
    FrmMain& f = l.frmMain;
    g.AlwaysSave = false;
    g.CheckAllErrors = true;
    g.AlwaysIncCommand = "+set vid_ref gl";
    g.AlwaysExecCFG = "server.cfg";
    g.CDLetter = "E:";
    f.cboMapName.SetText("q2dm3");
    f.txtMaxPlayers.SetText("12");
    f.txtFrag.SetText("30");
    f.txtTime.SetText("15");
    f.cboPatchName.SetText("ctf");
    g.CheckForMaps = true;
    g.AutoJoin = false;
    f.chkMPOptions.SetValue(0);
    f.chkCloseOnRun.SetValue(0);
    f.DedicatedServer.SetValue(true);
    g.DelAllMapFiles = false;
    g.AddIDMaps = true;
    f.chkPassword.SetValue(1);
    f.txtPassword.SetText("s3cret");
    g.AutoCreateAutoexec = false;
    g.GameProgram = "/usr/games/quake2";
    // Flipping each main flag from its default makes the pattern differ per flag; flag 0, for
    // example, goes from 1 to 0 and flag 2 from 0 to 1.
    for (int i = 0; i < kDMFlagCount; ++i)
        f.chkDMFlag[i].SetValue(1 - f.chkDMFlag[i].Value());
    // Ticking Skin Teams clears a ticked Model Teams: greyed, it stays.
    f.chkDMFlag[7].SetValue(2);
    // Set after flag 7 is greyed, so the file must then show flag 6 as 1 and flag 7 as 2.
    f.chkDMFlag[6].SetValue(1);
    f.chkExtraDMFlag.SetValue(1);
    f.txtExtraDMFlag.SetText("64");
    // The comma operator chains the assignments. Each download and flood setting gets a different
    // number, so two keys read into the wrong globals would show.
    g.AllowDownload = 2, g.AllowDownloadPlayers = 3, g.AllowDownloadModels = 4;
    g.AllowDownloadSounds = 5, g.AllowDownloadMaps = 6;
    g.FloodMsgs = 20, g.FloodPerSecond = 30, g.FloodWaitDelay = 40, g.FilterBan = 0;
    f.optHost[1].SetValue(true);
    // History items go to " 0Host" and " 1Host", while the typed text "lan box" goes to
    // CurrentHost.
    f.cboHostName.AddItems({"alpha", "beta"});
    f.cboHostName.SetText("lan box");
    g.OldcboHostName = "old box";
    // The listed command is stored as " 0Com" and the typed text as "Current".
    f.cboAddidCommand.AddItem("+set a 1");
    f.cboAddidCommand.SetText("+set b 2");
    g.UserCommandCount = 2;
    f.mnuRMB_UserCom[0].SetCaption("+set x 0");
    f.mnuRMB_UserCom[1].SetCaption("+set x 1");
    f.cboRampartGame.SetText("ramp2");
    f.chkRampartGame.SetValue(0);
    for (CheckBox& c : f.chkRampartDMFlags)
        c.SetValue(1);
    f.txtRampartMaxNumTeams.SetText("3");
    f.txtRampartMaxTeamSize.SetText("6");
    f.txtMaxRunes.SetText("41");
    f.txtRampMap.SetText("rmaps");
    f.txtRampMOTD.SetText("rmotd");
    f.cboRampartRule.SetText("CTF");
    f.txtRampartCountdown.SetText("9");
    f.txtRampartCaptureLimit.SetText("7");
    f.txtRampartMaxDelay.SetText("45");
    f.cboKORGame.SetText("kor2");
    f.chkKORGame.SetValue(0);
    for (CheckBox& c : f.chkKORDMFlags)
        c.SetValue(1);
    f.chkKORCTF.SetValue(1);
    for (CheckBox& c : f.chkKORCTFDMFlags)
        c.SetValue(1);
    f.txtKOR_MOTD.SetText("kmotd");
    f.txtKOR_MapFile.SetText("kmaps");
    f.txtKORCaptureLimit.SetText("11");
    f.cboWarbandGame.SetText("war2");
    f.chkWarbandGame.SetValue(0);
    f.txtWarMOTD.SetText("wmotd");
    f.txtWar_MapsFile.SetText("wmaps");
    f.chkWarRandomMaps.SetValue(1);
}

// The whole file a save writes, key by key in its order and form; and read back over the
// defaults, the changed file brings every value back, so that saving again writes it unchanged.
TEST(SettingsFileText, EveryKeyIsWrittenInItsPlaceAndFormAndReadBack) {
    // Compares whole file text: first the defaults, then every value changed, then the changed
    // file loaded and saved again. The Forward backend lets each launcher load from one store and
    // save to another.
    test::TestPlatform tp;
    tp.dir.MakeDir("start/baseq2");
    Forward store;
    Platform p{tp.dialogs, tp.files, store, tp.shell, tp.clock, tp.log, "", tp.fileTypes};
    // An empty in-memory store: loading from it gives every default.
    test::MemorySettings empty;
    // A missing file reads as "?", so the comparison fails instead of throwing.
    auto text = [&tp](const std::string& name) { return tp.dir.ReadFile(name).value_or("?"); };
    {
        SettingsFile first(tp.dir / "first");
        Launcher l(p, "");
        // Load from the empty store, then point at the new file so the save writes only there.
        store.to = &empty;
        l.store.LoadStuff();
        store.to = &first;
        l.store.SaveStuff();
    }
    EXPECT_EQ(text("first"), kFirstRunFile);
    {
        SettingsFile changed(tp.dir / "changed");
        Launcher l(p, "");
        store.to = &empty;
        l.store.LoadStuff();
        ChangeEverything(l);
        store.to = &changed;
        l.store.SaveStuff();
    }
    // Every key of the changed file must appear in its order and form.
    EXPECT_EQ(text("changed"), kChangedFile);
    // Read back both into a launcher just made and over the defaults, every value is proved read.
    for (bool overDefaults : {false, true}) {
        // Each pass writes its own file, so the two passes do not overwrite each other's output.
        std::string name = overDefaults ? "again over defaults" : "again";
        SettingsFile changed(tp.dir / "changed"), again(tp.dir / name);
        Launcher l(p, "");
        store.to = &empty;
        // With defaults loaded first, the second load must replace every value, not only fill in
        // blanks.
        if (overDefaults) l.store.LoadStuff();
        store.to = &changed;
        l.store.LoadStuff();
        // The changed file holds FirstRun=0, so it is not read as a first run.
        EXPECT_EQ(l.globals.FirstRun, 0);
        store.to = &again;
        l.store.SaveStuff();
        // Saving what was loaded must reproduce the changed file exactly, so no value is lost or
        // altered by the round trip.
        EXPECT_EQ(text(name), kChangedFile) << name;
    }
}

} // namespace
} // namespace vel
