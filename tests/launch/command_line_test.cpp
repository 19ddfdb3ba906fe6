/*
 * Checks, character for character, the game command line and server config file that the launcher
 * builds from its main window. Each test starts from the fixture's launcher and sets boxes through
 * frm() or launcher fields. It then compares ComString, PatchComString, the flag sums or the file
 * read back through Read with literal text. Log lines and dialogs captured by tp show which steps
 * ran and which messages appeared. The Linux subclass switches the shell to a Linux engine and
 * starts in single player, where no CD folder is named and names follow their spelling on disk.
 */
#include "support/launcher_fixture.h"

#include <sys/stat.h>

namespace vel {
namespace {

// Fixture shared by every test here; the constructor builds the launcher once, and tests that call
// Make again must set the CD letter again themselves.
struct CommandLineTest : test::LauncherTest {
    CommandLineTest() {
        Make();
        // The CD letter shows up as "+set cddir D:\install\data" in the single-player lines below.
        launcher->globals.CDLetter = "D:";
    }
    // The start folder the fixture uses, which every single-player line names after "+set
    // basedir".
    std::string Base() const { return tp.Start(); }
    // The server config file of the window as it stands, as a hosted launch writes it.
    void WriteConfig() { launcher->serverConfig.MakeServerConfig("baseq2\\VelServer.cfg"); }
};

// Each case configures one launcher from scratch and checks the whole line, in the order of its
// pieces: game folder, extra parameters, config to execute, mode switches, tab pieces, then map or
// server config.
TEST_F(CommandLineTest, TheWorkedExamplesHoldCharacterForCharacter) {
    // One worked example: a label for failures, the window changes that set it up, and the exact
    // line expected.
    struct Case {
        const char* what;
        std::function<void(Launcher&)> set;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"single player",
         [](Launcher& l) {
             // Value 0 turns multiplayer off, so the line carries cddir, basedir and the map
             // instead of server switches.
             l.frmMain.chkMPOptions.SetValue(0);
             // "[none]" means no config to execute, so no "+exec" piece leads the line.
             l.globals.AlwaysExecCFG = "[none]";
             // The map name is written in lower case: "Q2DM1" becomes "q2dm1".
             l.frmMain.cboMapName.SetText("Q2DM1");
         },
         "Quake2.exe +set cddir D:\\install\\data +set basedir " + Base() + " +set map \"q2dm1\""},
        {"listen server",
         [](Launcher& l) {
             // A listen server gives "+set listen 1"; with no players box set, maxclients defaults
             // to 8 and the line ends by executing VelServer.cfg.
             l.frmMain.ListenServer.SetValue(true);
             l.frmMain.cboPatchName.SetText("ctf");
             l.frmMain.cboAddidCommand.SetText("+set cheats 1");
         },
         "Quake2.exe +set game \"ctf\" +set cheats 1 +set deathmatch 1 +set listen 1 +set "
         "maxclients 8 +exec VelServer.cfg"},
        {"dedicated server",
         [](Launcher& l) {
             l.frmMain.DedicatedServer.SetValue(true);
             // A config to execute is placed first, straight after the program name, before the
             // server switches.
             l.globals.AlwaysExecCFG = "server.cfg";
             l.frmMain.txtMaxPlayers.SetText("16");
         },
         "Quake2.exe +exec server.cfg +set deathmatch 1 +set dedicated 1 +set maxclients 16 +exec "
         "VelServer.cfg"},
        {"join by alias",
         [](Launcher& l) {
             // optHost[1] is the join choice; the typed name is looked up in the address book and
             // only its address reaches the line.
             l.frmMain.optHost[1].SetValue(true);
             l.frmMain.cboHostName.SetText("lan box");
             // The alias differs from the typed name only in case, which the lookup ignores.
             l.addressBook.entries[0] = {"LAN Box", "192.168.1.20"};
             l.addressBook.AddressCount = 1;
         },
         "Quake2.exe +connect \"192.168.1.20\""},
        {"single player, a map in capitals beyond A to Z",
         [](Launcher& l) {
             l.frmMain.chkMPOptions.SetValue(0);
             // Lower-casing covers letters beyond A to Z, so "ÄRENA" becomes "ärena".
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
    // Make runs again for each case so that settings from one case do not carry over to the next;
    // the CD letter has to be set again after it.
    for (const Case& c : cases) {
        Make();
        launcher->globals.CDLetter = "D:";
        c.set(*launcher);
        EXPECT_EQ(launcher->commandLine.ComString(), c.expected) << c.what;
        // The first log line shows the command line was built through its usual step.
        EXPECT_EQ(tp.log.lines.front(), "Setting Quake2 command line before launch...") << c.what;
        // Clearing the log keeps front() pointing at the next case's first line.
        tp.log.lines.clear();
    }
}

// The file uses CRLF line ends, puts the host name in quotes, writes "dmflags" followed by two
// blanks, leaves a blank line, then lowers the map name.
TEST_F(CommandLineTest, TheServerConfigExampleHoldsByteForByte) {
    frm().cboHostName.SetText("Friday Frags");
    frm().txtFrag.SetText("20");
    frm().cboMapName.SetText("Q2DM1");
    WriteConfig();
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "//Server Settings\r\n"
                                            "set hostname \"Friday Frags\"\r\n"
                                            "set fraglimit 20\r\n"
                                            "dmflags  16\r\n"
                                            "\r\n"
                                            "map \"q2dm1\"\r\n");
}

// Each line in the file comes from its own box: "00" is written as typed, the password line
// follows the flags, and no map line appears while the map box is empty.
TEST_F(CommandLineTest, ServerConfigLinesFollowTheirBoxes) {
    frm().txtFrag.SetText("00");
    frm().txtTime.SetText("15");
    frm().chkPassword.SetValue(1);
    frm().txtPassword.SetText("s3cret");
    frm().chkExtraDMFlag.SetValue(1);
    // The extra value 0.5 is added to the default 16, so the flags line reads 16.5.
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
    // Writing the file logs exactly one line and shows no dialog.
    EXPECT_EQ(tp.log.lines, std::vector<std::string>{"Making VelServer.cfg file..."});
}

// The patch name "rampart" switches the Rampart tab on, so its pieces go into the line and its
// settings block into the file.
TEST_F(CommandLineTest, AnActiveModTabAddsItsPiecesToTheLineTheFlagsAndTheFile) {
    frm().cboPatchName.SetText("rampart");
    frm().cboRampartRule.SetText("CTF");
    // The tab's box 0 adds 65536 to the default 16, which gives the 65552 written in the file.
    frm().chkRampartDMFlags[0].SetValue(1);
    frm().cboMapName.SetText("Ramp1");
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +set game \"rampart\" +set deathmatch 1 +set listen 1 +set maxclients 8 "
              "+set file_motd \"motd\" +set file_maps \"maps\" +exec VelServer.cfg");
    // The tab's block comes after the blank line and before the map line.
    WriteConfig();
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

// Tab folders match the patch name regardless of case and surrounding blanks, so Rampart and KOR
// both fit "Rampart". Their pieces appear in tab order, but only the first tab that fits supplies
// the flags.
TEST_F(CommandLineTest,
       TwoTabsOnOneGameDirectoryBothReachTheLineButOnlyTheFirstGivesFlagsAndLines) {
    frm().cboPatchName.SetText("Rampart");
    frm().cboKORGame.SetText(" rampart ");
    frm().chkKORCTF.SetValue(1);
    EXPECT_EQ(launcher->commandLine.PatchComString(),
              " +set file_motd \"motd\" +set file_maps \"maps\" +set file_motd \"motd\" +set "
              "file_maps \"maps\" +set captrue 1 ");
    // From here KOR fits exactly; Rampart still comes first.
    frm().cboKORGame.SetText("Rampart");
    frm().chkRampartDMFlags[9].SetValue(1);
    frm().chkKORDMFlags[0].SetValue(1);
    // Rampart's box 9 (33554432) counts, and KOR's box 0 is ignored while Rampart comes first.
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16 + 33554432);
    // Switching the Rampart tab off makes KOR the first fitting tab, so its box 0 adds 1048576.
    frm().chkRampartGame.SetValue(0);
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16 + 1048576);
    // With Rampart off and KOR on another folder, no tab fits: no pieces, and only the default 16.
    frm().cboKORGame.SetText("Other");
    EXPECT_EQ(launcher->commandLine.PatchComString(), "");
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16);
}

// Blanks around a tab's game folder keep it from neither the line, the flags nor the file.
TEST_F(CommandLineTest, ATabNamedWithBlanksGivesTheLineTheFlagsAndTheFileAlike) {
    // All three outputs agree on " KOR " against "kor": the pieces, KOR's box 5 (33554432) and the
    // capture-limit line.
    frm().cboPatchName.SetText("kor");
    frm().cboKORGame.SetText(" KOR ");
    frm().chkKORCTF.SetValue(1);
    frm().txtKORCaptureLimit.SetText("7");
    frm().chkKORDMFlags[5].SetValue(1);
    EXPECT_EQ(launcher->commandLine.PatchComString(),
              " +set file_motd \"motd\" +set file_maps \"maps\" +set captrue 1 ");
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16 + 33554432);
    EXPECT_EQ(launcher->serverConfig.AddPatchConfigSettings(),
              std::vector<std::string>{"set capturelimit 7"});
}

// Single player, joining and hosting each start the game, but only the hosted launch writes
// VelServer.cfg.
TEST_F(CommandLineTest, OnlyAHostedLaunchWritesTheServerFile) {
    frm().chkCloseOnRun.SetValue(0);
    frm().chkMPOptions.SetValue(0);
    // Runs of blanks in the map and in the extra parameters shrink to one blank on the line.
    frm().cboMapName.SetText("big  map");
    frm().cboAddidCommand.SetText("+set  a   1");
    std::string line = launcher->commandLine.ComString();
    EXPECT_EQ(line, "Quake2.exe +set a 1 +set cddir D:\\install\\data +set basedir " + Base() +
                        " +set map \"big map\"");
    // A single-player launch leaves the file absent; Read gives "<missing>" for a file that does
    // not exist.
    launcher->launching.RunQuake2();
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "<missing>");
    frm().chkMPOptions.SetValue(1);
    frm().optHost[1].SetValue(true);
    // A join launch writes no file either.
    launcher->launching.RunQuake2();
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "<missing>");
    frm().optHost[0].SetValue(true);
    launcher->commandLine.ComString(); // building the line writes nothing
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "<missing>");
    // Only a hosted launch writes the file.
    launcher->launching.RunQuake2();
    EXPECT_NE(Read("baseq2/VelServer.cfg"), "<missing>");
    // Each of the three RunQuake2 calls started the game exactly once.
    EXPECT_EQ(tp.shell.started.size(), 3u);
}

// A Quake 2 folder the player cannot write (a system install) still plays alone or joins: no
// box, since those games do not read the server config.
TEST_F(CommandLineTest, AReadOnlyQuakeFolderStopsNoSinglePlayerOrJoinLaunch) {
    ::chmod((tp.dir / "start/baseq2").c_str(), 0555);
    // No message is expected, so any dialog raised while writing the file would show up here.
    frm().chkCloseOnRun.SetValue(0);
    // The first pass plays alone and the second joins; neither needs the write-protected folder.
    for (bool join : {false, true}) {
        frm().chkMPOptions.SetValue(join ? 1 : 0);
        frm().optHost[join ? 1 : 0].SetValue(true);
        launcher->launching.RunQuake2();
    }
    ::chmod((tp.dir / "start/baseq2").c_str(), 0755);
    // Done holding with no script, together with the missing log line, shows that no write was
    // attempted.
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_FALSE(Has("Making VelServer.cfg file..."));
}

// An unknown name is used as typed, in quotes and in its original case, unlike a map name.
TEST_F(CommandLineTest, AHostNameWithoutAliasIsQuotedAsTyped) {
    frm().optHost[1].SetValue(true);
    frm().cboHostName.SetText("Frag.Example.org:27910");
    EXPECT_EQ(launcher->commandLine.ComString(), "Quake2.exe +connect \"Frag.Example.org:27910\"");
}

// With baseq2 gone the file cannot be written: a message appears, but the game still starts with
// the full hosted line.
TEST_F(CommandLineTest, AnUnwritableBaseq2IsReportedAndTheLaunchLineIsWhole) {
    std::filesystem::remove_all(tp.dir / "start/baseq2");
    tp.dialogs.ExpectMessage("Error writing server config file baseq2\\VelServer.cfg\r\nSome "
                             "settings may be incorrect",
                             "Error Writing Settings File", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    frm().chkCloseOnRun.SetValue(0);
    launcher->launching.RunQuake2();
    ASSERT_EQ(tp.shell.started.size(), 1u);
    EXPECT_EQ(tp.shell.started[0].first,
              "Quake2.exe +set deathmatch 1 +set listen 1 +set maxclients 8 +exec VelServer.cfg");
    // The failure is also logged as an indented line under the step.
    EXPECT_TRUE(Has("\t# error writing VelServer.cfg"));
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// A write-protected config is neither replaced nor truncated; the player is told through the same
// message as for a missing folder.
TEST_F(CommandLineTest, AReadOnlyServerConfigIsLeftAsItIsAndTold) {
    tp.dir.WriteFile("start/baseq2/VelServer.cfg", "set hostname \"mine\"\r\n");
    ::chmod((tp.dir / "start/baseq2/VelServer.cfg").c_str(), 0444);
    tp.dialogs.ExpectMessage("Error writing server config file baseq2\\VelServer.cfg\r\nSome "
                             "settings may be incorrect",
                             "Error Writing Settings File", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    WriteConfig();
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_EQ(Read("baseq2/VelServer.cfg"), "set hostname \"mine\"\r\n");
}

// The server password is for the players it is given to, not for other users of the machine.
TEST_F(CommandLineTest, AServerConfigHoldingThePasswordIsPrivate) {
    // mode() reads the permission bits of the written file, with the file type masked off.
    struct stat st {};
    auto mode = [&] {
        ::stat((tp.dir / "start/baseq2/VelServer.cfg").c_str(), &st);
        return st.st_mode & 07777;
    };
    // A umask of 022 fixes the mode of a newly created file at 0644, so the checks do not depend
    // on the environment.
    mode_t old = ::umask(022);
    WriteConfig();
    EXPECT_EQ(mode(), 0644u);
    // Removing the file makes the next write create it, so its starting mode comes from the code
    // and not from a leftover file.
    std::filesystem::remove(tp.dir / "start/baseq2/VelServer.cfg");
    frm().chkPassword.SetValue(1);
    frm().txtPassword.SetText("secret");
    WriteConfig();
    EXPECT_NE(Read("baseq2/VelServer.cfg").find("set password secret\r\n"), std::string::npos);
    // A file holding a password is created as 0600.
    EXPECT_EQ(mode(), 0600u);
    // A password never lands in a file others may read, an old one included.
    ::chmod((tp.dir / "start/baseq2/VelServer.cfg").c_str(), 0644);
    WriteConfig();
    // An existing 0644 file is narrowed to 0600 once a password is written into it.
    EXPECT_EQ(mode(), 0600u);
    frm().chkPassword.SetValue(0);
    ::chmod((tp.dir / "start/baseq2/VelServer.cfg").c_str(), 0640);
    WriteConfig();
    // Restoring the umask keeps the change from leaking into later tests.
    EXPECT_EQ(mode(), 0640u); // without a password the file keeps the player's permissions
    ::umask(old);
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// Whatever a box, the settings, a profile, a switch or a file name put there, each value stays
// in its own word of the server config and of the game's command line.
TEST_F(CommandLineTest, NoValueBecomesAConsoleCommand) {
    // Each case gives a text to find in the line and one to find in the file; an empty text is
    // always found, so it checks nothing beyond the shared rules.
    struct Case {
        const char* what;
        std::function<void(FrmMain&)> set;
        std::string line;
        std::string cfg;
    };
    // Builds a setter that switches the password on and types the given text.
    auto password = [](std::string text) {
        return [text](FrmMain& f) {
            f.chkPassword.SetValue(1);
            f.txtPassword.SetText(text);
        };
    };
    std::vector<Case> cases = {
        {"a host name closing its quotes (its \";\" would make the game refuse it)",
         [](FrmMain& f) { f.cboHostName.SetText("x\" ; set rcon_password hacked ; set y \""); }, "",
         "set hostname \"x  set rcon_password hacked  set y \"\r\n"},
        {"a host name with line breaks and control characters",
         [](FrmMain& f) { f.cboHostName.SetText("a\r\nset rcon_password x\tb\x7f\x01"); }, "",
         "set hostname \"aset rcon_password xb\"\r\n"},
        {"a password with a blank and a semicolon", password("pw;set rcon_password x"), "",
         "set password \"pw;set rcon_password x\"\r\n"},
        {"a password with a quote and a line break", password("p\"w\nquit"), "",
         "set password pwquit\r\n"},
        {"a password the game would expand", password("Pa$$word"), "",
         "set password \"Pa$$word\"\r\n"},
        {"a password with a letter the game reads as a blank", password("p\xC3\xA4sswort"), "",
         "set password \"p\xC3\xA4sswort\"\r\n"},
        {"a password the game would read as a comment", password("//pw"), "",
         "set password \"//pw\"\r\n"},
        {"limits from a switch",
         [](FrmMain& f) {
             // In the file, "5 ; quit" is quoted and the line break in the time limit is dropped;
             // on the line, the players value is quoted.
             f.txtFrag.SetText("5 ; quit");
             f.txtTime.SetText("7\r\nquit");
             f.txtMaxPlayers.SetText("8 +exec x");
         },
         " +set maxclients \"8 +exec x\"", "set fraglimit \"5 ; quit\"\r\nset timelimit 7quit\r\n"},
        {"a map file named with line breaks",
         [](FrmMain& f) { f.cboMapName.SetText("q2dm1\"\r\nset rcon_password x\r\nmap \"a"); }, "",
         "map \"q2dm1set rcon_password xmap a\"\r\n"},
        {"a mod name and a message of the day with quotes",
         [](FrmMain& f) {
             // Quotes in the mod name and message of the day are dropped; the resulting line is
             // checked after the loop.
             f.cboPatchName.SetText("rampart\" +exec \"x");
             f.cboRampartGame.SetText("rampart\" +exec \"x");
             f.txtRampMOTD.SetText("m\" +set rcon_password \"y");
         },
         "", ""},
    };
    for (const Case& c : cases) {
        Make();
        c.set(frm());
        std::string line = launcher->commandLine.ComString();
        WriteConfig();
        std::string cfg = Read("baseq2/VelServer.cfg");
        EXPECT_NE(line.find(c.line), std::string::npos) << c.what << line;
        EXPECT_NE(cfg.find(c.cfg), std::string::npos) << c.what << cfg;
        // Every line of the file is one command, and quotes come in pairs on the line.
        for (size_t at = 0; (at = cfg.find('\n', at)) != std::string::npos; ++at)
            EXPECT_EQ(cfg[at - 1], '\r') << c.what;
        // An even number of quotes means no value left a quoted word open.
        EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << c.what << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
    }
    // The game parts the commands it runs once started at every "+", quoted or not: an address
    // from the settings, the book or a switch and the config to execute lose theirs.
    Make();
    // Every "+" is dropped from the joining address and from the config to execute.
    frm().chkMPOptions.SetValue(1);
    frm().optHost[1].SetValue(true);
    frm().cboHostName.SetText("10.0.0.1+exec evil.cfg+");
    launcher->globals.AlwaysExecCFG = "fast+quit.cfg";
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +exec fastquit.cfg +connect \"10.0.0.1exec evil.cfg\"");
    Make();
    frm().cboPatchName.SetText("rampart\" +exec \"x");
    frm().cboRampartGame.SetText("rampart\" +exec \"x");
    frm().txtRampMOTD.SetText("m\" +set rcon_password \"y");
    // Inside quoted values the "+" remains and only the quotes are dropped.
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +set game \"rampart +exec x\" +set deathmatch 1 +set listen 1 +set "
              "maxclients 8 +set file_motd \"m +set rcon_password y\" +set file_maps \"maps\" "
              "+exec VelServer.cfg");
    // The extra parameters hold commands on purpose: only their line breaks go.
    frm().cboPatchName.SetText("");
    // Extra parameters keep their quotes and "+", but the CRLF goes, which joins the two commands
    // with no blank between them.
    frm().cboAddidCommand.SetText("+set name \"Big Boss\"\r\n+set skin male/grunt");
    frm().optHost[1].SetValue(true);
    frm().cboHostName.SetText("10.0.0.1\" +exec \"x");
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +set name \"Big Boss\"+set skin male/grunt +connect \"10.0.0.1 exec x\"");
}

// Fixture for a Linux engine in single player, where the line names basedir without a cddir.
struct LinuxCommandLineTest : CommandLineTest {
    LinuxCommandLineTest() {
        tp.shell.linuxGame = true;
        frm().chkMPOptions.SetValue(0);
    }
};

// A Linux engine has no CD drive and reads the base folder as one word only in quotes; it
// finds the mod's folder and the map's file only by the spelling they have on disk.
TEST_F(LinuxCommandLineTest, TheLineNamesWhatALinuxEngineFinds) {
    // Files are created in mixed case so that each expected line has to use the spelling on disk.
    tp.dir.MakeDir("start/Mixed/maps");
    tp.dir.WriteFile("start/Mixed/maps/DM_Arena.bsp", "IBSP");
    tp.dir.MakeDir("start/baseq2/maps");
    tp.dir.WriteFile("start/baseq2/maps/Base1.bsp", "IBSP");
    tp.dir.MakeDir("start/baseq2/demos");
    tp.dir.WriteFile("start/baseq2/demos/Intro.DM2", "x");
    tp.dir.MakeDir("start/baseq2/maps/DM");
    tp.dir.WriteFile("start/baseq2/maps/DM/Arena.bsp", "IBSP");
    struct Case {
        std::string mod, map, expected;
    };
    // "nomod" has no folder and "Q2DM1" no file, so they fall back to the name as typed and the
    // lowered map.
    std::vector<Case> cases = {
        {"", "q2dm1", "Quake2.exe +set basedir " + Base() + " +set map \"q2dm1\""},
        {"mixed", "dm_arena",
         "Quake2.exe +set game \"Mixed\" +set basedir " + Base() + " +set map \"DM_Arena\""},
        {"mixed", "base1",
         "Quake2.exe +set game \"Mixed\" +set basedir " + Base() + " +set map \"Base1\""},
        {"", "intro.dm2", "Quake2.exe +set basedir " + Base() + " +set map \"Intro.DM2\""},
        {"nomod", "Q2DM1",
         "Quake2.exe +set game \"nomod\" +set basedir " + Base() + " +set map \"q2dm1\""},
        // A map in a folder of maps (one a PAK lists as "dm/arena") keeps its folder.
        {"", "dm/arena", "Quake2.exe +set basedir " + Base() + " +set map \"DM/Arena\""},
        {"", "dm\\arena", "Quake2.exe +set basedir " + Base() + " +set map \"DM/Arena\""},
    };
    for (const Case& c : cases) {
        frm().cboPatchName.SetText(c.mod);
        frm().cboMapName.SetText(c.map);
        EXPECT_EQ(launcher->commandLine.ComString(), c.expected) << c.mod << " " << c.map;
    }
    // In hosted mode the server config names the map with the same spelling as on disk.
    frm().chkMPOptions.SetValue(1);
    frm().cboPatchName.SetText("mixed");
    frm().cboMapName.SetText("dm_arena");
    WriteConfig();
    EXPECT_NE(Read("baseq2/VelServer.cfg").find("map \"DM_Arena\"\r\n"), std::string::npos);
    frm().cboPatchName.SetText("");
    frm().cboMapName.SetText("dm/arena");
    WriteConfig();
    EXPECT_NE(Read("baseq2/VelServer.cfg").find("map \"DM/Arena\"\r\n"), std::string::npos);
}

// The config to execute may be written the Windows way (a profile, the options box): the
// engine finds "configs/fast.cfg" only with "/".
TEST_F(LinuxCommandLineTest, TheConfigToExecuteNamesItsFoldersWithSlashes) {
    // Backslashes become "/" and the letter case is kept.
    launcher->globals.AlwaysExecCFG = "Configs\\Fast.cfg";
    frm().cboMapName.SetText("");
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +exec Configs/Fast.cfg +set basedir " + Base());
}

// The base folder contains a blank, so it is quoted as a single word.
TEST_F(LinuxCommandLineTest, ABaseFolderWithABlankIsQuoted) {
    tp.dir.MakeDir("Quake 2/baseq2");
    tp.files.ChangeDir(tp.dir / "Quake 2");
    frm().cboMapName.SetText("q2dm1");
    EXPECT_EQ(launcher->commandLine.ComString(),
              "Quake2.exe +set basedir \"" + tp.dir / "Quake 2" + "\" +set map \"q2dm1\"");
}

} // namespace
} // namespace vel
