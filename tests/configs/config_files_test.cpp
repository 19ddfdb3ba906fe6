/*
 * Checks how the launcher finds, lists, opens, creates and inserts game config files, and how it
 * copies baseq2's autoexec.cfg into a mod folder before a launch. Files are written under the
 * fixture's "start" folder through tp.dir; the dialog double answers scripted messages and inputs
 * in order, and its onPopupMenu hook runs whenever the launcher shows a menu, which the helpers
 * use to read or click items. The shell double records every file opened and program started, and
 * the tests check those lists. Some tests build their own TestPlatform and Launcher to start from
 * an empty folder.
 */
#include "support/launcher_fixture.h"
#include "support/menu_text.h"

#include "support/full_disk.h"

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vel {
namespace {

using Lines = std::vector<std::string>;
// Expected text when the shell finds no program for USER.CFG; the file is named with "/" although
// the path given to the shell uses "\".
constexpr const char* kNoEditor =
    "No program is set up to open 'baseq2/USER.CFG'.\r\n"
    "Install a text editor, or choose one for .cfg files in your desktop's settings.";

// Fixture: the constructor builds a launcher with no switches, and the helpers drive its form and
// menus.
struct ConfigFilesTest : test::LauncherTest {
    ConfigFilesTest() { Make(); }
    ConfigFiles& configs() { return launcher->configFiles; }
    // Each file gets a one-line comment body, so it is never empty.
    void Files(const Lines& names) {
        for (const auto& n : names)
            tp.dir.WriteFile("start/" + n, "// " + n + "\r\n");
    }
    void SelectMod(const std::string& mod) { frm().cboPatchName.SetText(mod); }
    // The config menu as the right button on "Edit Config" shows it.
    Lines ConfigMenu() {
        Lines shown;
        tp.dialogs.onPopupMenu = [&](MenuItem& m) { shown = test::MenuLines(m); };
        frm().cmdEditConf.MouseUp(MouseButton::Right);
        // A null anchor means the menu opens at the pointer rather than beside a control.
        EXPECT_EQ(tp.dialogs.popupAnchor, nullptr); // at the mouse pointer
        return shown;
    }
    // The "+exec" part of the insert-command menu.
    Lines ExecMenu() {
        Lines shown;
        tp.dialogs.onPopupMenu = [&](MenuItem& m) {
            shown = test::MenuLines(*test::MenuPath(m, {"+exec"}));
        };
        frm().cmdInsertCommand.Click();
        return shown;
    }
    // The next menu shown has the item at path clicked; ASSERT_NE inside the lambda only leaves
    // the lambda, so a missing item fails without clicking.
    void ChooseInMenu(const Lines& path) {
        tp.dialogs.onPopupMenu = [path](MenuItem& m) {
            MenuItem* item = test::MenuPath(m, path);
            ASSERT_NE(item, nullptr);
            item->Click();
        };
    }
    // New config headers carry this date from the test clock.
    std::string ShortDateOfTheClock() { return ShortDate(tp.clock.now); }
};

// Cases fix the priority: custom.cfg, user.cfg, custom.txt, user.bak, autoexec.cfg, any .scr, then
// any .cfg, with the first in name order taken ("C.cfg" over "d.cfg") and the choice upper-cased;
// files in subfolders are not searched.
TEST_F(ConfigFilesTest, TheButtonEditsTheFirstConfigTheSevenPatternsFind) {
    struct Case {
        Lines files;
        std::string chosen;
    };
    const Case cases[] = {
        {{"custom.cfg", "user.cfg", "autoexec.cfg"}, "CUSTOM.CFG"},
        {{"user.cfg", "autoexec.cfg", "Custom.Txt"}, "USER.CFG"},
        {{"Custom.Txt", "autoexec.cfg"}, "CUSTOM.TXT"},
        {{"user.bak", "autoexec.cfg"}, "USER.BAK"},
        {{"autoexec.cfg", "a.scr", "b.cfg"}, "AUTOEXEC.CFG"},
        {{"b.cfg", "z.scr"}, "Z.SCR"},
        {{"d.cfg", "C.cfg"}, "C.CFG"},
        {{"configs/fast.cfg", "readme.txt"}, ""},
    };
    for (const Case& c : cases) {
        // A separate platform per case, so files from one case never count in the next.
        test::TestPlatform local;
        local.dir.MakeDir("start/baseq2");
        for (const auto& f : c.files)
            local.dir.WriteFile("start/baseq2/" + f, "");
        Launcher l(local.platform, "");
        l.configFiles.FindConf();
        // The first file names the case in the failure message.
        EXPECT_EQ(l.globals.EditCfgName, c.chosen) << c.files[0];
    }
}

TEST_F(ConfigFilesTest, StartUpCaptionsTheButtonOrGreysItWhenNoConfigIsFound) {
    Files({"baseq2/user.cfg", "baseq2/autoexec.cfg"});
    // Rebuilt after the files exist, and with its log on, so the start-up search sees them and
    // writes its lines.
    Make("/debug");
    launcher->startup.Form_Load();
    EXPECT_EQ(frm().cmdEditConf.Caption(), "Edit 'USER.CFG'");
    EXPECT_TRUE(frm().cmdEditConf.Enabled());
    EXPECT_TRUE(Has("setting up edit config menu"));
    frm().cmdEditConf.PressFromUser();
    // Pressing opens the found config relative to the game folder, with the program folder as
    // working directory.
    EXPECT_EQ(tp.shell.opened, (std::vector<std::pair<std::string, std::string>>{
                                   {"baseq2\\USER.CFG", tp.dir / "program"}}));

    // A baseq2 without any config gives the fallback caption and a disabled button; clicking
    // anyway opens nothing.
    test::TestPlatform empty;
    empty.dir.MakeDir("start/baseq2");
    Launcher bare(empty.platform, "");
    bare.startup.Form_Load();
    EXPECT_EQ(bare.frmMain.cmdEditConf.Caption(), "Can't Find a CFG File");
    EXPECT_FALSE(bare.frmMain.cmdEditConf.Enabled());
    bare.configFiles.cmdEditConf_Click();
    EXPECT_TRUE(empty.shell.opened.empty());
}

// The listing runs its patterns in order, so user.cfg appears twice when two match it; folder
// names get a fixed capitalisation ("configs" shows as "Configs"), demos and other subfolders are
// not searched, a folder named like a config is skipped, and names equal to EditCfgName in any
// case are left out.
TEST_F(ConfigFilesTest, AListingTakesNinePatternsInOrderAndLeavesOutTheEditedName) {
    Files({"baseq2/custom.cfg", "baseq2/user.cfg", "baseq2/autoexec.cfg", "baseq2/x.scr",
           "baseq2/custom.txt", "baseq2/notes.txt", "baseq2/configs/fast.cfg",
           "baseq2/configs/CUSTOM.CFG", "baseq2/configs/notes.txt", "baseq2/CONFIG/b.cfg",
           "baseq2/scripts/c.cfg", "baseq2/macros/d.cfg", "baseq2/macro/e.cfg",
           "baseq2/demos/f.cfg"});
    tp.dir.MakeDir("start/baseq2/folder.cfg");
    launcher->globals.EditCfgName = "CUSTOM.CFG";
    EXPECT_EQ(
        configs().ConfigListing("baseq2"),
        (Lines{"autoexec.cfg", "user.cfg", "x.scr", "custom.txt", "user.cfg", "Configs\\fast.cfg",
               "Config\\b.cfg", "Scripts\\c.cfg", "Macros\\d.cfg", "Macro\\e.cfg"}));
    // A trailing backslash on the folder gives the same listing, and a missing folder gives none.
    EXPECT_EQ(configs().ConfigListing("baseq2\\"), configs().ConfigListing("baseq2"));
    EXPECT_TRUE(configs().ConfigListing("missing").empty());
}

TEST_F(ConfigFilesTest, ConfigMenuWithUserAndAutoexecInBaseq2AndNoMod) {
    Files({"baseq2/user.cfg", "baseq2/autoexec.cfg"});
    // FindConf picks USER.CFG here, so only autoexec.cfg is listed under BaseQ2.
    configs().FindConf();
    EXPECT_EQ(ConfigMenu(),
              (Lines{"BaseQ2", "  autoexec.cfg", "  New...", "No Patch Selected (disabled)",
                     "  mnuRMBConf_PatchName", "  New..."}));
    EXPECT_EQ(ExecMenu(), (Lines{"BaseQ2", "  autoexec.cfg", "No Patch Selected (disabled)",
                                 "  No Configs Found (disabled)"}));
    // Other buttons show no menu.
    tp.dialogs.onPopupMenu = nullptr;
    // A left click is expected to show no menu; the hook has been removed.
    frm().cmdEditConf.MouseUp(MouseButton::Left);
}

TEST_F(ConfigFilesTest, ConfigMenuListsAFileTwiceAndAnEmptyModShowsOnlyNew) {
    // custom.cfg is the edited name, so it is left out and user.cfg, matched by two patterns,
    // fills the BaseQ2 part.
    Files({"baseq2/custom.cfg", "baseq2/user.cfg"});
    tp.dir.MakeDir("start/ctf");
    configs().FindConf();
    SelectMod("ctf");
    EXPECT_EQ(ConfigMenu(),
              (Lines{"BaseQ2", "  user.cfg", "  user.cfg", "  New...", "ctf", "  New..."}));
    EXPECT_EQ(ExecMenu(),
              (Lines{"BaseQ2", "  user.cfg", "  user.cfg", "ctf", "  No confgs found (disabled)"}));
    // A mod gaining configs shows them at the next opening, and the old ones go.
    Files({"ctf/ctf.cfg"});
    EXPECT_EQ(ConfigMenu(), (Lines{"BaseQ2", "  user.cfg", "  user.cfg", "  New...", "ctf",
                                   "  ctf.cfg", "  New..."}));
    SelectMod("");
    EXPECT_EQ(ConfigMenu(), (Lines{"BaseQ2", "  user.cfg", "  user.cfg", "  New...",
                                   "No Patch Selected (disabled)", "  ctf.cfg", "  New..."}));
}

TEST_F(ConfigFilesTest, AConfigInASubFolderOpensAndInsertsUnderItsPrefix) {
    Files({"baseq2/configs/fast.cfg", "baseq2/autoexec.cfg"});
    configs().FindConf();
    // A subfolder item keeps its prefix both in the path handed to the shell and in the inserted
    // command.
    ChooseInMenu({"BaseQ2", "Configs\\fast.cfg"});
    frm().cmdEditConf.MouseUp(MouseButton::Right);
    ASSERT_EQ(tp.shell.opened.size(), 1u);
    EXPECT_EQ(tp.shell.opened[0].first, "baseq2\\Configs\\fast.cfg");

    ChooseInMenu({"+exec", "BaseQ2", "Configs\\fast.cfg"});
    frm().cmdInsertCommand.Click();
    EXPECT_EQ(frm().cboAddidCommand.Text(), "+exec Configs\\fast.cfg");
    // The same item again, whatever the case of the text, is refused.
    frm().cboAddidCommand.SetText("+set cheats 1 +EXEC CONFIGS\\FAST.CFG");
    tp.dialogs.ExpectMessage("+exec Configs\\fast.cfg is already in the command line",
                             "Already In Command Line", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    frm().cmdInsertCommand.Click();
    EXPECT_EQ(frm().cboAddidCommand.Text(), "+set cheats 1 +EXEC CONFIGS\\FAST.CFG");
}

// A Linux engine gets the config as it is spelt on disk, with "/" and in quotes when the name
// holds a blank or a letter outside ASCII (which the engine reads as a blank); the menu keeps
// showing the launcher's own text.
TEST_F(ConfigFilesTest, ForALinuxEngineExecNamesTheFileAsOnDisk) {
    // Turns on the Linux engine path in the shell double, which changes how exec names are
    // written.
    tp.shell.linuxGame = true;
    Files({"baseq2/configs/fast.cfg", "baseq2/Scripts/Big Night.CFG", "ctf/Team.cfg",
           "ctf/\xC3\x9Cn\xC3\xAF.cfg"});
    frm().cboPatchName.SetText("ctf");
    struct Case {
        std::vector<std::string> path;
        std::string inserted;
    };
    for (const Case& c :
         {Case{{"+exec", "BaseQ2", "Configs\\fast.cfg"}, "+exec configs/fast.cfg"},
          Case{{"+exec", "BaseQ2", "Scripts\\Big Night.CFG"}, "+exec \"Scripts/Big Night.CFG\""},
          Case{{"+exec", "ctf", "Team.cfg"}, "+exec Team.cfg"},
          Case{{"+exec", "ctf", "\xC3\x9Cn\xC3\xAF.cfg"}, "+exec \"\xC3\x9Cn\xC3\xAF.cfg\""}}) {
        // Emptied per case so each result holds one inserted command only.
        frm().cboAddidCommand.SetText("");
        ChooseInMenu(c.path);
        frm().cmdInsertCommand.Click();
        EXPECT_EQ(frm().cboAddidCommand.Text(), c.inserted);
    }
}

// The game parts its start commands at every "+"; a quote or a control character cannot
// reach it: such a config is refused, naming what it holds, and the box keeps its text.
TEST_F(ConfigFilesTest, AConfigTheGameCannotExecuteFromItsCommandLineIsRefused) {
    // The refusal needs no particular engine; names with "+" or a quote are rejected before any
    // text is added.
    tp.shell.linuxGame = true;
    Files({"baseq2/a+b.cfg", "baseq2/q\"t.cfg", "baseq2/fast.cfg"});
    for (const auto& [file, unsafe] :
         {std::pair<std::string, std::string>{"a+b.cfg", "a plus sign"},
          {"q\"t.cfg", "a double quote"}}) {
        frm().cboAddidCommand.SetText("+set cheats 1");
        tp.dialogs.ExpectMessage("Quake 2 cannot execute '" + file +
                                     "' from its command line:\r\nthe name of a config there "
                                     "cannot hold " +
                                     unsafe + ".",
                                 "Can't Execute Config", MsgButtons::OK, MsgIcon::Exclamation,
                                 MsgAnswer::OK);
        ChooseInMenu({"+exec", "BaseQ2", file});
        frm().cmdInsertCommand.Click();
        EXPECT_EQ(frm().cboAddidCommand.Text(), "+set cheats 1");
    }
    // Done confirms every queued dialog was shown.
    EXPECT_TRUE(tp.dialogs.Done());
}

TEST_F(ConfigFilesTest, AnExecItemIsAppendedAfterOneBlankWithoutTrimming) {
    struct Case {
        std::string before, after;
    };
    // One blank joins new text to the old, with no trimming: an empty box gets no blank, two
    // blanks become three.
    for (Case c : {Case{"", "+exec autoexec.cfg"}, Case{"  ", "   +exec autoexec.cfg"},
                   Case{"+set cheats 1", "+set cheats 1 +exec autoexec.cfg"}}) {
        frm().cboAddidCommand.SetText(c.before);
        configs().InsertExec("autoexec.cfg", "baseq2");
        EXPECT_EQ(frm().cboAddidCommand.Text(), c.after);
    }
    // A bracket in a name is no pattern: the second insert is refused.
    frm().cboAddidCommand.SetText("+exec [Clan].cfg");
    tp.dialogs.ExpectMessage("+exec [clan].cfg is already in the command line",
                             "Already In Command Line", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    configs().InsertExec("[clan].cfg", "baseq2");
    EXPECT_EQ(frm().cboAddidCommand.Text(), "+exec [Clan].cfg");
}

TEST_F(ConfigFilesTest, WithoutATextEditorThePlayerIsToldHowToGetOne) {
    Files({"baseq2/user.cfg", "baseq2/autoexec.cfg"});
    configs().FindConf();
    // kShellNoProgram is the shell result for a file type without a program; it brings up the
    // advice dialog.
    tp.shell.openResult = kShellNoProgram;
    tp.dialogs.ExpectMessage(kNoEditor, "No Text Editor", MsgButtons::OK, MsgIcon::Information,
                             MsgAnswer::OK);
    frm().cmdEditConf.PressFromUser();
    tp.dialogs.ExpectMessage("No program is set up to open 'baseq2/autoexec.cfg'.\r\n"
                             "Install a text editor, or choose one for .cfg files in your "
                             "desktop's settings.",
                             "No Text Editor", MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    ChooseInMenu({"BaseQ2", "autoexec.cfg"});
    frm().cmdEditConf.MouseUp(MouseButton::Right);
    // A file the shell cannot find is not reported.
    tp.shell.openResult = 2;
    frm().cmdEditConf.PressFromUser();
    // All three attempts were recorded, including the two that found no program.
    EXPECT_EQ(tp.shell.opened.size(), 3u);
}

TEST_F(ConfigFilesTest, TheModTabsEditFileButtonsTellOfAMissingEditorToo) {
    // The mod tabs open their own files through the same shell path and advice dialog.
    tp.dir.MakeDir("start/rampart");
    frm().cboRampartGame.AddItem("rampart");
    frm().cboRampartGame.SetText("rampart");
    frm().txtRampMOTD.SetText("motd");
    tp.shell.openResult = kShellNoProgram;
    // The advice names the file's own kind: a KOR maps file has no ending.
    tp.dialogs.ExpectMessage("No program is set up to open 'rampart/motd.txt'.\r\n"
                             "Install a text editor, or choose one for .txt files in your "
                             "desktop's settings.",
                             "No Text Editor", MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    frm().cmbRampEditMOTD.PressFromUser();
    // The MOTD file is created empty before the shell is asked to open it.
    EXPECT_EQ(Read("rampart/motd.txt"), "");
    frm().cboKORGame.AddItem("rampart");
    frm().cboKORGame.SetText("rampart");
    frm().txtKOR_MapFile.SetText("maps");
    tp.dialogs.ExpectMessage("No program is set up to open 'rampart/maps'.\r\n"
                             "Install a text editor, or choose one for text files in your "
                             "desktop's settings.",
                             "No Text Editor", MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    frm().cmdMAP_EditMaps.PressFromUser();
    EXPECT_TRUE(tp.dialogs.Done());
}

TEST_F(ConfigFilesTest, NewUnderBaseq2OffersTheModsNameAndAppendsItsExecLine) {
    // The mod folder exists because a file is written in it.
    Files({"ctf/pak0.pak"});
    tp.dir.WriteFile("start/baseq2/autoexec.cfg", "bind x +attack\r\n");
    ::chmod((tp.dir / "start/baseq2/autoexec.cfg").c_str(), 0640);
    SelectMod("ctf");
    // Input expectations read prompt, title, typed answer, then offered default: here "ctf" is
    // typed and ".cfg" added to make ctf.cfg.
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                           "ctf", "ctf.cfg");
    tp.dialogs.ExpectMessage("Do you want 'exec ctf.cfg' added to the autoexec.cfg\r\nin baseq2?",
                             "Add To Autoexec.cfg", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes);
    ChooseInMenu({"BaseQ2", "New..."});
    frm().cmdEditConf.MouseUp(MouseButton::Right);
    EXPECT_EQ(Read("baseq2/ctf.cfg"), "//created on " + ShortDateOfTheClock() + "\r\n");
    // The exec line goes after one blank line and is followed by another, after the existing text.
    EXPECT_EQ(Read("baseq2/autoexec.cfg"), "bind x +attack\r\n\r\nexec ctf.cfg\r\n\r\n");
    struct stat st {};
    ::stat((tp.dir / "start/baseq2/autoexec.cfg").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(tp.shell.opened.size(), 1u);
    // The new config is opened right after it is created.
    EXPECT_EQ(tp.shell.opened[0].first, "baseq2\\ctf.cfg");

    // No: the autoexec.cfg stays as it is.
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                           "FAST.CFG", "");
    tp.dialogs.ExpectMessage(
        "Do you want 'exec FAST.CFG.cfg' added to the autoexec.cfg\r\nin baseq2?",
        "Add To Autoexec.cfg", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No);
    configs().NewConfig("baseq2");
    EXPECT_EQ(Read("baseq2/FAST.CFG.cfg"), "//created on " + ShortDateOfTheClock() + "\r\n");
    EXPECT_EQ(Read("baseq2/autoexec.cfg"), "bind x +attack\r\n\r\nexec ctf.cfg\r\n\r\n");

    // A name the game would read as two words, or parted at a letter outside ASCII, is quoted.
    for (const auto& [typed, line] :
         {std::pair<std::string, std::string>{"my cfg", "exec \"my cfg.cfg\""},
          {"caf\xC3\xA9", "exec \"caf\xC3\xA9.cfg\""}}) {
        std::string before = Read("baseq2/autoexec.cfg");
        tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                               typed, "");
        tp.dialogs.ExpectMessage(
            "Do you want 'exec " + typed + ".cfg' added to the autoexec.cfg\r\nin baseq2?",
            "Add To Autoexec.cfg", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes);
        configs().NewConfig("baseq2");
        // A name with a blank or a byte outside ASCII is written in quotes on its exec line.
        EXPECT_EQ(Read("baseq2/autoexec.cfg"), before + "\r\n" + line + "\r\n\r\n");
    }
}

TEST_F(ConfigFilesTest, NewInAFolderWithoutAutoexecWritesTheHeaderAndAlwaysIncludedCommand) {
    tp.dir.MakeDir("start/ctf");
    SelectMod("ctf");
    // Every newly created config gets this command after its header.
    launcher->globals.AlwaysIncCommand = "set cl_maxfps 90";
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                           "autoexec.cfg", "autoexec.cfg");
    ChooseInMenu({"ctf", "New..."});
    frm().cmdEditConf.MouseUp(MouseButton::Right);
    EXPECT_EQ(Read("ctf/autoexec.cfg"),
              "//created on " + ShortDateOfTheClock() + "\r\nset cl_maxfps 90\r\n");
    ASSERT_EQ(tp.shell.opened.size(), 1u);
    EXPECT_EQ(tp.shell.opened[0].first, "ctf\\autoexec.cfg");

    // The mod's own folder never offers its own name; with an autoexec.cfg it offers nothing.
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name", "",
                           "");
    configs().NewConfig("ctf");
}

TEST_F(ConfigFilesTest, NamesThatAreTakenOrLeaveTheFolderCreateNothing) {
    tp.dir.WriteFile("start/baseq2/autoexec.cfg", "keep\r\n");
    tp.dir.WriteFile("start/baseq2/Fast.cfg", "mine\r\n");
    struct Case {
        std::string answer, text, title;
    };
    // Taken names match in any case, as "fast.cfg" does against Fast.cfg; colons, parent steps,
    // absolute paths and tabs are refused as names.
    const Case cases[] = {
        {"autoexec", "autoexec.cfg already exsits in baseq2", "File Already Exists"},
        {"fast.cfg", "fast.cfg already exsits in baseq2", "File Already Exists"},
        {"a:b", "a:b.cfg is not a valid file name", "Invalid File Name!"},
        {"..\\x", "..\\x.cfg is not a valid file name", "Invalid File Name!"},
        {"/tmp/x", "/tmp/x.cfg is not a valid file name", "Invalid File Name!"},
        {"tab\there", "tab\there.cfg is not a valid file name", "Invalid File Name!"},
    };
    for (const Case& c : cases) {
        tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                               c.answer);
        tp.dialogs.ExpectMessage(c.text, c.title, MsgButtons::OK, MsgIcon::Exclamation,
                                 MsgAnswer::OK);
        configs().NewConfig("baseq2");
    }
    // Cancel.
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name", "");
    configs().NewConfig("baseq2");
    EXPECT_EQ(Read("baseq2/autoexec.cfg"), "keep\r\n");
    EXPECT_EQ(Read("baseq2/Fast.cfg"), "mine\r\n");
    // The "..\x" case must not have made a file one level up.
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "x.cfg"));
    EXPECT_TRUE(tp.shell.opened.empty());
}

TEST_F(ConfigFilesTest, FailuresToCreateOrToAppendAreReportedAndLoseNothing) {
    // The selected mod has no folder, so creating the file fails and nothing is opened.
    SelectMod("gone");
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                           "x");
    tp.dialogs.ExpectMessage("Error creating x.cfg in gone", "Unable To Create File!",
                             MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    configs().NewConfig("gone");
    EXPECT_TRUE(tp.shell.opened.empty());

    // An autoexec.cfg that cannot be read or replaced (here a folder) is left as it is.
    tp.dir.MakeDir("start/baseq2/autoexec.cfg");
    tp.dir.WriteFile("start/baseq2/autoexec.cfg/inside.cfg", "x");
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                           "y");
    tp.dialogs.ExpectMessage("Do you want 'exec y.cfg' added to the autoexec.cfg\r\nin baseq2?",
                             "Add To Autoexec.cfg", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes);
    tp.dialogs.ExpectMessage("Unable to open 'autoexec.cfg'", "Cant Open Autoexec.cfg",
                             MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    configs().NewConfig("baseq2");
    EXPECT_EQ(Read("baseq2/y.cfg"), "//created on " + ShortDateOfTheClock() + "\r\n");
    EXPECT_EQ(Read("baseq2/autoexec.cfg/inside.cfg"), "x");
    EXPECT_EQ(tp.shell.opened.size(), 1u);
}

// Another program writes the new config's name just before the launcher creates it.
struct Contested : PosixFileSystem {
    using PosixFileSystem::PosixFileSystem;
    // Writes the target first, so the launcher's exclusive create finds the name taken.
    bool CreateNew(const std::string& path) override {
        WriteAll(path, "written meanwhile\r\n");
        return PosixFileSystem::CreateNew(path);
    }
};

TEST_F(ConfigFilesTest, AFileThatAppearsAtTheLastMomentIsKeptAndFailedWritesAreReported) {
    Contested contested(tp.Start(), tp.Home());
    // Same test parts as the fixture, but with the contested file system.
    Platform racing{tp.dialogs, contested, tp.settings, tp.shell,
                    tp.clock,   tp.log,    "program",   tp.fileTypes};
    Launcher first(racing, "");
    tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                           "fast");
    tp.dialogs.ExpectMessage("Error creating fast.cfg in baseq2", "Unable To Create File!",
                             MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    first.configFiles.NewConfig("baseq2");
    // The other program's text survives; the launcher reports the failure instead of overwriting
    // it.
    EXPECT_EQ(Read("baseq2/fast.cfg"), "written meanwhile\r\n");
}

TEST_F(ConfigFilesTest, OnAFullDiskANewConfigIsNotLeftEmptyAndTheFailureIsReported) {
    tp.dir.WriteFile("start/baseq2/autoexec.cfg", "keep\r\n");
    launcher->globals.AlwaysIncCommand = "set cl_maxfps 90";
    struct Case {
        const char* folder;
        const char* answer;
        const char* name;
    };
    // One case per folder: baseq2 already has autoexec.cfg, ctf has none, so ctf offers
    // autoexec.cfg and also writes the always-included command.
    const Case cases[] = {{"baseq2", "fast", "fast.cfg"}, {"ctf", "autoexec", "autoexec.cfg"}};
    tp.dir.MakeDir("start/ctf");
    for (const Case& c : cases) {
        tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                               c.answer, c.folder == std::string("ctf") ? "autoexec.cfg" : "");
        tp.dialogs.ExpectMessage(std::string("Unable to write to file '") + c.name + "'",
                                 "Unable To Wright To File!", MsgButtons::OK, MsgIcon::Critical,
                                 MsgAnswer::OK);
        {
            test::DiskFullAfter full(5);
            configs().NewConfig(c.folder);
        }
        // A partly written config is removed rather than left behind.
        EXPECT_EQ(Read(std::string(c.folder) + "/" + c.name), "<missing>") << c.name;
    }
    EXPECT_EQ(Read("baseq2/autoexec.cfg"), "keep\r\n");
    EXPECT_TRUE(tp.shell.opened.empty());
    // Nothing, not even an empty file, is left in ctf.
    EXPECT_TRUE(std::filesystem::is_empty(tp.dir / "start/ctf"));
}

TEST_F(ConfigFilesTest, WindowsDeviceNamesAreOrdinaryConfigNames) {
    // These names are created as plain .cfg files and opened, eight in all.
    for (const char* name : {"con", "NUL", "aux", "prn", "com1", "com9", "LPT1", "lpt9"}) {
        tp.dialogs.ExpectInput("Enter the filename of the new config (*.cfg)", "Enter Config Name",
                               name, "autoexec.cfg");
        configs().NewConfig("baseq2");
        EXPECT_EQ(Read("baseq2/" + std::string(name) + ".cfg"),
                  "//created on " + ShortDateOfTheClock() + "\r\n")
            << name;
    }
    EXPECT_EQ(tp.shell.opened.size(), 8u);
}

// Fixture for the autoexec copy: the source exists, ctf is selected without its own autoexec.cfg,
// and close-on-run is off so RunQuake2 returns to the test.
struct AutoexecCopyTest : ConfigFilesTest {
    AutoexecCopyTest() {
        tp.dir.WriteFile("start/baseq2/autoexec.cfg", "bind mouse1 +attack\r\n");
        tp.dir.MakeDir("start/ctf");
        launcher->globals.AutoCreateAutoexec = true;
        frm().chkCloseOnRun.SetValue(0);
        SelectMod("ctf");
    }
};

TEST_F(AutoexecCopyTest, TheModGetsBaseq2sAutoexecOnceBeforeTheGameStarts) {
    // The copy happens before the start, as the log order shows.
    launcher->launching.RunQuake2("Quake2.exe +set game ctf");
    EXPECT_EQ(Read("ctf/autoexec.cfg"), "bind mouse1 +attack\r\n");
    EXPECT_EQ(tp.shell.started.size(), 1u);
    EXPECT_EQ(tp.log.lines,
              (Lines{"\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg...",
                     "\tno autoexec.cfg found, copying from baseq2", "...Quake2 launched"}));

    // Once ctf has its own file, later changes to the source are not copied again.
    tp.dir.WriteFile("start/baseq2/autoexec.cfg", "changed\r\n");
    tp.log.lines.clear();
    launcher->launching.RunQuake2("Quake2.exe +set game ctf");
    EXPECT_EQ(Read("ctf/autoexec.cfg"), "bind mouse1 +attack\r\n");
    EXPECT_EQ(tp.log.lines,
              (Lines{"\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg...",
                     "...Quake2 launched"}));
}

// Each of the three conditions alone stops any copy.
TEST_F(AutoexecCopyTest, NothingIsCopiedWhenSwitchedOffWithoutAModOrWithoutASource) {
    launcher->globals.AutoCreateAutoexec = false;
    configs().CheckAutoExec();
    EXPECT_EQ(Read("ctf/autoexec.cfg"), "<missing>");
    EXPECT_TRUE(tp.log.lines.empty());

    launcher->globals.AutoCreateAutoexec = true;
    SelectMod("");
    configs().CheckAutoExec();
    // Without a mod, baseq2's own file is left untouched.
    EXPECT_EQ(Read("baseq2/autoexec.cfg"), "bind mouse1 +attack\r\n");

    SelectMod("ctf");
    std::filesystem::remove(tp.dir / "start/baseq2/autoexec.cfg");
    configs().CheckAutoExec();
    EXPECT_EQ(Read("ctf/autoexec.cfg"), "<missing>");
}

TEST_F(AutoexecCopyTest, AnAutoexecThatCannotBeCopiedIsLoggedAndTheGameStarts) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string mod, reason;
    };
    // A missing mod folder makes the copy fail with the system's error text in the log, and the
    // game still starts.
    const Case cases[] = {
        {"no folder for the mod", [] {}, "gone", "No such file or directory"},
    };
    for (const Case& c : cases) {
        c.prepare();
        SelectMod(c.mod);
        tp.log.lines.clear();
        tp.shell.started.clear();
        launcher->launching.RunQuake2("Quake2.exe +set game " + c.mod);
        EXPECT_EQ(tp.shell.started.size(), 1u) << c.what;
        EXPECT_EQ(tp.log.lines,
                  (Lines{"\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg...",
                         "\tno autoexec.cfg found, copying from baseq2",
                         "\tunable to copy autoexec.cfg (" + c.reason + "), starting without it",
                         "...Quake2 launched"}))
            << c.what;
    }
    // A FIFO in place of baseq2's autoexec.cfg reads as no file: there is nothing to copy.
    std::filesystem::remove(tp.dir / "start/baseq2/autoexec.cfg");
    // A FIFO is not a regular file, so it counts as no source; the run finishing also shows
    // nothing waited to read from it.
    ASSERT_EQ(::mkfifo((tp.dir / "start/baseq2/autoexec.cfg").c_str(), 0666), 0);
    SelectMod("ctf");
    tp.log.lines.clear();
    launcher->launching.RunQuake2("Quake2.exe +set game ctf");
    EXPECT_EQ(tp.log.lines,
              (Lines{"\tAutoCreate autoexec.cfg is enabled, checking for autoexec.cfg...",
                     "...Quake2 launched"}));
    EXPECT_EQ(Read("ctf/autoexec.cfg"), "<missing>");
}

TEST_F(AutoexecCopyTest, ACopyKilledHalfwayLeavesNothingTheNextOneKeeps) {
    // The child exits at once and is reaped, leaving a pid no process uses.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    // A temporary name tied to that dead pid stands for a copy killed before it finished.
    const std::string leftover = "ctf/autoexec.cfg.tmp" + std::to_string(dead) + "-0123456789ab";
    tp.dir.WriteFile("start/" + leftover, "bind mou");
    launcher->launching.RunQuake2("Quake2.exe +set game ctf");
    EXPECT_EQ(Read("ctf/autoexec.cfg"), "bind mouse1 +attack\r\n");
    EXPECT_EQ(Read(leftover), "<missing>");
    // Only the finished autoexec.cfg is left in ctf; the stale temporary was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tp.dir / "start/ctf"),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace vel
