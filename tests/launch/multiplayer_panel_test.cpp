#include "support/launcher_fixture.h"

namespace vel {
namespace {

struct PanelTest : test::LauncherTest {
    PanelTest() { Make(); }
    template <class Box> void Type(Box& box, const std::string& text) {
        frm().SetFocus(box);
        box.SetText(text);
        frm().SetFocus(frm().cmdRun_Quake);
    }
    void ExpectInfo(const std::string& text, const std::string& title) {
        tp.dialogs.ExpectMessage(text, title, MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    }
    // The box telling that the host name cannot hold `unsafe` ("a plus sign").
    void ExpectHostNameRefused(const std::string& unsafe) {
        ExpectInfo("The host name cannot hold " + unsafe +
                       ":\r\nQuake 2 would read what follows it as commands of its own.",
                   "Not A Valid Value");
    }
    std::vector<std::string> History() { return frm().cboHostName.Items(); }
    // Joining, with the one alias of the book.
    void JoinWithBook(const std::string& alias, const std::string& address) {
        launcher->addressBook.entries[0] = {alias, address};
        launcher->addressBook.AddressCount = 1;
        Choose(frm().chkMPOptions, 1);
        Choose(frm().optHost[1], true);
    }
    // As the player's click: the value first, then its handler.
    template <class Box, class Value> void Choose(Box& box, Value value) {
        box.SetValue(value);
        box.Click();
    }
};

TEST_F(PanelTest, ModesEnableThePanelAndNameTheRunButton) {
    FrmMain& f = frm();
    f.tabGameType.Select(2);
    f.chkMPOptions.SetValue(0);
    EXPECT_EQ(f.tabGameType.SelectedIndex(), 0);
    EXPECT_FALSE(f.tabGameType.Enabled());
    EXPECT_FALSE(f.MPSetings.Enabled());
    EXPECT_FALSE(f.txtFrag.Enabled());
    EXPECT_FALSE(f.cboHostName.Enabled());
    EXPECT_FALSE(f.chkPassword.Enabled());
    EXPECT_TRUE(f.cboMapName.Enabled());
    EXPECT_TRUE(f.cmdInsertMap.Enabled());
    EXPECT_EQ(f.cmdRun_Quake.Caption(), "Run &Quake2");

    f.chkMPOptions.SetValue(1);
    EXPECT_TRUE(f.tabGameType.Enabled());
    EXPECT_EQ(f.cmdRun_Quake.Caption(), "Host &Game");
    f.optHost[1].SetValue(true);
    EXPECT_EQ(f.lblHostMessage.Caption(), "Join A Game At");
    EXPECT_EQ(f.cmdRun_Quake.Caption(), "Join &Game");
    for (Control* c : std::initializer_list<Control*>{
             &f.ServeTypeFrame, &f.DedicatedServer, &f.txtMaxPlayers, &f.TimeScroll,
             &f.chkDMFlag[5], &f.chkExtraDMFlag, &f.txtExtraDMFlag, &f.cboMapName, &f.cmdRenameMap})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_TRUE(f.cboHostName.Enabled());
    EXPECT_TRUE(f.cmdAddressBook.Enabled());

    f.optHost[0].SetValue(true);
    EXPECT_EQ(f.lblHostMessage.Caption(), "Host A Game As");
    EXPECT_EQ(f.cmdRun_Quake.Caption(), "Host &Game");
    EXPECT_TRUE(f.txtMaxPlayers.Enabled());
    EXPECT_TRUE(f.cboMapName.Enabled());
    EXPECT_FALSE(f.txtExtraDMFlag.Enabled()); // follows its own box

    f.optHost[1].SetValue(true);
    f.DedicatedServer.SetValue(true); // from code, as loading does
    EXPECT_TRUE(f.optHost[0].Value());
}

TEST_F(PanelTest, PlayerLimitIsCorrectedWithItsMessages) {
    const std::string fool = "Don't be a fool, you can't have a multiplayer game of \r\n";
    struct Case {
        const char* typed;
        const char* result;
        std::string message, title;
    };
    for (const Case& c :
         {Case{"300", "256", "Sorry, you can't have more that 256 players on Quake2",
               "Max Players is  256"},
          Case{"1", "2", fool + "Quake2 by yourself", "Multiplayer With One Person?"},
          Case{"0", "2", fool + "Quake2 without any players", "Multiplayer With No Players?"},
          Case{"-3", "2", fool + "Quake2 without any players", "Multiplayer With No Players?"},
          Case{"abc", "8", "", ""}, Case{"12", "12", "", ""},
          // Forms the game reads as another number come back in decimals, also when the
          // spinner already holds their value.
          Case{"&HC", "12", "", ""}, Case{"1.2D1", "12", "", ""}}) {
        if (!c.message.empty()) ExpectInfo(c.message, c.title);
        Type(frm().txtMaxPlayers, c.typed);
        EXPECT_EQ(frm().txtMaxPlayers.Text(), c.result) << c.typed;
        EXPECT_EQ(std::to_string(frm().MaxPlayScroll.Value()), c.result) << c.typed;
    }
}

TEST_F(PanelTest, FragAndTimeLimits) {
    ExpectInfo("With a negative fraglimit, the first player\r\n on a level will atomaticly win "
               "\r\nand you don't want that",
               "Fraglimint must be positive");
    Type(frm().txtFrag, "-5");
    EXPECT_EQ(frm().txtFrag.Text(), "0");
    Type(frm().txtFrag, "40000");
    EXPECT_EQ(frm().txtFrag.Text(), "32767");
    EXPECT_EQ(frm().FragScroll.Value(), 0);
    ExpectInfo("If the time limit is negative then \r\nthe levels will just cycle with no time "
               "for a\r\ngame in between",
               "Only use positive time limits");
    Type(frm().txtTime, "-1");
    EXPECT_EQ(frm().txtTime.Text(), "0");
    // A changed limit in host mode comes back as the spinner's whole number; the focus stays
    // where the player moved it, so the next keys land there.
    Type(frm().txtTime, "10.5");
    EXPECT_EQ(frm().txtTime.Text(), "10");
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
    frm().SetFocus(frm().txtTime);
    frm().SetFocus(frm().txtFrag);
    EXPECT_EQ(frm().ActiveControl(), &frm().txtFrag);
    // The spinner's own arrows put the focus in its box.
    frm().SetFocus(frm().cmdRun_Quake);
    frm().TimeScroll.StepUp();
    EXPECT_EQ(frm().txtTime.Text(), "11");
    EXPECT_EQ(frm().ActiveControl(), &frm().txtTime);
    Type(frm().txtTime, "abc");
    EXPECT_EQ(frm().txtTime.Text(), "0");
    // The game reads "&H14" as 0 and "2D1" as 2: both reach it in decimals.
    Type(frm().txtFrag, "20");
    Type(frm().txtFrag, "&H14");
    EXPECT_EQ(frm().txtFrag.Text(), "20");
    Type(frm().txtFrag, "2D1");
    EXPECT_EQ(frm().txtFrag.Text(), "20");
}

TEST_F(PanelTest, SpinnersOutsideHostModeWriteTheirValueAndGreyThemselves) {
    frm().optHost[1].SetValue(true);
    frm().FragScroll.SetValue(3);
    EXPECT_EQ(frm().txtFrag.Text(), "3");
    EXPECT_FALSE(frm().FragScroll.Enabled());
}

TEST_F(PanelTest, PasswordsWithBlanksOrForbiddenCharactersAreRefused) {
    for (const char* bad : {"two words", "semi;colon", "tab\there", "line\r\nbreak", "quote\"d"}) {
        ExpectInfo(std::string(bad) + " is not a valid password!", "Not A Valid Password!");
        Type(frm().txtPassword, bad);
        EXPECT_EQ(frm().ActiveControl(), &frm().txtPassword) << bad;
        EXPECT_EQ(frm().txtPassword.Text(), bad);
        frm().txtPassword.SetText("");
        frm().SetFocus(frm().cmdRun_Quake);
    }
    Type(frm().txtPassword, "  fine  ");
    EXPECT_EQ(frm().txtPassword.Text(), "fine");
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
}

// The player gives up a refused password by unticking Password: the greyed box is checked no
// more, and the focus it cannot hold on screen does not stay there in the model either, where
// every later move would leave it and tell the refusal again.
TEST_F(PanelTest, AGreyedPasswordBoxIsNotCheckedAndTakesNoFocus) {
    Choose(frm().chkPassword, 1);
    ExpectInfo("a b is not a valid password!", "Not A Valid Password!");
    Type(frm().txtPassword, "a b");
    ASSERT_EQ(frm().ActiveControl(), &frm().txtPassword);
    frm().chkPassword.SetValue(0);
    frm().chkPassword.Click();
    EXPECT_FALSE(frm().txtPassword.Enabled());
    frm().SetFocus(frm().cboMapName);
    frm().SetFocus(frm().txtPassword);
    EXPECT_EQ(frm().ActiveControl(), &frm().cboMapName);
    frm().SetFocus(frm().cmdRun_Quake);
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
}

TEST_F(PanelTest, ClickingThePasswordLabelSwitchesThePasswordOn) {
    frm().chkPassword.SetValue(0);
    frm().lblPasswrdClick.Click();
    EXPECT_EQ(frm().chkPassword.Value(), 1);
    EXPECT_TRUE(frm().txtPassword.Enabled());
    EXPECT_EQ(frm().ActiveControl(), &frm().txtPassword);
}

TEST_F(PanelTest, HostNameHistoryKeepsFiveMostRecentFirst) {
    auto enter = [this](const std::string& host) {
        frm().SetFocus(frm().cboHostName);
        frm().cboHostName.SetText(host);
        frm().SetFocus(frm().cmdRun_Quake);
    };
    frm().cboHostName.AddItems({"A", "B", "C"});
    enter("b");
    EXPECT_EQ(History(), (std::vector<std::string>{"b", "A", "C"}));
    enter(" D ");
    EXPECT_EQ(History(), (std::vector<std::string>{"D", "b", "A", "C"}));
    EXPECT_EQ(frm().cboHostName.Text(), "D");
    enter("E");
    enter("F");
    EXPECT_EQ(History(), (std::vector<std::string>{"F", "E", "D", "b", "A"}));
    enter("");
    EXPECT_EQ(History().size(), 5u);
}

// A host name is written inside quotes of the server config and of the game's command line:
// what would end them is refused where it is typed, and the name stays for the player to mend.
TEST_F(PanelTest, AHostNameThatWouldEndItsWordIsRefused) {
    struct Case {
        std::string typed, unsafe;
    };
    for (const Case& c :
         {Case{"x\" ; set rcon_password hacked", "a double quote"},
          Case{"friday\nfrags", "a line break"}, Case{"friday\x07frags", "a control character"}}) {
        ExpectHostNameRefused(c.unsafe);
        frm().SetFocus(frm().cboHostName);
        frm().cboHostName.SetText(c.typed);
        frm().SetFocus(frm().cmdRun_Quake);
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_EQ(frm().ActiveControl(), &frm().cboHostName) << c.typed;
        EXPECT_EQ(frm().cboHostName.Text(), c.typed);
        EXPECT_TRUE(History().empty()); // not taken into the history
        frm().cboHostName.SetText("");
        frm().SetFocus(frm().cmdRun_Quake);
    }
}

// Hosting, the host name is the server's name in the game's server info, which refuses a ";" or
// a backslash and leaves out a name of 64 bytes or more: the server ran as "noname" untold.
TEST_F(PanelTest, AHostNameTheGameWouldNotShowIsRefusedWhenHosting) {
    Choose(frm().chkMPOptions, 1);
    struct Case {
        std::string typed, told;
    };
    for (const Case& c :
         {Case{"Bob;s Place", "hold a semicolon"}, Case{"Bob\\s Place", "hold a backslash"},
          Case{std::string(64, 'x'), "be longer than 63 bytes"}}) {
        ExpectInfo("The host name cannot " + c.told +
                       ":\r\nQuake 2 would not show it as the server's name.",
                   "Not A Valid Value");
        Type(frm().cboHostName, c.typed);
        EXPECT_TRUE(tp.dialogs.Done());
        EXPECT_EQ(frm().ActiveControl(), &frm().cboHostName) << c.typed;
        EXPECT_EQ(frm().cboHostName.Text(), c.typed);
    }
    Type(frm().cboHostName, std::string(63, 'x'));
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
    // Joining, it is an address.
    Choose(frm().optHost[1], true);
    Type(frm().cboHostName, "Bob;s Place");
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
}

// A name typed in one mode was checked for that mode only: the player switching modes has it
// checked for the other (typed joining, it became the server's name and the server ran under
// another). Refused, the mode goes back to where the name served, or the name would hold the
// player in a mode it cannot serve. Loading checks nothing: the name that comes next replaces it.
TEST_F(PanelTest, AHostNameIsCheckedAgainWhenThePlayerSwitchesModes) {
    Choose(frm().chkMPOptions, 1);
    Choose(frm().optHost[1], true);
    Type(frm().cboHostName, "srv;x\\y");
    ExpectInfo("The host name cannot hold a semicolon:\r\nQuake 2 would not show it as the "
               "server's name.",
               "Not A Valid Value");
    Choose(frm().optHost[0], true);
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_TRUE(frm().optHost[1].Value());
    EXPECT_EQ(frm().ActiveControl(), &frm().cboHostName);
    EXPECT_EQ(frm().cboHostName.Text(), "srv;x\\y");
    frm().SetFocus(frm().cmdRun_Quake); // joining, the name serves: no box
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);

    // Hosting, a "+" is a server's name; joining, it would end the command the game connects by.
    Type(frm().cboHostName, "");
    Choose(frm().optHost[0], true);
    Type(frm().cboHostName, "C++ Fraggers");
    ExpectHostNameRefused("a plus sign");
    Choose(frm().optHost[1], true);
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_TRUE(frm().optHost[0].Value());
    // An alias of the book is no address to refuse.
    launcher->addressBook.entries[0] = {"C++ Fraggers", "10.0.0.1"};
    launcher->addressBook.AddressCount = 1;
    frm().SetFocus(frm().cmdRun_Quake);
    Choose(frm().optHost[1], true);
    EXPECT_TRUE(frm().optHost[1].Value());

    // A profile read from the menu sets the mode, then the name.
    launcher->addressBook.AddressCount = 0;
    Choose(frm().optHost[0], true);
    tp.dir.WriteFile("start/join.vel",
                     "-1,0,\"\",\"\",\"\",\"q2dm1\",\"8\",\"0\",\"0\",\"\",-1,0,1,1,"
                     "#FALSE#,0,0,0,\"\",#TRUE#\r\n16,0,\"0\"\r\n0,0,0,0,0\r\n0,0,0,0\r\n"
                     "#FALSE#,\"10.0.0.1\"\r\n\"\"\r\n");
    launcher->profiles.GetSettingsFromFile("join.vel");
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_TRUE(frm().optHost[1].Value());
    EXPECT_EQ(frm().cboHostName.Text(), "10.0.0.1");
}

// Joining, an alias from the book reaches the game as its address, cleaned as it is read: an
// alias written by hand with a tab is no typed host name to refuse. Hosting, it is the server's
// name and is refused.
TEST_F(PanelTest, AnAliasOfTheBookIsNotRefusedWhenJoining) {
    JoinWithBook("T\tX", "127.0.0.1:27920");
    Type(frm().cboHostName, "t\tx");
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
    EXPECT_EQ(History(), std::vector<std::string>{"t\tx"});

    ExpectHostNameRefused("a control character");
    Choose(frm().optHost[0], true);
    EXPECT_EQ(frm().ActiveControl(), &frm().cboHostName);
    EXPECT_TRUE(frm().optHost[1].Value());
    EXPECT_TRUE(tp.dialogs.Done());
}

// The book keeps an alias's blanks; taking them off as the box is left would send the game to
// the alias's words instead of its address.
TEST_F(PanelTest, AnAliasWithBlanksAtItsEndsIsJoinedAtItsAddress) {
    JoinWithBook("  spaced alias  ", "127.0.0.1:27972");
    Type(frm().cboHostName, "  Spaced Alias  ");
    EXPECT_EQ(frm().cboHostName.Text(), "  Spaced Alias  ");
    EXPECT_EQ(launcher->commandLine.AddressToUse(), "\"127.0.0.1:27972\"");
    // Anything else still loses its blanks, hosting as well.
    Type(frm().cboHostName, "  10.0.0.1  ");
    EXPECT_EQ(frm().cboHostName.Text(), "10.0.0.1");
    Choose(frm().optHost[0], true);
    Type(frm().cboHostName, "  spaced alias  ");
    EXPECT_EQ(frm().cboHostName.Text(), "spaced alias");
}

// Joining, the host name is the address the game connects to once started, a command the game
// ends at a "+" even inside quotes. A server's name may hold one.
TEST_F(PanelTest, APlusSignIsRefusedInTheAddressToJoinOnly) {
    Choose(frm().chkMPOptions, 1);
    Type(frm().cboHostName, "C++ Fraggers");
    EXPECT_EQ(frm().ActiveControl(), &frm().cmdRun_Quake);
    Type(frm().cboHostName, "");
    Choose(frm().optHost[1], true);
    ExpectHostNameRefused("a plus sign");
    Type(frm().cboHostName, "10.0.0.1+exec evil.cfg+");
    EXPECT_EQ(frm().ActiveControl(), &frm().cboHostName);
    EXPECT_TRUE(tp.dialogs.Done());
}

TEST_F(PanelTest, ClearHostTwiceBringsTheNameBack) {
    frm().cboHostName.SetText("quake.example.org");
    EXPECT_EQ(frm().cmdClearHost.ToolTipText(), "Clear the host name");
    frm().cmdClearHost.Click();
    EXPECT_EQ(frm().cboHostName.Text(), "");
    EXPECT_EQ(frm().cmdClearHost.ToolTipText(), "Restore the host name to 'quake.example.org'");
    frm().cmdClearHost.Click();
    EXPECT_EQ(frm().cboHostName.Text(), "quake.example.org");
    EXPECT_EQ(frm().ActiveControl(), &frm().cboHostName);
}

} // namespace
} // namespace vel
