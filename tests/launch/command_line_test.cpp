#include "support/launcher_fixture.h"

#include <sys/stat.h>

namespace vel {
namespace {

struct CommandLineTest : test::LauncherTest {
    CommandLineTest() {
        Make();
        launcher->globals.CDLetter = "D:";
    }
    std::string Base() const { return tp.Start(); }
};

TEST_F(CommandLineTest, TheWorkedExamplesHoldCharacterForCharacter) {
    struct Case {
        const char* what;
        std::function<void(Launcher&)> set;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"single player",
         [](Launcher& l) {
             l.frmMain.chkMPOptions.SetValue(0);
             l.globals.AlwaysExecCFG = "[none]";
             l.frmMain.cboMapName.SetText("Q2DM1");
         },
         "Quake2.exe +set cddir D:\\install\\data +set basedir " + Base() + " +set map \"q2dm1\""},
        {"listen server",
         [](Launcher& l) {
             l.frmMain.ListenServer.SetValue(true);
             l.frmMain.cboPatchName.SetText("ctf");
             l.frmMain.cboAddidCommand.SetText("+set cheats 1");
         },
         "Quake2.exe +set game \"ctf\" +set cheats 1 +set deathmatch 1 +set listen 1 +set "
         "maxclients 8 +exec VelServer.cfg"},
        {"dedicated server",
         [](Launcher& l) {
             l.frmMain.DedicatedServer.SetValue(true);
             l.globals.AlwaysExecCFG = "server.cfg";
             l.frmMain.txtMaxPlayers.SetText("16");
         },
         "Quake2.exe +exec server.cfg +set deathmatch 1 +set dedicated 1 +set maxclients 16 +exec "
         "VelServer.cfg"},
        {"join by alias",
         [](Launcher& l) {
             l.frmMain.optHost[1].SetValue(true);
             l.frmMain.cboHostName.SetText("lan box");
             l.addressBook.entries[0] = {"LAN Box", "192.168.1.20"};
             l.addressBook.AddressCount = 1;
         },
         "Quake2.exe +connect \"192.168.1.20\""},
        {"single player, a map in capitals beyond A to Z",
         [](Launcher& l) {
             l.frmMain.chkMPOptions.SetValue(0);
             l.frmMain.cboMapName.SetText("ÄRENA");
         },
         "Quake2.exe +set cddir D:\\install\\data +set basedir " + Base() + " +set map \"ärena\""},
        {"join by an alias with letters beyond A to Z",
         [](Launcher& l) {
             l.frmMain.optHost[1].SetValue(true);
             l.frmMain.cboHostName.SetText("BÖX");
             l.addressBook.entries[0] = {"Böx", "10.0.0.7"};
             l.addressBook.AddressCount = 1;
         },
         "Quake2.exe +connect \"10.0.0.7\""},
        {"join without a host name", [](Launcher& l) { l.frmMain.optHost[1].SetValue(true); },
         "Quake2.exe +menu_joinserver"},
    };
    for (const Case& c : cases) {
        Make();
        launcher->globals.CDLetter = "D:";
        c.set(*launcher);
        EXPECT_EQ(launcher->commandLine.ComString(), c.expected) << c.what;
        EXPECT_EQ(tp.log.lines.front(), "Setting Quake2 command line before launch...") << c.what;
        tp.log.lines.clear();
    }
}

TEST_F(CommandLineTest, TheServerConfigExampleHoldsByteForByte) {
    frm().cboHostName.SetText("Friday Frags");
    frm().txtFrag.SetText("20");
    frm().cboMapName.SetText("Q2DM1");
    launcher->commandLine.ComString();
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "//Server Settings\r\n"
                                            "set hostname \"Friday Frags\"\r\n"
                                            "set fraglimit 20\r\n"
                                            "dmflags  16\r\n"
                                            "\r\n"
                                            "map \"q2dm1\"\r\n");
}

TEST_F(CommandLineTest, ServerConfigLinesFollowTheirBoxes) {
    frm().txtFrag.SetText("00");
    frm().txtTime.SetText("15");
    frm().chkPassword.SetValue(1);
    frm().txtPassword.SetText("s3cret");
    frm().chkExtraDMFlag.SetValue(1);
    frm().txtExtraDMFlag.SetText("0.5");
    launcher->serverConfig.MakeServerConfig("baseq2\\VelServer.cfg");
    EXPECT_EQ(Read("baseq2/VelServer.cfg"),
              "//Server Settings\r\n"
              "set hostname \"Unnamed Velmora - Marrow Edition Server\"\r\n"
              "set fraglimit 00\r\n"
              "set timelimit 15\r\n"
              "dmflags  16.5\r\n"
              "set password s3cret\r\n"
              "\r\n");
    EXPECT_EQ(tp.log.lines, std::vector<std::string>{"Making VelServer.cfg file..."});
}

TEST_F(CommandLineTest, AnActiveModTabAddsItsPiecesToTheLineTheFlagsAndTheFile) {
    frm().cboPatchName.SetText("rampart");
    frm().cboRampartRule.SetText("CTF");
    frm().chkRampartDMFlags[0].SetValue(1);
    frm().cboMapName.SetText("Ramp1");
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +set game \"rampart\" +set deathmatch 1 +set listen 1 +set maxclients 8 "
              "+set file_motd \"motd\" +set file_maps \"maps\" +exec VelServer.cfg");
    EXPECT_EQ(Read("baseq2/VelServer.cfg"),
              "//Server Settings\r\n"
              "set hostname \"Unnamed Velmora - Marrow Edition Server\"\r\n"
              "dmflags  65552\r\n"
              "\r\n"
              "//Rampart Settings\r\n"
              "set rules 4\r\n"
              "set capturelimit 0\r\n"
              "set countdown 5\r\n"
              "set maxdelay 30\r\n"
              "set maxrunes 20\r\n"
              "set numteams 5\r\n"
              "set teamsize 0\r\n"
              "map \"ramp1\"\r\n");
}

TEST_F(CommandLineTest,
       TwoTabsOnOneGameDirectoryBothReachTheLineButOnlyTheFirstGivesFlagsAndLines) {
    frm().cboPatchName.SetText("Rampart");
    frm().cboKORGame.SetText(" rampart ");
    frm().chkKORCTF.SetValue(1);
    EXPECT_EQ(launcher->commandLine.PatchComString(),
              " +set file_motd \"motd\" +set file_maps \"maps\" +set file_motd \"motd\" +set "
              "file_maps \"maps\" +set captrue 1 ");
    frm().cboKORGame.SetText("Rampart");
    frm().chkRampartDMFlags[9].SetValue(1);
    frm().chkKORDMFlags[0].SetValue(1);
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16 + 33554432);
    frm().chkRampartGame.SetValue(0);
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16 + 1048576);
    frm().cboKORGame.SetText("Other");
    EXPECT_EQ(launcher->commandLine.PatchComString(), "");
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16);
}

TEST_F(CommandLineTest, SinglePlayerLineStillWritesTheServerFileWhenHostIsSelected) {
    frm().chkMPOptions.SetValue(0);
    frm().cboMapName.SetText("big  map");
    frm().cboAddidCommand.SetText("+set  a   1");
    std::string line = launcher->commandLine.ComString();
    EXPECT_EQ(line, "Quake2.exe +set a 1 +set cddir D:\\install\\data +set basedir " + Base() +
                        " +set map \"big map\"");
    EXPECT_NE(Read("baseq2/VelServer.cfg"), "<missing>");
}

TEST_F(CommandLineTest, AHostNameWithoutAliasIsQuotedAsTyped) {
    frm().optHost[1].SetValue(true);
    frm().cboHostName.SetText("Frag.Example.org:27910");
    EXPECT_EQ(launcher->commandLine.ComString(), "Quake2.exe +connect \"Frag.Example.org:27910\"");
}

TEST_F(CommandLineTest, AnUnwritableBaseq2IsReportedAndTheLaunchLineIsWhole) {
    std::filesystem::remove_all(tp.dir / "start/baseq2");
    tp.dialogs.ExpectMessage("Error writing server config file baseq2\\VelServer.cfg\r\nSome "
                             "settings may be incorrect",
                             "Error Writing Settings File", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +set deathmatch 1 +set listen 1 +set maxclients 8 +exec VelServer.cfg");
    EXPECT_TRUE(Has("\t# error writing VelServer.cfg"));
}

} // namespace
} // namespace vel

namespace vel {
namespace {

TEST_F(CommandLineTest, AReadOnlyServerConfigIsLeftAsItIsAndTold) {
    tp.dir.WriteFile("start/baseq2/VelServer.cfg", "set hostname \"mine\"\r\n");
    ::chmod((tp.dir / "start/baseq2/VelServer.cfg").c_str(), 0444);
    tp.dialogs.ExpectMessage("Error writing server config file baseq2\\VelServer.cfg\r\nSome "
                             "settings may be incorrect",
                             "Error Writing Settings File", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    launcher->commandLine.ComString();
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "set hostname \"mine\"\r\n");
}

// The server password is for the players it is given to, not for other users of the machine.
TEST_F(CommandLineTest, AServerConfigHoldingThePasswordIsCreatedPrivate) {
    struct stat st {};
    auto mode = [&] {
        ::stat((tp.dir / "start/baseq2/VelServer.cfg").c_str(), &st);
        return st.st_mode & 07777;
    };
    mode_t old = ::umask(022);
    launcher->commandLine.ComString();
    EXPECT_EQ(mode(), 0644u);
    std::filesystem::remove(tp.dir / "start/baseq2/VelServer.cfg");
    frm().chkPassword.SetValue(1);
    frm().txtPassword.SetText("secret");
    launcher->commandLine.ComString();
    EXPECT_NE(Read("baseq2/VelServer.cfg").find("set password secret\r\n"), std::string::npos);
    EXPECT_EQ(mode(), 0600u);
    ::chmod((tp.dir / "start/baseq2/VelServer.cfg").c_str(), 0640);
    launcher->commandLine.ComString();
    EXPECT_EQ(mode(), 0640u); // a file the player made keeps its permissions
    ::umask(old);
}

} // namespace
} // namespace vel
