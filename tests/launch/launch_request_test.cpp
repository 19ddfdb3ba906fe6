/*
 * Checks the text builders CommandLineText and ServerConfigText against LaunchRequest values built
 * by hand, and checks ResolvedAddress against an AddressBook. It also checks Request, which reads
 * the window and its mod tabs into a LaunchRequest, so the window tests and these pure tests meet
 * at one value. The PrintTo overloads let gtest show requests and tab pieces field by field when
 * an expectation fails.
 */
#include "launch/launch_request.h"
#include "support/launcher_fixture.h"

#include <functional>
#include <ostream>

namespace vel {

// Failures show the requests' texts.
void PrintTo(const ModTabPieces& t, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(t.commandPieces) << ", "
        << ::testing::PrintToString(t.configLines) << "}";
}

// Prints every field; a password that is switched off shows as "(off)", and the server type as its
// number.
void PrintTo(const LaunchRequest& q, std::ostream* os) {
    *os << "{base " << q.baseFolder << ", cd " << q.cdLetter << ", linux " << q.linuxGame
        << ", game " << q.gameFolder << ", map " << q.map << ", extra " << q.extraParameters
        << ", exec " << q.alwaysExecConfig << ", multiplayer " << q.multiplayer << ", join "
        << q.join << ", host " << q.hostName << ", address " << q.joinAddress << ", type "
        << static_cast<int>(q.serverType) << ", clients " << q.maxClients << ", frags "
        << q.fragLimit << ", time " << q.timeLimit << ", dmflags " << q.dmflags << ", password "
        << q.password.value_or("(off)") << ", tabs " << ::testing::PrintToString(q.modTabs) << "}";
}

namespace {

// The line pieces and file lines that the Rampart tab gives for its default message and map files.
const std::string kRampartPieces = " +set file_motd \"motd\" +set file_maps \"maps\"";
const std::vector<std::string> kRampartLines = {
    "//Rampart Settings", "set rules 4",     "set capturelimit 0", "set countdown 5",
    "set maxdelay 30",    "set maxrunes 20", "set numteams 5",     "set teamsize 0"};
// KOR's pieces with "m" as the message of the day, "c" as the map file and CTF on, as the window
// test sets them.
const std::string kKORPieces = " +set file_motd \"m\" +set file_maps \"c\" +set captrue 1 ";

// A request as the window gives it by default, in a Quake 2 folder on drive C:.
LaunchRequest Base() {
    // Only the base folder and CD letter are set; every other field keeps its default.
    LaunchRequest q;
    q.baseFolder = "C:\\Quake2";
    q.cdLetter = "D:";
    return q;
}

TEST(LaunchRequestText, TheLineAndTheServerConfigFollowTheRequest) {
    struct Case {
        const char* what;
        std::function<void(LaunchRequest&)> set;
        std::string line;
        std::string config;
    };
    // The host name line written when none is given; joins leave it out.
    const std::string unnamed = "set hostname \"Unnamed Velmora - Marrow Edition Server\"\r\n";
    const std::vector<Case> cases = {
        {"single player",
         [](LaunchRequest& q) {
             q.multiplayer = false;
             q.alwaysExecConfig = "[none]";
             q.map = "q2dm1";
         },
         "Quake2.exe +set cddir D:\\install\\data +set basedir C:\\Quake2 +set map \"q2dm1\"",
         "//Server Settings\r\n" + unnamed + "dmflags  16\r\n\r\nmap \"q2dm1\"\r\n"},
        {"listen host",
         [](LaunchRequest& q) {
             q.gameFolder = "ctf";
             q.extraParameters = "+set cheats 1";
             q.hostName = "Friday Frags";
             q.fragLimit = "20";
             q.map = "q2dm1";
         },
         "Quake2.exe +set game \"ctf\" +set cheats 1 +set deathmatch 1 +set listen 1 +set "
         "maxclients 8 +exec VelServer.cfg",
         "//Server Settings\r\nset hostname \"Friday Frags\"\r\nset fraglimit 20\r\ndmflags  "
         "16\r\n\r\nmap \"q2dm1\"\r\n"},
        {"dedicated host",
         [](LaunchRequest& q) {
             q.serverType = ServerType::Dedicated;
             q.alwaysExecConfig = "server.cfg";
             q.maxClients = "16";
             q.timeLimit = "15";
             q.dmflags = 16.5;
             q.password = "s3cret";
         },
         "Quake2.exe +exec server.cfg +set deathmatch 1 +set dedicated 1 +set maxclients 16 +exec "
         "VelServer.cfg",
         "//Server Settings\r\n" + unnamed +
             "set timelimit 15\r\ndmflags  16.5\r\nset password s3cret\r\n\r\n"},
        {"host of neither server type", [](LaunchRequest& q) { q.serverType = ServerType::None; },
         "Quake2.exe +set deathmatch 1 +set maxclients 8 +exec VelServer.cfg",
         "//Server Settings\r\n" + unnamed + "dmflags  16\r\n\r\n"},
        {"join by alias",
         [](LaunchRequest& q) {
             q.join = true;
             q.hostName = "lan box";
             q.joinAddress = "192.168.1.20";
         },
         "Quake2.exe +connect \"192.168.1.20\"", "//Server Settings\r\ndmflags  16\r\n\r\n"},
        {"join by address",
         [](LaunchRequest& q) {
             q.join = true;
             q.hostName = q.joinAddress = "Frag.Example.org:27910";
             // A joining line names the address only, while the file keeps the map.
             q.map = "q2dm1"; // a hosted game's map: the joining line has none
         },
         "Quake2.exe +connect \"Frag.Example.org:27910\"",
         "//Server Settings\r\ndmflags  16\r\n\r\nmap \"q2dm1\"\r\n"},
        {"join without a host name", [](LaunchRequest& q) { q.join = true; },
         "Quake2.exe +menu_joinserver", "//Server Settings\r\ndmflags  16\r\n\r\n"},
        {"the Rampart tab",
         [&](LaunchRequest& q) {
             q.gameFolder = "Rampart";
             q.map = "ramp1";
             q.dmflags = 65552;
             q.modTabs = {{kRampartPieces, kRampartLines}};
         },
         "Quake2.exe +set game \"Rampart\" +set deathmatch 1 +set listen 1 +set maxclients 8 +set "
         "file_motd \"motd\" +set file_maps \"maps\" +exec VelServer.cfg",
         "//Server Settings\r\n" + unnamed +
             "dmflags  65552\r\n\r\n//Rampart Settings\r\nset rules 4\r\nset capturelimit "
             "0\r\nset countdown 5\r\nset maxdelay 30\r\nset maxrunes 20\r\nset numteams 5\r\nset "
             "teamsize 0\r\nmap \"ramp1\"\r\n"},
        {"the KOR tab",
         [&](LaunchRequest& q) {
             q.gameFolder = "KOR";
             // The request's dmflags go into the file unchanged: 16 + 917504 is written as 917520.
             q.dmflags = 16 + 917504;
             q.modTabs = {{kKORPieces, {"set capturelimit 7"}}};
         },
         "Quake2.exe +set game \"KOR\" +set deathmatch 1 +set listen 1 +set maxclients 8 +set "
         "file_motd \"m\" +set file_maps \"c\" +set captrue 1 +exec VelServer.cfg",
         "//Server Settings\r\n" + unnamed + "dmflags  917520\r\n\r\nset capturelimit 7\r\n"},
        {"the Warband tab, single player",
         [](LaunchRequest& q) {
             q.multiplayer = false;
             q.gameFolder = "Cinder";
             q.map = "w1";
             // A tab can give pieces with no file lines; in single player its pieces still come
             // before the map.
             q.modTabs = {{" +set file_motd \"\" +set file_maps \"\"", {}}};
         },
         "Quake2.exe +set game \"Cinder\" +set cddir D:\\install\\data +set basedir C:\\Quake2 "
         "+set file_motd \"\" +set file_maps \"\" +set map \"w1\"",
         "//Server Settings\r\n" + unnamed + "dmflags  16\r\n\r\nmap \"w1\"\r\n"},
        // The line takes every tab switched on for the folder; the file only the first.
        {"two tabs on one game folder",
         [&](LaunchRequest& q) {
             q.gameFolder = "rampart";
             // Both tabs' pieces reach the line, but only the first tab's lines reach the file;
             // dmflags stays at the request's 16.
             q.modTabs = {{kRampartPieces, kRampartLines}, {kKORPieces, {"set capturelimit 7"}}};
         },
         "Quake2.exe +set game \"rampart\" +set deathmatch 1 +set listen 1 +set maxclients 8 +set "
         "file_motd \"motd\" +set file_maps \"maps\" +set file_motd \"m\" +set file_maps \"c\" "
         "+set captrue 1 +exec VelServer.cfg",
         "//Server Settings\r\n" + unnamed +
             "dmflags  16\r\n\r\n//Rampart Settings\r\nset rules 4\r\nset capturelimit 0\r\nset "
             "countdown 5\r\nset maxdelay 30\r\nset maxrunes 20\r\nset numteams 5\r\nset teamsize "
             "0\r\n"},
        {"a Linux engine in a folder with a blank",
         [](LaunchRequest& q) {
             q.linuxGame = true;
             q.multiplayer = false;
             q.baseFolder = "/home/p/Quake 2";
             q.gameFolder = "Mixed";
             q.map = "DM_Arena";
         },
         "Quake2.exe +set game \"Mixed\" +set basedir \"/home/p/Quake 2\" +set map \"DM_Arena\"",
         "//Server Settings\r\n" + unnamed + "dmflags  16\r\n\r\nmap \"DM_Arena\"\r\n"},
        // The engine finds its files only through the folder as it is on disk; "[none]" is
        // compared as every text is, in any letter case.
        {"a Linux engine in a folder with two blanks in a row",
         [](LaunchRequest& q) {
             q.linuxGame = true;
             q.multiplayer = false;
             // The base folder keeps its two blanks inside quotes, while the extra parameters and
             // tab pieces shrink to single blanks.
             q.baseFolder = "/home/p/Q  2";
             q.extraParameters = "+set  a 1";
             q.alwaysExecConfig = "[None]";
             q.map = "q2dm1";
             q.modTabs = {{" +set  file_motd \"m\"", {}}};
         },
         "Quake2.exe +set a 1 +set basedir \"/home/p/Q  2\" +set file_motd \"m\" +set map "
         "\"q2dm1\"",
         "//Server Settings\r\n" + unnamed + "dmflags  16\r\n\r\nmap \"q2dm1\"\r\n"},
        // Made by hand or read, a value cannot end its word: quotes and line breaks go.
        {"values that would end their words",
         [](LaunchRequest& q) {
             // Quotes are dropped inside quoted values, line breaks are dropped everywhere, and a
             // password with a blank is quoted.
             q.gameFolder = "ctf\" +exec \"x";
             q.hostName = "x\" ; set rcon_password y";
             q.extraParameters = "+set a 1\r\n+set b 2";
             q.maxClients = "8 +exec x";
             q.password = "p w";
             q.map = "m\r\nquit";
             q.modTabs = {{" +set file_motd \"m\"", {"set x 1\r\nquit"}}};
         },
         "Quake2.exe +set game \"ctf +exec x\" +set a 1+set b 2 +set deathmatch 1 +set listen 1 "
         "+set maxclients \"8 +exec x\" +set file_motd \"m\" +exec VelServer.cfg",
         "//Server Settings\r\nset hostname \"x  set rcon_password y\"\r\ndmflags  16\r\nset "
         "password \"p w\"\r\n\r\nset x 1quit\r\nmap \"mquit\"\r\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same base request, so cases do not affect one another.
        LaunchRequest q = Base();
        c.set(q);
        EXPECT_EQ(CommandLineText(q), c.line) << c.what;
        EXPECT_EQ(ServerConfigText(q), c.config) << c.what;
    }
}

// Blanks at a server name's ends (an alias of the book chosen while joining keeps them) are none
// of it: with them, a name of 62 letters was 64 bytes, which the game leaves out of its lists.
TEST(LaunchRequestText, AServerNameLosesTheBlanksAtItsEnds) {
    LaunchRequest q = Base();
    // 62 letters plus a blank at each end would make 64 bytes.
    const std::string name(62, 'c');
    for (const auto& [given, written] :
         {std::pair{" " + name + " ", name},
          std::pair{std::string("   "), std::string("Unnamed Velmora - Marrow Edition Server")}}) {
        q.hostName = given;
        EXPECT_NE(ServerConfigText(q).find("set hostname \"" + written + "\"\r\n"),
                  std::string::npos)
            << given;
    }
}

// An address with blanks at its ends answered the book's status query, but the game could not
// connect to it ("Bad address:  127.0.0.1 "): the blanks are no part of it.
TEST(LaunchRequestText, AnAliasStandsForItsAddressWhateverItsCase) {
    // ResolvedAddress compares names regardless of case, including letters beyond A to Z, and
    // trims blanks from the stored address.
    AddressBook book;
    book.entries[0] = {"LAN Box", "192.168.1.20"};
    book.entries[1] = {"Böx", "10.0.0.7"};
    book.entries[2] = {"padded", "  127.0.0.1:27915  "};
    // Entries at or beyond AddressCount are never searched.
    book.entries[3] = {"beyond", "10.9.9.9"}; // past the count: not an entry
    book.AddressCount = 3;
    EXPECT_EQ(ResolvedAddress("lan box", book), "192.168.1.20");
    EXPECT_EQ(ResolvedAddress("BÖX", book), "10.0.0.7");
    EXPECT_EQ(ResolvedAddress("Padded", book), "127.0.0.1:27915");
    // The typed name is not trimmed, so " lan box" matches nothing and comes back unchanged.
    EXPECT_EQ(ResolvedAddress(" lan box", book), " lan box");
    EXPECT_EQ(ResolvedAddress("beyond", book), "beyond");
}

struct ReadRequestTest : test::LauncherTest {
    ReadRequestTest() { Make(); }
};

TEST_F(ReadRequestTest, TheWindowIsReadIntoTheRequest) {
    LaunchRequest expected;
    expected.baseFolder = tp.Start();
    // Apart from the base folder, the freshly built window reads as a default request.
    EXPECT_EQ(launcher->commandLine.Request(), expected) << "the window as it starts";

    launcher->globals.CDLetter = "E:";
    launcher->globals.AlwaysExecCFG = "my.cfg";
    // Choosing dedicated selects hosting, and choosing join next leaves serverType as Dedicated
    // with join true.
    frm().DedicatedServer.SetValue(true); // which selects "Host Game"
    frm().optHost[1].SetValue(true);
    frm().cboHostName.SetText("LAN box");
    launcher->addressBook.entries[0] = {"lan BOX", "192.168.1.20"};
    launcher->addressBook.AddressCount = 1;
    frm().cboMapName.SetText("Q2DM1");
    frm().cboAddidCommand.SetText("+set cheats 1");
    frm().txtFrag.SetText("20");
    expected.cdLetter = "E:";
    expected.alwaysExecConfig = "my.cfg";
    expected.join = true;
    expected.hostName = "LAN box";
    expected.joinAddress = "192.168.1.20";
    // Request already holds the lowered map name.
    expected.map = "q2dm1";
    expected.extraParameters = "+set cheats 1";
    expected.fragLimit = "20";
    expected.serverType = ServerType::Dedicated;
    EXPECT_EQ(launcher->commandLine.Request(), expected) << "joining by an alias";

    // Turning multiplayer off clears only multiplayer; join and the host fields stay as they were.
    frm().chkMPOptions.SetValue(0);
    frm().chkPassword.SetValue(1);
    frm().txtPassword.SetText("s3cret");
    expected.multiplayer = false;
    expected.password = "s3cret";
    EXPECT_EQ(launcher->commandLine.Request(), expected) << "single player";
}

// A tab's game folder with blanks around it applies to the line, the flags and the file alike;
// every tab on the folder reaches the line, the first gives the flags and the file's lines.
TEST_F(ReadRequestTest, TheModTabsOfTheGameFolderAreReadThroughTheTabs) {
    // The patch name keeps its case in the request, while tab folders match it regardless of case
    // and surrounding blanks.
    frm().cboPatchName.SetText("RAMPART");
    frm().cboRampartGame.SetText(" rampart ");
    frm().cboRampartRule.SetText("CTF");
    frm().chkRampartDMFlags[0].SetValue(1);
    frm().cboKORGame.SetText("Rampart");
    frm().txtKOR_MOTD.SetText("m");
    frm().txtKOR_MapFile.SetText("c");
    frm().chkKORCTF.SetValue(1);
    frm().txtKORCaptureLimit.SetText("7");
    frm().chkKORDMFlags[5].SetValue(1);
    LaunchRequest q = launcher->commandLine.Request();
    EXPECT_EQ(q.gameFolder, "RAMPART");
    EXPECT_EQ(q.modTabs, (std::vector<ModTabPieces>{{kRampartPieces, kRampartLines},
                                                    {kKORPieces, {"set capturelimit 7"}}}));
    // The flags come from the first fitting tab: Rampart's box 0 adds 65536, and KOR's box 5 is
    // ignored.
    EXPECT_EQ(q.dmflags, 16 + 65536);
    EXPECT_EQ(launcher->serverConfig.AddPatchConfigSettings(), kRampartLines);
    EXPECT_EQ(launcher->commandLine.PatchComString(), kRampartPieces + kKORPieces);

    // Switching Rampart off leaves KOR as the only tab, and its box 5 now adds 33554432.
    frm().chkRampartGame.SetValue(0);
    q = launcher->commandLine.Request();
    EXPECT_EQ(q.modTabs, (std::vector<ModTabPieces>{{kKORPieces, {"set capturelimit 7"}}}));
    EXPECT_EQ(q.dmflags, 16 + 33554432);
    frm().chkWarbandGame.SetValue(1);
    // A tab character before the name still leaves "other" different from "RAMPART", so Warband
    // does not fit.
    frm().cboWarbandGame.SetText("\tother");
    EXPECT_EQ(launcher->commandLine.Request().modTabs.size(), 1u);
}

} // namespace
} // namespace vel
