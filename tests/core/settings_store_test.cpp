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

struct SettingsStoreTest : ::testing::Test {
    test::TestPlatform tp;
};

TEST_F(SettingsStoreTest, EmptyStoreGivesTheStoreDefaults) {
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

TEST_F(SettingsStoreTest, SaveWritesTheExactKeysAndForms) {
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    l.frmMain.cboHostName.AddItem("lan box");
    l.frmMain.chkDMFlag[2].SetValue(1);
    l.frmMain.txtExtraDMFlag.SetText("&H10");
    l.globals.CheckForMaps = true;
    l.store.SaveStuff();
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
    for (const auto& c : cases)
        EXPECT_EQ(tp.settings.Exact(c.section, c.key), std::optional<std::string>(c.value))
            << c.section << " / [" << c.key << "]";
    EXPECT_EQ(tp.settings.Exact("cboHostName", " 1Host"), std::nullopt);
}

TEST_F(SettingsStoreTest, DedicatedAndJoinAreWrittenAndReadBack) {
    {
        Launcher l(tp.platform, "");
        l.frmMain.DedicatedServer.SetValue(true);
        l.frmMain.optHost[1].SetValue(true);
        l.frmMain.chkPassword.SetValue(1);
        l.frmMain.txtPassword.SetText("s3cret");
        l.store.SaveStuff();
    }
    EXPECT_EQ(tp.settings.Exact("Settings", "ServerType"), "True");
    EXPECT_EQ(tp.settings.Exact("Settings", "HostType"), "False");
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    EXPECT_TRUE(l.frmMain.DedicatedServer.Value());
    EXPECT_FALSE(l.frmMain.ListenServer.Value());
    EXPECT_TRUE(l.frmMain.optHost[1].Value());
    EXPECT_FALSE(l.frmMain.optHost[0].Value());
    EXPECT_EQ(l.frmMain.chkPassword.Value(), 1);
    EXPECT_EQ(l.frmMain.txtPassword.Text(), "s3cret");
}

TEST_F(SettingsStoreTest, CustomCommandsRoundTrip) {
    {
        Launcher l(tp.platform, "");
        l.globals.UserCommandCount = 3;
        for (int i = 0; i < 3; ++i)
            l.frmMain.mnuRMB_UserCom[i].SetCaption("+set x " + std::to_string(i));
        l.store.SaveStuff();
    }
    EXPECT_EQ(tp.settings.Exact("UserMenu", "Number"), " 3");
    EXPECT_EQ(tp.settings.Exact("UserMenu", " 2Item"), "+set x 2");
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    EXPECT_EQ(l.globals.UserCommandCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(l.frmMain.mnuRMB_UserCom[i].Visible());
        EXPECT_EQ(l.frmMain.mnuRMB_UserCom[i].Caption(), "+set x " + std::to_string(i));
    }
    EXPECT_FALSE(l.frmMain.mnuRMB_UserCom[3].Visible());
}

TEST_F(SettingsStoreTest, OddStoredValuesFallBackAndNothingIsDeleted) {
    tp.settings.Set("Settings", "Multiplayer", "lots");
    tp.settings.Set("Settings", "AlwaysSave", "");
    tp.settings.Set("Settings", "UsePassword", "1abc");
    tp.settings.Set("Settings", "ServerType", "maybe");
    tp.settings.Set("Rampart", "Rule", "Chess");
    tp.settings.Set("UserMenu", "Number", "40");
    tp.settings.Set("DMFlags", " 3Flag", " 7");
    tp.settings.Set("cboHostName", " 0Host", "old1");
    tp.settings.Set("cboHostName", " 1Host", "old2");
    Launcher l(tp.platform, "");
    l.store.LoadStuff();
    EXPECT_EQ(l.frmMain.chkMPOptions.Value(), 1);
    EXPECT_FALSE(l.globals.AlwaysSave);
    EXPECT_EQ(l.frmMain.chkPassword.Value(), 1);
    EXPECT_FALSE(l.frmMain.DedicatedServer.Value());
    EXPECT_EQ(l.frmMain.cboRampartRule.Text(), "Deathmatch");
    EXPECT_EQ(l.globals.UserCommandCount, 21);
    EXPECT_EQ(l.frmMain.chkDMFlag[3].Value(), 1);
    EXPECT_EQ(l.frmMain.cboHostName.ListCount(), 2);

    // A cleared history takes its keys out, so it stays cleared.
    l.frmMain.cboHostName.Clear();
    l.store.SaveStuff();
    EXPECT_EQ(tp.settings.Exact("cboHostName", " 0Host"), std::nullopt);
    EXPECT_EQ(tp.settings.Exact("cboHostName", " 1Host"), std::nullopt);
}

TEST_F(SettingsStoreTest, NoioAndDontsaveWriteNothing) {
    for (const char* line : {"velmora /noio", "velmora /DontSave"}) {
        tp.log.lines.clear();
        Launcher l(tp.platform, line);
        l.globals.DebugMode = true;
        int before = tp.settings.puts;
        l.store.SaveStuff();
        EXPECT_EQ(tp.settings.puts, before);
        EXPECT_EQ(tp.log.lines, (std::vector<std::string>{"Entering save function",
                                                          "\tSave settings disabled..."}));
    }
}

TEST_F(SettingsStoreTest, RoundTripThroughTheRealFile) {
    std::string path = tp.dir / "config/velmora/settings";
    {
        SettingsFile file(path);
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
    SettingsFile file(path);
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
    EXPECT_EQ(l.globals.FirstRun, 0);
}

} // namespace
} // namespace vel

namespace vel {
namespace {

std::error_code DiskFull(const std::string&, const std::string&) {
    return std::make_error_code(std::errc::no_space_on_device);
}

// A launcher over the real settings file at `path`, written with `write`.
struct RealStore {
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

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SettingsSaveFailure, IsToldOnceAndNeverLoggedAsCompleted) {
    test::TempDir dir;
    std::string path = dir / "config/settings";
    RealStore s(path, DiskFull);
    s.launcher.store.LoadStuff();
    s.tp.dialogs.ExpectMessage(
        "Velmora could not save its settings to " + path + ".\r\nNo space left on device",
        "Settings Not Saved", MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
    s.launcher.store.SaveStuff();
    EXPECT_TRUE(s.tp.dialogs.Done());
    EXPECT_TRUE(
        Logged(s.tp.log.lines, "\t#settings not saved to " + path + ": No space left on device"));
    EXPECT_FALSE(Logged(s.tp.log.lines, "\tcompleted saving settings..."));
}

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
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 512;
    ::setrlimit(RLIMIT_FSIZE, &small);
    s.launcher.store.SaveStuff();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(s.tp.dialogs.Done());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SettingsReadFailure, IsToldAtStartUpAndTheStoreIsNeverWritten) {
    test::TempDir dir;
    std::string path = dir / "settings";
    dir.MakeDir("settings"); // cannot be read as a file, even by the administrator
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
    s.launcher.startup.Form_Load();
    EXPECT_TRUE(s.tp.dialogs.Done());
    EXPECT_EQ(s.launcher.frmMain.txtMaxPlayers.Text(), "32");
    EXPECT_TRUE(
        Logged(s.tp.log.lines, "\t#settings could not be read from " + path + ": Is a directory"));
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
    test::TestPlatform tp;
    std::string path = tp.dir / "settings";
    SettingsFile file(path);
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
        l.store.SaveStuff();
    }
    SettingsFile reread(path);
    for (auto [section, key] : {std::pair{"cboHostName", " 1Host"},
                                {"cboHostName", " 2Host"},
                                {"AddidComand", " 0Com"},
                                {"AddidComand", " 1Com"}})
        EXPECT_EQ(reread.Get(kAppTitle, section, key, "none"), "none") << key;
    EXPECT_EQ(reread.Get(kAppTitle, "cboHostName", " 0Host", "none"), "delta");
    Launcher l(onFile, "");
    l.store.LoadStuff();
    EXPECT_EQ(l.frmMain.cboHostName.Items(), std::vector<std::string>{"delta"});
    EXPECT_EQ(l.frmMain.cboAddidCommand.ListCount(), 0);
}

} // namespace
} // namespace vel
