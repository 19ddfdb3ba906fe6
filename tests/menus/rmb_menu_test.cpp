/*
 * Tests the launcher's right-button pop-up menu through the test platform's dialogs. The fixture
 * hooks onPopupMenu so that each pop-up is counted and flattened by Shown into indented caption
 * lines. An optional choose callback can click an item while the menu is up. Each test sets the
 * game-directory combo and opens the menu with a mouse-up or clicks items directly. It then checks
 * the flattened lines, shell openings, queued message boxes, map and mod lists, settings writes or
 * shown forms.
 */
#include "support/launcher_fixture.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;

// The menu as the player sees it: shown items in order, sub-menu items indented, greyed ones
// marked.
void Shown(const MenuItem& menu, const std::string& indent, Lines& out) {
    // Children are walked in stored order and each level of recursion adds two spaces. A hidden
    // item skips its whole subtree, while a greyed item still lists its children below it.
    for (const MenuItem* item : menu.children) {
        if (!item->Visible()) continue;
        out.push_back(indent + item->Caption() + (item->Enabled() ? "" : " (greyed)"));
        Shown(*item, indent + "  ", out);
    }
}

struct RmbMenuTest : test::LauncherTest {
    RmbMenuTest() {
        Make();
        // Runs while the menu is up. shown is cleared first so it holds only the latest pop-up,
        // and choose runs after the snapshot is taken, so a click it makes leaves the recorded
        // lines as they were.
        tp.dialogs.onPopupMenu = [this](MenuItem& m) {
            ++popups;
            shown.clear();
            Shown(m, "", shown);
            if (choose) choose(m);
        };
    }
    RightButtonMenu& menu() { return launcher->rmbMenu; }
    int popups = 0;
    Lines shown;
    // Empty unless a test sets it; once set, it is called with the root menu on every pop-up.
    std::function<void(MenuItem&)> choose;
};

struct MenuCase {
    const char* gameDir;
    Lines shown;
};

TEST_F(RmbMenuTest, CaptionsAndItemsFollowTheGameDirectory) {
    const Lines common = {"-", "&Options...", "&Address Book...",    "File Associations...",
                          "-", "E&xit",       "&Exit Without Saving"};
    // Appends the seven common lines to a copy of head; the five-line noMod head, for example,
    // becomes twelve lines.
    auto with = [&](Lines head) {
        head.insert(head.end(), common.begin(), common.end());
        return head;
    };
    const Lines noMod = with(
        {"Open 'baseq2' Directory", "-", "Refresh/Display", "  Mods List", "  Maps in 'baseq2'"});
    // Empty text and baseq2 in either letter case give the same menu with no mod entries. Only a
    // mod directory adds its own Open item, All Maps and a Maps entry for that mod.
    const MenuCase cases[] = {
        {"", noMod},
        {"BaseQ2", noMod},
        {"baseq2", noMod},
        {"ctf", with({"Open 'ctf' Directory", "Open 'baseq2' Directory", "-", "Refresh/Display",
                      "  Mods List", "  All Maps", "  Maps in 'baseq2'", "  Maps in 'ctf'"})},
    };
    for (const MenuCase& c : cases) {
        frm().cboPatchName.SetText(c.gameDir);
        frm().Form_MouseUp(MouseButton::Right);
        EXPECT_EQ(shown, c.shown) << "game dir '" << c.gameDir << "'";
    }
    // Four cases and four pop-ups, so each right mouse-up opened exactly one menu.
    EXPECT_EQ(popups, 4);
    // Shown at the mouse, not at a control.
    EXPECT_EQ(tp.dialogs.popupAnchor, nullptr);
}

TEST_F(RmbMenuTest, TheWindowTheFramesAndThePanelOpenItWithTheRightButtonOnly) {
    // Pointers to the handlers themselves, so the loop can both assert that each is set and call
    // it. Only the right press of the three counts, giving one pop-up per opener and seven in all.
    std::vector<std::function<void(MouseButton)>*> openers = {
        &frm().Form_MouseUp,       &frm().ServeTypeFrame.MouseUp,     &frm().HostFrame.MouseUp,
        &frm().MPSetings.MouseUp,  &frm().fraDeathmatchFlags.MouseUp, &frm().Frame1.MouseUp,
        &frm().tabGameType.MouseUp};
    for (auto* mouseUp : openers) {
        ASSERT_TRUE(*mouseUp);
        (*mouseUp)(MouseButton::Left);
        (*mouseUp)(MouseButton::Middle);
        (*mouseUp)(MouseButton::Right);
    }
    EXPECT_EQ(popups, 7);
    // Nothing else of the window opens it.
    for (Control* c :
         std::vector<Control*>{&frm().fraMapName, &frm().fraAddidCommands, &frm().fraRampartDMFlags,
                               &frm().cmdRenameMap, &frm().lblHostMessage})
        EXPECT_FALSE(c->MouseUp) << c->Name();
}

TEST_F(RmbMenuTest, OpeningTheGameDirectories) {
    // Only an upper-case CTF exists and notadir is a plain file. The first clicks show that the
    // lower-case typed name still opens, passed to the shell as typed together with the start
    // folder.
    tp.dir.MakeDir("start/CTF");
    tp.dir.WriteFile("start/notadir", "");
    frm().cboPatchName.SetText("ctf");
    menu().mnuRMB_OpenDir.Click();
    menu().mnuRMB_OpenBaseDir.Click();
    using Opened = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(tp.shell.opened, (Opened{{"ctf", tp.Start()}, {"baseq2", tp.Start()}}));

    // A game directory that is gone or is a file, and a shell that fails.
    tp.dialogs.ExpectMessage("Unables to open the directory 'gone'", "Cant Open Game Dir!",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.ExpectMessage("Unables to open the directory 'notadir'", "Cant Open Game Dir!",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.ExpectMessage("Unables to open the directory 'ctf'", "Cant Open Game Dir!",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    tp.dialogs.ExpectMessage("Unables to open the 'baseq2' directory", "Cant Open baseq2 Dir!",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    frm().cboPatchName.SetText("gone");
    menu().mnuRMB_OpenDir.Click();
    frm().cboPatchName.SetText("notadir");
    menu().mnuRMB_OpenDir.Click();
    // From here the shell reports failure. The total of four openings shows that the failing tries
    // for ctf and baseq2 still reached the shell, while gone and notadir never did.
    tp.shell.openResult = 2;
    frm().cboPatchName.SetText("ctf");
    menu().mnuRMB_OpenDir.Click();
    menu().mnuRMB_OpenBaseDir.Click();
    EXPECT_EQ(tp.shell.opened.size(), 4u);
    // True only once every queued message has been shown.
    EXPECT_TRUE(tp.dialogs.Done());
}

TEST_F(RmbMenuTest, TheModsMapsRefreshListsOnlyThatModsMaps) {
    tp.dir.WriteFile("start/baseq2/maps/base1.bsp", "");
    tp.dir.WriteFile("start/ctf/maps/ctf1.bsp", "");
    tp.dir.WriteFile("start/ctf/pak0.pak", "");
    frm().cboPatchName.SetText("ctf");
    launcher->maps.UpdateAllMaps();
    ASSERT_EQ(frm().cboMapName.Items(), (Lines{"base1", "ctf1"}));
    // Finds the per-mod map item by its caption in the sub-menus and clicks it while the pop-up is
    // open.
    choose = [](MenuItem& m) {
        for (MenuItem* item : m.children)
            for (MenuItem* sub : item->children)
                if (sub->Caption() == "Maps in 'ctf'") sub->Click();
    };
    frm().Form_MouseUp(MouseButton::Right);
    EXPECT_EQ(frm().cboMapName.Items(), Lines{"ctf1"});
    menu().mnuRMB_RefreshMaps.Click();
    // The plain refresh lists only base maps even with ctf still chosen; the all-maps refresh
    // brings both back.
    EXPECT_EQ(frm().cboMapName.Items(), Lines{"base1"});
    menu().mnuRMB_RefreshAllMaps.Click();
    EXPECT_EQ(frm().cboMapName.Items(), (Lines{"base1", "ctf1"}));
    tp.dir.MakeDir("start/rogue");
    tp.dir.WriteFile("start/rogue/pak0.pak", "");
    menu().mnuRMB_Refresh_Patch.Click();
    // rogue gets its pak file after startup, so only the mod-list refresh makes it appear; baseq2
    // is not listed.
    EXPECT_EQ(frm().cboPatchName.Items(), (Lines{"ctf", "rogue"}));
}

TEST_F(RmbMenuTest, ExitSavesAndExitWithoutSavingWritesNothing) {
    launcher->globals.AlwaysSave = true;
    // With AlwaysSave on, mnu_End still ends the program with no settings write and no log line.
    // Make runs again before mnu_Exit is checked, which does save.
    EXPECT_THROW(menu().mnu_End.Click(), ProgramEnd);
    EXPECT_EQ(tp.settings.puts, 0);
    EXPECT_TRUE(tp.log.lines.empty());
    Make();
    launcher->globals.AlwaysSave = true;
    EXPECT_THROW(menu().mnu_Exit.Click(), ProgramEnd);
    EXPECT_EQ(tp.settings.Exact("Settings", "FirstRun"), "0");
}

TEST_F(RmbMenuTest, FileAssociationsAndSetupFileTypesOpenTheFileTypesWindow) {
    frm().Form_MouseUp(MouseButton::Right);
    ASSERT_TRUE(menu().mnuAssociations.Enabled());
    menu().mnuAssociations.Click();
    Welcome& welcome = launcher->firstRun;
    welcome.Show();
    ASSERT_TRUE(welcome.frmFirstRun.cmdFileTypes.Enabled());
    welcome.frmFirstRun.cmdFileTypes.PressFromUser();
    // Both routes show the same modal form, so it is recorded twice.
    EXPECT_EQ(std::count(tp.dialogs.shownForms.begin(), tp.dialogs.shownForms.end(),
                         "Velmora File Types (modal)"),
              2);
}

} // namespace
} // namespace vel
