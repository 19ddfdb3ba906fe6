/*
 * Tests the per-mod tabs of the main form by driving its controls: combos, check boxes, text
 * boxes, scroll bars and edit buttons. The tests then read back the command string, deathmatch
 * flag sums, settings-file lines, tooltips, focus and the files the tabs create. The constructor
 * makes the launcher, and tabs() reaches the tab logic. Validation tests queue the expected
 * message before moving the focus away, because the checks run when a box loses focus.
 */
#include "support/launcher_fixture.h"

namespace vel {
namespace {

struct ModTabsTest : test::LauncherTest {
    ModTabsTest() { Make(); }
    ModTabs& tabs() { return launcher->modTabs; }
};

// The KOR tab applies once the patch combo holds kor. Clearing chkKORGame empties the command
// string and drops the flag sum back to 16, so the tab counts only while its game box is on.
TEST_F(ModTabsTest, KORTabAppliesToItsGameDirectoryInAnyCase) {
    frm().cboPatchName.SetText("kor");
    EXPECT_EQ(launcher->commandLine.PatchComString(),
              " +set file_motd \"motd\" +set file_maps \"maps\"");
    frm().chkKORDMFlags[5].SetValue(1);
    // One KOR box adds its value on top of the base 16 already in PatchDMFlags.
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16 + 33554432);
    frm().chkKORGame.SetValue(0);
    EXPECT_EQ(launcher->commandLine.PatchComString(), "");
    EXPECT_EQ(launcher->flags.PatchDMFlags(), 16);
}

TEST_F(ModTabsTest, EveryControlCarriesItsTooltip) {
    struct Case {
        const char* control;
        const char* tooltip;
    } cases[] = {
        {"chkRampartDMFlags(0)", "Maps are cycled randomly"},
        {"chkRampartDMFlags(1)", "Fast switching weapons"},
        {"chkRampartDMFlags(2)", "Everyone takes half normal damage"},
        {"chkRampartDMFlags(3)", "Players are automatically placed in the team with least players"},
        {"chkRampartDMFlags(4)", "All Power Shield's are replaced by the Power Screen"},
        {"chkRampartDMFlags(5)", "Disables target ID"},
        {"chkRampartDMFlags(6)", "Disables jetpack"},
        {"chkRampartDMFlags(7)", "Allows CTF techs"},
        {"chkRampartDMFlags(8)",
         "Automatically set the battlesuits' left arm to a melee class weapon."},
        {"chkRampartDMFlags(9)", ""},
        {"chkKORDMFlags(0)", ""},
        {"chkKORDMFlags(5)", "Give a spawning player one free nuke."},
        {"fraCTFDMFlags",
         "Setup the extra DMFlags. These will be used as well as those in the Deathmatch section."},
        {"txtRampartMaxTeamSize", "The max number of players for each team (0=no limit)"},
        {"txtKORCaptureLimit", "CTC Capture Limit"},
        {"cboRampartRule", "Select the game type"},
    };
    // Controls are looked up by name, with array members written as name(index). A name that is
    // not found stops the test before its tooltip is read; an empty expected tooltip means the
    // control has none.
    for (const Case& c : cases) {
        Control* control = frm().Find(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(control->ToolTipText(), c.tooltip) << c.control;
    }
}

TEST_F(ModTabsTest, CTFFlagsCountOnlyWhileCTFIsOn) {
    // With chkKORCTF off, every CTF box ticked still sums to zero. Switching it on and off again
    // shows the capture limit and the CTF boxes disabled.
    for (CheckBox& c : frm().chkKORCTFDMFlags)
        c.SetValue(1);
    EXPECT_EQ(tabs().KORCTFDMFlags(), 0);
    frm().chkKORCTF.SetValue(1);
    frm().chkKORCTF.SetValue(0);
    EXPECT_FALSE(frm().txtKORCaptureLimit.Enabled());
    EXPECT_FALSE(frm().chkKORCTFDMFlags[0].Enabled());
    frm().chkKORCTF.SetValue(1);
    // With every CTF box ticked the CTF sum is 917504. KORDMFlags adds it to the base 16, and the
    // frame caption shows the total, 917520.
    EXPECT_EQ(tabs().KORCTFDMFlags(), 917504);
    EXPECT_EQ(tabs().KORDMFlags(), 16 + 917504);
    EXPECT_TRUE(frm().txtKORCaptureLimit.Enabled());
    EXPECT_TRUE(frm().lblCaptureLimit.Enabled());
    EXPECT_TRUE(frm().chkKORCTFDMFlags[3].Enabled());
    EXPECT_EQ(frm().fraKORDMFlags.Caption(), "KOR DMFlags : 917520");
    frm().txtKORCaptureLimit.SetText("7");
    // A typed capture limit becomes a single settings line.
    EXPECT_EQ(tabs().KORFileSettings(), std::vector<std::string>{"set capturelimit 7"});
    frm().chkWarRandomMaps.SetValue(1);
    // The Warband random-maps box adds its own value to the same base 16.
    EXPECT_EQ(tabs().WarbandDMFlags(), 16 + 65536);
}

TEST_F(ModTabsTest, RampartRuleLines) {
    // Each rule name selects a rules line that sits second in an eight-line settings list.
    for (auto [rule, line] :
         {std::pair{"CTF", "set rules 4"}, std::pair{"Duel", "set rules 1"},
          std::pair{"Capture", "set rules 3"}, std::pair{"Elimination", "set rules 2"}}) {
        frm().cboRampartRule.SetText(rule);
        std::vector<std::string> lines = tabs().RampartFileSettings();
        ASSERT_EQ(lines.size(), 8u) << rule;
        EXPECT_EQ(lines[1], line) << rule;
    }
}

// The file names reach the game inside quotes.
TEST_F(ModTabsTest, AFileNameThatWouldEndItsWordIsRefusedWhereItIsTyped) {
    FrmMain& f = frm();
    for (TextBox* box : {&f.txtRampMOTD, &f.txtRampMap, &f.txtKOR_MOTD, &f.txtKOR_MapFile,
                         &f.txtWarMOTD, &f.txtWar_MapsFile}) {
        // For each file box, a value holding a double quote followed by more +set text must raise
        // this message on leaving and keep the focus in the box. A name without quotes then lets
        // the focus move to cmdRun_Quake.
        tp.dialogs.ExpectMessage("The file name cannot hold a double quote:\r\nQuake 2 would read "
                                 "what follows it as commands of its own.",
                                 "Not A Valid Value", MsgButtons::OK, MsgIcon::Information,
                                 MsgAnswer::OK);
        f.SetFocus(*box);
        box->SetText("motd\" +set rcon_password \"x");
        f.SetFocus(f.cmdRun_Quake);
        EXPECT_TRUE(tp.dialogs.Done()) << box->Name();
        EXPECT_EQ(f.ActiveControl(), box) << box->Name();
        box->SetText("motd.txt");
        f.SetFocus(f.cmdRun_Quake);
        EXPECT_EQ(f.ActiveControl(), &f.cmdRun_Quake) << box->Name();
    }
}

TEST_F(ModTabsTest, CommandStringsOfEmptiedBoxes) {
    frm().txtRampMOTD.SetText("");
    frm().txtRampMap.SetText("");
    frm().txtWarMOTD.SetText("");
    frm().txtWar_MapsFile.SetText("");
    // Emptied Rampart boxes drop their settings entirely, while Warband still writes both with
    // empty quotes. Filling only the Rampart map file brings back just that one setting.
    EXPECT_EQ(tabs().RampartComString(), "");
    EXPECT_EQ(tabs().WarbandComString(), " +set file_motd \"\" +set file_maps \"\"");
    frm().txtRampMap.SetText("cycle");
    EXPECT_EQ(tabs().RampartComString(), " +set file_maps \"cycle\"");
}

TEST_F(ModTabsTest, NumberBoxesAreCorrectedWhenTheFocusLeaves) {
    struct Case {
        TextBox& box;
        const char* typed;
        const char* result;
        const char* message;
        const char* title;
    };
    FrmMain& f = frm();
    // Rows with a message expect that box once; the rest are corrected silently to the shown
    // result, for example 12.5 becoming 12. The same box appears twice to cover both ends of its
    // range.
    for (Case c :
         {Case{f.txtRampartMaxNumTeams, "7", "5",
               "The limit for the max number of teams allowed is 5", "Limit is 5"},
          Case{f.txtRampartMaxNumTeams, "-2", "0",
               "The max number of powerups must be a positive value", "Must Be A Positive Value"},
          Case{f.txtMaxRunes, "-1", "0", "The max number of powerups must be a positive value",
               "Must Be A Positive Value"},
          Case{f.txtMaxRunes, "101", "100", "The limit for the max number of powerups is 100",
               "Limit is 100"},
          Case{f.txtRampartCountdown, "abc", "5", nullptr, nullptr},
          Case{f.txtRampartMaxDelay, "300", "250", nullptr, nullptr},
          Case{f.txtRampartCaptureLimit, "-4", "0", nullptr, nullptr},
          Case{f.txtKORCaptureLimit, "12.5", "12", nullptr, nullptr},
          Case{f.txtKORCaptureLimit, "&HC", "12", nullptr, nullptr},
          Case{f.txtRampartMaxTeamSize, "300", "8", nullptr, nullptr},
          Case{f.txtRampartMaxTeamSize, "x", "20", nullptr, nullptr}}) {
        if (c.message)
            tp.dialogs.ExpectMessage(c.message, c.title, MsgButtons::OK, MsgIcon::Information,
                                     MsgAnswer::OK);
        // Focus enters the box before typing, so moving it to cmdRun_Quake is what triggers the
        // check.
        f.SetFocus(c.box);
        c.box.SetText(c.typed);
        f.SetFocus(f.cmdRun_Quake);
        EXPECT_EQ(c.box.Text(), c.result) << c.box.Name() << " " << c.typed;
        // The check sets the spinner, which leaves the focus where the player moved it.
        EXPECT_EQ(f.ActiveControl(), &f.cmdRun_Quake) << c.box.Name() << " " << c.typed;
    }
}

TEST_F(ModTabsTest, ScrollBarsWriteTheirValueAndTakeTheFocusToTheirBox) {
    // One step up writes 9 into txtMaxRunes and moves the focus there.
    frm().vsMaxRunes.StepUp();
    EXPECT_EQ(frm().txtMaxRunes.Text(), "9");
    EXPECT_EQ(frm().ActiveControl(), &frm().txtMaxRunes);
}

// Only the KOR folder exists. The maps and motd.txt files are created empty inside it and opened
// with backslash paths relative to the game folder.
TEST_F(ModTabsTest, EditFileCreatesTheFileAndOpensIt) {
    tp.dir.MakeDir("start/KOR");
    frm().cmdMAP_EditMaps.Click();
    frm().cmdKOR_EditMOTD.Click();
    EXPECT_EQ(tp.dir.ReadFile("start/KOR/maps"), "");
    EXPECT_EQ(tp.dir.ReadFile("start/KOR/motd.txt"), "");
    ASSERT_EQ(tp.shell.opened.size(), 2u);
    EXPECT_EQ(tp.shell.opened[0].first, "KOR\\maps");
    EXPECT_EQ(tp.shell.opened[1].first, "KOR\\motd.txt");
    // No folder means no file can be made, yet the shell is still asked to open the path.
    frm().cboWarbandGame.SetText("missing");
    frm().cmdWar_EditMaps.Click(); // nothing can be created; nothing is told
    EXPECT_EQ(tp.shell.opened.back().first, "missing\\maps.txt");
    // The tab is the mod's with blanks around its folder's name; so is the file.
    frm().cboRampartGame.SetText(" KOR  ");
    frm().cmdRampEditMaps.Click();
    EXPECT_EQ(tp.dir.ReadFile("start/KOR/maps.txt"), "");
    EXPECT_EQ(tp.shell.opened.back().first, "KOR\\maps.txt");
}

} // namespace
} // namespace vel
