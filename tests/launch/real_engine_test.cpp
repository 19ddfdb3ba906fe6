// The launch against a real Quake 2 engine (a dedicated server from ../shared/engine), run as
// `nobody` since it refuses root.

#include "platform/posix/engine_home.h"
#include "platform/qt_shell.h"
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

// Beside the source tree (a worktree one folder deeper looks beside its parent).
std::string EngineFolder() {
    for (const char* place : {"/../shared/engine", "/../../shared/engine"})
        if (fs::exists(std::string(VELMORA_SOURCE_DIR) + place + "/q2ded"))
            return std::string(VELMORA_SOURCE_DIR) + place;
    return std::string(VELMORA_SOURCE_DIR) + "/../shared/engine";
}

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A Quake 2 folder named as Steam names it, laid out for the engine, in a temporary folder the
// engine's user may read.
struct RealEngineTest : ::testing::Test {
    test::TestPlatform tp;
    std::string q2 = tp.dir / "steamapps/common/Quake 2";
    QtShell shell{tp.files, tp.Home(), ""};
    Platform platform{tp.dialogs, tp.files, tp.settings,  shell,
                      tp.clock,   tp.log,   tp.dir / "p", tp.fileTypes};
    std::unique_ptr<Launcher> l;

    void SetUp() override {
        const std::string kEngine = EngineFolder();
        if (!fs::exists(kEngine + "/q2ded"))
            GTEST_SKIP() << "no real engine at " << kEngine << ": skipped";
        if (std::system("command -v runuser >/dev/null") != 0 || ::geteuid() != 0)
            GTEST_SKIP() << "the engine must run as nobody: needs root and runuser; skipped";
        fs::create_directories(q2 + "/baseq2/maps");
        fs::create_directories(tp.dir / "engine-home/.local/share");
        fs::copy_file(kEngine + "/q2ded", q2 + "/quake2");
        fs::copy_file(kEngine + "/baseq2/game.so", q2 + "/baseq2/game.so");
        fs::copy_file(kEngine + "/baseq2/maps/testdm.bsp", q2 + "/baseq2/maps/testdm.bsp");
        std::system(("chmod -R a+rX " + Quoted(tp.dir.path()) + " && chmod -R 0777 " +
                     Quoted(tp.dir / "engine-home") + " " + Quoted(q2))
                        .c_str());
        tp.files.ChangeDir(q2);
        l = std::make_unique<Launcher>(platform, "");
        l->frmMain.chkCloseOnRun.SetValue(0);
        l->frmMain.cboMapName.SetText("testdm");
    }
    void HostDedicated() {
        l->frmMain.chkMPOptions.SetValue(1);
        l->frmMain.optHost[0].SetValue(true);
        l->frmMain.DedicatedServer.SetValue(true);
    }
    // Runs what the launch would start, on 127.0.0.1 only, typing `console` after a moment;
    // gives everything it printed.
    std::string Run(const std::string& console, const char* port) {
        LaunchRequest request = l->commandLine.Request();
        if (request.Hosted()) l->serverConfig.MakeServerConfig("baseq2\\VelServer.cfg", request);
        // A config holding a password is the player's alone: the engine runs as that player.
        std::system(("chown -f nobody " + Quoted(q2 + "/baseq2/VelServer.cfg")).c_str());
        GameStart game = shell.FindGame(l->commandLine.ComString(request), q2, "");
        EXPECT_EQ(game.program, q2 + "/quake2");
        std::string command = "cd " + Quoted(q2) + " && (sleep 3; printf " + Quoted(console) +
                              ") | timeout 20 runuser -u nobody -- env -u XDG_DATA_HOME HOME=" +
                              Quoted(tp.dir / "engine-home") + " " + Quoted(game.program);
        for (const auto& a : game.arguments)
            command += " " + Quoted(a);
        command += " +set ip 127.0.0.1 +set port " + std::string(port) + " > " +
                   Quoted(tp.dir / "engine.out") + " 2>&1";
        std::system(command.c_str());
        std::ifstream in(tp.dir / "engine.out");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

void ExpectSinglePlayerInitialises(RealEngineTest& t, const char* port) {
    t.l->frmMain.chkMPOptions.SetValue(0);
    std::string out = t.Run("quit\n", port);
    EXPECT_NE(out.find("==== Yamagi Quake II Initialized ===="), std::string::npos) << out;
    EXPECT_EQ(out.find("Error:"), std::string::npos) << out;
}

TEST_F(RealEngineTest, ASinglePlayerStartInAFolderNamedQuake2Initialises) {
    ExpectSinglePlayerInitialises(*this, "27921");
}

// The engine finds its files through the folder named as it is on disk, a run of blanks and all.
struct RealEngineTwoBlanksTest : RealEngineTest {
    RealEngineTwoBlanksTest() { q2 = tp.dir / "games/Quake  2"; }
};

TEST_F(RealEngineTwoBlanksTest, ASinglePlayerStartInAFolderWithTwoBlanksInARowInitialises) {
    ExpectSinglePlayerInitialises(*this, "27929");
}

TEST_F(RealEngineTest, AHostileHostNameSetsNoRemoteConsolePassword) {
    HostDedicated();
    l->frmMain.cboHostName.SetText("x\" ; set rcon_password hacked ; set y \"");
    std::string out = Run("rcon_password\nhostname\nquit\n", "27922");
    EXPECT_NE(out.find("------- server initialization ------"), std::string::npos) << out;
    EXPECT_NE(out.find("\"rcon_password\" is \"\""), std::string::npos) << out;
    EXPECT_EQ(out.find("hacked\""), std::string::npos) << out;
    // Its ";" gone, the server takes the name (it refused it whole, running as "noname").
    EXPECT_NE(out.find("\"hostname\" is \"x  set rcon_password hacked  set y \""),
              std::string::npos)
        << out;
}

// The server keeps the password as typed: a "$" is no variable, and a letter outside ASCII,
// which the engine reads as a blank outside quotes, no longer drops it (the server ran open).
TEST_F(RealEngineTest, APasswordReachesTheServerAsTyped) {
    struct Case {
        const char* typed;
        const char* port;
        const char* kept; // as the engine's console shows it: a byte outside ASCII as a blank
    };
    HostDedicated();
    l->frmMain.chkPassword.SetValue(1);
    for (Case c : {Case{"Pa$$word$maxclients", "27923", "Pa$$word$maxclients"},
                   Case{"p\xC3\xA4sswort", "27928", "p  sswort"}}) {
        l->frmMain.txtPassword.SetText(c.typed);
        std::string out = Run("password\nquit\n", c.port);
        EXPECT_NE(out.find("------- server initialization ------"), std::string::npos) << out;
        EXPECT_NE(out.find("\"password\" is \"" + std::string(c.kept) + "\""), std::string::npos)
            << out;
    }
}

TEST_F(RealEngineTest, AnAddressToJoinRunsNoCommandOfItsOwn) {
    std::ofstream(q2 + "/baseq2/evil.cfg") << "echo EVIL_EXECUTED\n";
    l->frmMain.chkMPOptions.SetValue(1);
    l->frmMain.optHost[1].SetValue(true);
    l->frmMain.cboHostName.SetText("127.0.0.1+exec evil.cfg+");
    std::string out = Run("quit\n", "27924");
    EXPECT_NE(out.find("==== Yamagi Quake II Initialized ===="), std::string::npos) << out;
    EXPECT_EQ(out.find("EVIL_EXECUTED"), std::string::npos) << out;
}

TEST_F(RealEngineTest, AMapInAFolderOfMapsIsTheMapTheServerLoads) {
    fs::create_directories(q2 + "/baseq2/maps/DM");
    fs::rename(q2 + "/baseq2/maps/testdm.bsp", q2 + "/baseq2/maps/DM/Arena.bsp");
    HostDedicated();
    l->frmMain.cboMapName.SetText("dm/arena");
    std::string out = Run("status\nquit\n", "27925");
    EXPECT_NE(out.find("map              : DM/Arena\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Couldn't load"), std::string::npos) << out;
}

// The launcher looks for an old console log where the engine writes it: under the player's
// home, in the old folder once that is there.
TEST_F(RealEngineTest, TheEngineWritesItsLogWhereTheLauncherLooksForIt) {
    const std::string home = tp.dir / "engine-home";
    HostDedicated();
    l->frmMain.cboAddidCommand.SetText("+set logfile 1");
    Run("quit\n", "27926");
    EXPECT_EQ(EngineHome(home, ""), home + "/.local/share/YamagiQ2");
    EXPECT_TRUE(fs::exists(EngineHome(home, "") + "/baseq2/qconsole.log"));
    fs::create_directories(home + "/.yq2");
    fs::permissions(home + "/.yq2", fs::perms::all);
    Run("quit\n", "27927");
    EXPECT_EQ(EngineHome(home, ""), home + "/.yq2");
    EXPECT_TRUE(fs::exists(EngineHome(home, "") + "/baseq2/qconsole.log"));
}

} // namespace
} // namespace vel
