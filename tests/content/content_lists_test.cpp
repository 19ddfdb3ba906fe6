/*
 * Checks how the launcher fills its game directory and map lists from the start folder.
 * mods.FindPatch lists mod folders; maps.UpdateAllMaps, RefreshPatchMaps and RefreshBaseMaps list
 * maps from loose files and pak archives; maps.FindFiles gathers files by pattern. Each test
 * builds folders with File, calls one of these methods, and compares the lists held by the form's
 * combo boxes.
 */
#include "support/launcher_fixture.h"
#include "support/pak_writer.h"

namespace vel {
namespace {

using Names = std::vector<std::string>;

struct ContentTest : test::LauncherTest {
    ContentTest() { Make(); }
    // Creates the parent folders first, so a path several folders deep can be written in one call.
    // The file is empty unless bytes are given.
    void File(const std::string& rel, const std::string& bytes = "") {
        std::string path = "start/" + rel;
        std::filesystem::create_directories(std::filesystem::path(tp.dir / path).parent_path());
        tp.dir.WriteFile(path, bytes);
    }
    Names Maps() { return frm().cboMapName.Items(); }
    Names Mods() { return frm().cboPatchName.Items(); }
};

TEST_F(ContentTest, ModsAreFoldersWithAGameLibraryOrAPak) {
    File("ctf/gamex86.dll");
    File("rogue/pak0.pak");
    File("linuxmod/gamex86_64.SO");
    File("docs/readme.txt");
    File("deep/sub/pak0.pak");
    File("BaseQ2/pak1.pak");
    File("loose.pak");
    File(".hidden/pak0.pak");
    File("Zaero/GAMEX86.DLL");
    launcher->mods.FindPatch();
    // Only folders with a game library (in any letter case) or a pak directly inside count as
    // mods. The docs folder, the nested deep/sub pak, BaseQ2, a loose pak and a hidden folder are
    // left out. The list ignores case, so Zaero follows rogue.
    EXPECT_EQ(Mods(), (Names{"ctf", "linuxmod", "rogue", "Zaero"}));
    // The KOR list copies the mods, while the three game boxes keep their default texts.
    EXPECT_EQ(frm().cboKORGame.Items(), Mods());
    EXPECT_EQ(frm().cboKORGame.Text(), "KOR");
    EXPECT_EQ(frm().cboRampartGame.Text(), "Rampart");
    EXPECT_EQ(frm().cboWarbandGame.Text(), "Cinder");
}

TEST_F(ContentTest, ALinkThatLeadsNowhereMakesNoMod) {
    File("real/pak0.pak", "PACK");
    std::filesystem::create_directories(tp.dir / "start/broken");
    std::filesystem::create_directories(tp.dir / "start/linked");
    std::filesystem::create_symlink(tp.dir / "start/gone.pak", tp.dir / "start/broken/pak0.pak");
    std::filesystem::create_symlink(tp.dir / "start/real/pak0.pak",
                                    tp.dir / "start/linked/pak0.pak");
    launcher->mods.FindPatch();
    // The broken link names a pak that does not exist, so only the folder whose link reaches a
    // real pak joins real.
    EXPECT_EQ(Mods(), (Names{"linked", "real"}));
}

TEST_F(ContentTest, RefreshKeepsTheTypedGameDirectory) {
    File("ctf/pak0.pak");
    launcher->mods.FindPatch();
    frm().cboPatchName.SetText("gone");
    std::filesystem::remove_all(tp.dir / "start/ctf");
    File("rogue/pak0.pak");
    launcher->mods.mnuRMB_Refresh_Patch_Click();
    EXPECT_EQ(Mods(), Names{"rogue"});
    // Refresh replaces the list but keeps the typed text, even though that folder is gone.
    EXPECT_EQ(frm().cboPatchName.Text(), "gone");
}

TEST_F(ContentTest, LeavingTheGameDirectoryChecksIt) {
    File("ctf/pak0.pak");
    File("ctf/maps/ctf1.bsp");
    frm().SetFocus(frm().cboPatchName);
    frm().cboPatchName.SetText("nowhere");
    tp.dialogs.ExpectMessage(
        "The nowhere directory could not be found\r\nPlese check that you have "
        "correctly installed the mod",
        "Directory Not Found!", MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    frm().SetFocus(frm().cmdRun_Quake);
    // Leaving a missing directory reports it and sends focus back with the text untouched.
    EXPECT_EQ(frm().ActiveControl(), &frm().cboPatchName);
    EXPECT_EQ(frm().cboPatchName.Text(), "nowhere");
    launcher->globals.CheckForMaps = true;
    // Surrounding spaces and trailing slashes or backslashes are trimmed to ctf. With CheckForMaps
    // on, the mod's maps are listed, and Done shows that no further message came.
    for (const char* typed : {"  ctf ", "ctf/", "ctf\\", "ctf//"}) {
        frm().cboPatchName.SetText(typed);
        frm().SetFocus(frm().cmdRun_Quake);
        EXPECT_EQ(frm().cboPatchName.Text(), "ctf") << typed;
        EXPECT_EQ(Maps(), Names{"ctf1"}) << typed;
        frm().SetFocus(frm().cboPatchName);
    }
    EXPECT_TRUE(tp.dialogs.Done());
}

TEST_F(ContentTest, AllMapsOfTheModAndBaseq2WithPaks) {
    File("ctf/pak0.pak");
    File("ctf/maps/ctf1.bsp");
    File("baseq2/maps/q2dm1.BSP");
    File("baseq2/maps/x.bsp.bsp");
    File("baseq2/maps/.bsp");
    File("baseq2/maps/readme.txt");
    File("baseq2/pak0.pak", test::PakBytes({"maps/base1.bsp", "maps/q2dm1.bsp", "pics/x.pcx"}));
    File("baseq2/pak2.pak", test::PakBytes({"maps/dm/arena.bsp"}));
    File("baseq2/pak10.pak", test::PakBytes({"maps/never.bsp"}));
    frm().cboPatchName.SetText("ctf");
    frm().cboMapName.SetText("my choice");
    launcher->globals.AddIDMaps = true;
    launcher->maps.UpdateAllMaps();
    // Loose maps of the mod and of baseq2 join the maps inside paks, and duplicates stay, as with
    // q2dm1 from both a file and pak0. The .bsp extension matches in any case, x.bsp.bsp gives x,
    // and a bare .bsp and non-map files are skipped. Subfolders keep their path, and the map in
    // pak10 is not listed.
    EXPECT_EQ(Maps(), (Names{"base1", "ctf1", "dm/arena", "q2dm1", "q2dm1", "x"}));
    // The typed map text survives, and both the box and the dialogs are left usable.
    EXPECT_EQ(frm().cboMapName.Text(), "my choice");
    EXPECT_TRUE(frm().cboMapName.Enabled());
    EXPECT_FALSE(tp.dialogs.busy);

    launcher->globals.AddIDMaps = false;
    frm().cboPatchName.SetText("BaseQ2");
    launcher->maps.UpdateAllMaps();
    // Without AddIDMaps the pak maps drop out, and a mod named BaseQ2 in other letter case does
    // not list baseq2 twice.
    EXPECT_EQ(Maps(), (Names{"q2dm1", "x"})); // baseq2 listed once
}

TEST_F(ContentTest, RefreshItemsFallBackToBaseq2AndHonourNopak) {
    File("ctf/pak0.pak");
    File("baseq2/maps/q2dm1.bsp");
    File("baseq2/pak0.pak", test::PakBytes({"maps/base1.bsp"}));
    launcher->globals.AddIDMaps = true;
    frm().cboPatchName.SetText("ctf");
    frm().cboMapName.SetText("old");
    launcher->maps.RefreshPatchMaps();
    // The mod has no maps folder, so the list falls back to baseq2, and the map text is cleared.
    EXPECT_EQ(Maps(), (Names{"base1", "q2dm1"}));
    EXPECT_EQ(frm().cboMapName.Text(), "");

    Make("/nopak");
    launcher->globals.AddIDMaps = true;
    launcher->maps.RefreshBaseMaps();
    // With /nopak, RefreshBaseMaps skips pak maps, while UpdateAllMaps still reads them.
    EXPECT_EQ(Maps(), Names{"q2dm1"});
    launcher->maps.UpdateAllMaps();
    EXPECT_EQ(Maps(), (Names{"base1", "q2dm1"}));

    Make("/nomap");
    launcher->maps.RefreshBaseMaps();
    // With /nomap, nothing is listed.
    EXPECT_TRUE(Maps().empty());
}

TEST_F(ContentTest, SortMapsGivesCharacterCodeOrderWhenSwitchedOn) {
    File("baseq2/maps/b.bsp");
    File("baseq2/maps/_a.bsp");
    File("baseq2/maps/A2.bsp");
    File("baseq2/maps/a10.bsp");
    launcher->maps.UpdateAllMaps();
    tp.settings.Set("Settings", "Sort Maps", "1");
    launcher->maps.UpdateAllMaps();
    // The setting is read on the next update. Letters compare as lower case, so _ (95) comes
    // before a (97), and a10 precedes A2 because 1 sorts before 2.
    EXPECT_EQ(Maps(), (Names{"_a", "a10", "A2", "b"}));
}

TEST_F(ContentTest, FindFilesListsTheModThenBaseq2) {
    File("ctf/demos/one.dm2");
    File("baseq2/demos/one.dm2");
    File("baseq2/demos/two.DM2");
    File("baseq2/demos/notes.txt");
    frm().cboPatchName.SetText("ctf");
    std::vector<std::string> list{"stale"};
    launcher->maps.FindFiles("demos\\*.dm2", list);
    // The stale entry is replaced. Mod files come before baseq2 files, the extension matches in
    // any case, and a name found in both folders appears twice.
    EXPECT_EQ(list, (Names{"one.dm2", "one.dm2", "two.DM2"}));
    launcher->maps.FindFiles("demos\\*.txt", list, false);
    // Passing false keeps the three entries and adds notes.txt, which makes four.
    EXPECT_EQ(list.size(), 4u);
}

TEST_F(ContentTest, F5RefreshesModsAndMaps) {
    File("ctf/pak0.pak");
    File("baseq2/maps/q2dm1.bsp");
    // KeyDown reports F5 as handled and refreshes both lists, leaving the form enabled.
    EXPECT_TRUE(frm().KeyDown(Key::F5));
    EXPECT_EQ(Mods(), Names{"ctf"});
    EXPECT_EQ(Maps(), Names{"q2dm1"});
    EXPECT_TRUE(frm().Enabled());
}

} // namespace
} // namespace vel
