/*
 * Tests the launcher's map operations. These cover finding a file's folder, renaming and deleting
 * maps, demos and cinematics, picking a random map, and the frame caption and tooltip that follow
 * the map box. FaultyFiles wraps the real POSIX file system, so a test can make renames or
 * deletions fail, or run code just before a rename. The fixture builds a Platform from the test
 * platform's parts with those files in place, puts a Launcher on it, and then presses the form's
 * buttons and keys. Each dialog a command shows is queued beforehand with the answer it returns.
 */
#include "support/launcher_fixture.h"
#include "support/pak_writer.h"

#include <cmath>
#include <set>
#include <utime.h>

namespace vel {
namespace {

using Names = std::vector<std::string>;
using test::TestPlatform;

// The real files, with renames and deletions that fail on demand, as a file in use or a
// read-only folder makes them fail (the tests may run as root, where permissions do not).
class FaultyFiles : public PosixFileSystem {
  public:
    using PosixFileSystem::PosixFileSystem;
    // The hook runs before failRename is checked, so it fires even when the rename is made to
    // fail.
    bool Rename(const std::string& from, const std::string& to) override {
        if (beforeRename) beforeRename();
        return !failRename && PosixFileSystem::Rename(from, to);
    }
    // While failDelete is set, this returns false without touching the file.
    bool Delete(const std::string& path) override {
        return !failDelete && PosixFileSystem::Delete(path);
    }
    bool failRename = false;
    bool failDelete = false;
    // Runs just before each rename: what another program might do after the checks.
    std::function<void()> beforeRename;
};

// Members are built in declaration order. files and platform use tp, and launcher uses platform,
// so this order has to stay.
struct MapOperationsTest : ::testing::Test {
    TestPlatform tp;
    // Real files under the test folder's start and home, used in place of the test platform's own
    // file system.
    FaultyFiles files{tp.dir / "start", tp.dir / "home"};
    Platform platform{tp.dialogs, files,  tp.settings,        tp.shell,
                      tp.clock,   tp.log, tp.dir / "program", tp.fileTypes};
    Launcher launcher{platform, ""};
    FrmMain& frm = launcher.frmMain;
    MapOperations& ops = launcher.mapOperations;

    // Creates start/baseq2 so every test has a base game folder.
    MapOperationsTest() {
        tp.dir.MakeDir("start/baseq2");
        launcher.globals.DebugMode = true;
    }
    void File(const std::string& rel, const std::string& bytes = "") {
        std::string path = "start/" + rel;
        std::filesystem::create_directories(std::filesystem::path(tp.dir / path).parent_path());
        tp.dir.WriteFile(path, bytes);
    }
    bool Has(const std::string& rel) { return std::filesystem::exists(tp.dir / ("start/" + rel)); }
    // Sorted, because directory_iterator gives no fixed order.
    Names Listing(const std::string& rel) {
        Names names;
        for (const auto& e : std::filesystem::directory_iterator(tp.dir / ("start/" + rel)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Sets the access and modification times to when, in seconds since the epoch, and fails the
    // test if utime fails.
    void Touch(const std::string& rel, std::time_t when) {
        utimbuf times{when, when};
        ASSERT_EQ(::utime((tp.dir / ("start/" + rel)).c_str(), &times), 0);
    }
    bool Logged(const std::string& line) {
        return std::find(tp.log.lines.begin(), tp.log.lines.end(), line) != tp.log.lines.end();
    }
};

// The game directory is tried before baseq2, and the folder comes back with one trailing backslash
// whether or not the sub folder had one. Files match ignoring case, but the sub folder comes back
// as passed. Wildcards, paths, a folder named like a map and an empty name give "".
TEST_F(MapOperationsTest, GetFileDirTriesTheGameDirectoryThenBaseq2) {
    File("baseq2/maps/q2dm1.bsp");
    File("baseq2/maps/q2dm2.bsp");
    File("CTF/Maps/Q2DM2.BSP");
    File("baseq2/maps/sub/inner.bsp");
    File("baseq2/maps/folder.bsp/x");
    frm.cboPatchName.SetText("ctf");
    struct Case {
        const char* file;
        const char* sub;
        const char* dir;
    } cases[] = {
        {"q2dm1.bsp", "maps\\", "baseq2\\maps\\"},
        {"q2dm1.bsp", "maps", "baseq2\\maps\\"},
        {"q2dm2.bsp", "maps\\", "ctf\\maps\\"},
        {"Q2DM1.BSP", "MAPS", "baseq2\\MAPS\\"},
        {"q2dm3.bsp", "maps\\", ""},
        {"q2dm*.bsp", "maps\\", ""},
        {"q2dm?.bsp", "maps\\", ""},
        {"sub\\inner.bsp", "maps\\", ""},
        {"..\\maps\\q2dm1.bsp", "maps\\", ""},
        {"folder.bsp", "maps\\", ""},
        {"", "maps\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ops.GetFileDir(c.file, c.sub), c.dir) << c.file << " in " << c.sub;
    // With no game directory only baseq2 is tried, so q2dm2 is found there although ctf has it
    // too.
    frm.cboPatchName.SetText("");
    EXPECT_EQ(ops.GetFileDir("q2dm2.bsp", "maps\\"), "baseq2\\maps\\");
}

// Only q2dm1.bsp moves; q2dm1.pts stays even with DelAllMapFiles set. The answer is trimmed, the
// list is rebuilt from both ctf and baseq2, and the form is enabled again afterwards.
TEST_F(MapOperationsTest, RenamingAMapMovesOnlyItsBspAndRebuildsTheList) {
    File("baseq2/maps/q2dm1.bsp", "bsp bytes");
    File("baseq2/maps/q2dm1.pts", "pts");
    File("baseq2/maps/q2dm2.bsp");
    File("ctf/maps/ctf1.bsp");
    frm.cboPatchName.SetText("ctf");
    launcher.globals.DelAllMapFiles = true; // the rename ignores it
    launcher.maps.UpdateAllMaps();
    frm.cboMapName.SetText("q2dm1");
    tp.dialogs.ExpectInput("Enter new name for 'q2dm1'", "Rename Map", " q2dm9 ", "q2dm1");
    frm.cmdRenameMap.PressFromUser();
    EXPECT_TRUE(tp.dialogs.Done());
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"q2dm1.pts", "q2dm2.bsp", "q2dm9.bsp"}));
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/q2dm9.bsp"), "bsp bytes");
    EXPECT_EQ(frm.cboMapName.Items(), (Names{"ctf1", "q2dm2", "q2dm9"}));
    EXPECT_EQ(frm.cboMapName.Text(), "q2dm9");
    EXPECT_EQ(frm.fraMapName.Caption(), "Map");
    EXPECT_TRUE(frm.Enabled());
    EXPECT_TRUE(Logged("renaming file q2dm1..."));
}

// A taken name, a taken name with .bsp and the current name in another case are refused, as is
// every name with a forbidden character. Each refusal asks again with the trimmed old name.
// Answering the current name exactly ends with nothing renamed.
TEST_F(MapOperationsTest, EveryRefusedAnswerAsksAgainWithTheOldName) {
    File("baseq2/maps/q2dm1.bsp", "one");
    File("baseq2/maps/q2dm2.bsp", "two");
    launcher.maps.UpdateAllMaps();
    frm.cboMapName.SetText("  q2dm1 ");
    const std::string prompt = "Enter new name for 'q2dm1'";
    const std::string forbidden = "A map name can not contain any of the following characters:\r\n"
                                  "      \\ / : ; * \" ? < > | or a space";
    auto& d = tp.dialogs;
    d.ExpectInput(prompt, "Rename Map", "q2dm2", "q2dm1");
    d.ExpectMessage("A map named q2dm2 aleady exists in\r\n'baseq2\\maps\\.Please use another name",
                    "Map q2dm2 already exists", MsgButtons::OK, MsgIcon::Information,
                    MsgAnswer::OK);
    d.ExpectInput(prompt, "Rename Map", "q2dm2.bsp", "q2dm1");
    d.ExpectMessage("A map named 'q2dm2.bsp' already exsists in 'baseq2\\maps\\'", "Already Exsits",
                    MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    // Q2DM1.bsp does not exist on this case-sensitive disk, yet Q2DM1 is refused as taken, so the
    // check ignores case.
    d.ExpectInput(prompt, "Rename Map", "Q2DM1", "q2dm1");
    d.ExpectMessage("A map named Q2DM1 aleady exists in\r\n'baseq2\\maps\\.Please use another name",
                    "Map Q2DM1 already exists", MsgButtons::OK, MsgIcon::Information,
                    MsgAnswer::OK);
    for (const char* bad : {"q2 dm9", "q2dm9;quit", "q2dm\"9", "..\\q2dm9", "q2dm*"}) {
        d.ExpectInput(prompt, "Rename Map", bad, "q2dm1");
        d.ExpectMessage(forbidden, "Rename Map", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    }
    // The unchanged name ends the loop without a rename.
    d.ExpectInput(prompt, "Rename Map", "q2dm1", "q2dm1");
    frm.cmdRenameMap.PressFromUser();
    EXPECT_TRUE(d.Done());
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"q2dm1.bsp", "q2dm2.bsp"}));
    EXPECT_EQ(frm.cboMapName.Text(), "q2dm1");

    // Cancel ends it at once.
    d.ExpectInput(prompt, "Rename Map", "", "q2dm1");
    frm.cmdRenameMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"q2dm1.bsp", "q2dm2.bsp"}));
}

// base1 lives only in pak0.pak, so rename refuses it, as it refuses wildcards, paths and missing
// maps. Blank text gets its own message and leaves the box empty.
TEST_F(MapOperationsTest, AMapThatIsNoLooseFileCannotBeRenamed) {
    File("baseq2/pak0.pak", test::PakBytes({"maps/base1.bsp"}));
    File("baseq2/maps/q2dm1.bsp");
    launcher.globals.AddIDMaps = true;
    launcher.maps.UpdateAllMaps();
    ASSERT_EQ(frm.cboMapName.Items(), (Names{"base1", "q2dm1"}));
    for (const char* name : {"base1", "q2dm*", "..\\baseq2\\maps\\q2dm1", "nothere"}) {
        frm.cboMapName.SetText(name);
        tp.dialogs.ExpectMessage(std::string("Map '") + name + "' not found\r\nUnable to rename",
                                 "Unable To Rename Map!", MsgButtons::OK, MsgIcon::Information,
                                 MsgAnswer::OK);
        // F2 starts the same rename as the button.
        launcher.Form_KeyDown(Key::F2);
        EXPECT_TRUE(tp.dialogs.Done()) << name;
    }
    for (const char* blank : {"", "   "}) {
        frm.cboMapName.SetText(blank);
        tp.dialogs.ExpectMessage("No map selected", "No Map!", MsgButtons::OK, MsgIcon::Information,
                                 MsgAnswer::OK);
        EXPECT_TRUE(launcher.Form_KeyDown(Key::F2));
        EXPECT_EQ(frm.cboMapName.Text(), "");
    }
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"q2dm1.bsp"}));
}

// With renames failing, the error names the map and neither files nor list change. The item
// "typed" names no file, so its survival shows the list was not rebuilt.
TEST_F(MapOperationsTest, AFailedRenameChangesNothing) {
    File("baseq2/maps/q2dm1.bsp");
    frm.cboMapName.AddItems({"q2dm1", "typed"});
    frm.cboMapName.SetText("q2dm1");
    files.failRename = true;
    tp.dialogs.ExpectInput("Enter new name for 'q2dm1'", "Rename Map", "q2dm9");
    tp.dialogs.ExpectMessage(
        "Unable To Rename Map q2dm1\r\nPlease ensure that the file is not in use ",
        "Unable To Rename Map!", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    frm.cmdRenameMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"q2dm1.bsp"}));
    EXPECT_EQ(frm.cboMapName.Items(), (Names{"q2dm1", "typed"}));
    EXPECT_EQ(frm.cboMapName.Text(), "q2dm1");
}

// The hook creates the target between the launcher's checks and the rename, first for a map and
// then for a demo. Both renames must report an error and leave the moved file and the new one as
// they were.
TEST_F(MapOperationsTest, ANameTakenJustBeforeTheRenameIsNeverOverwritten) {
    File("baseq2/maps/q2dm1.bsp", "mine");
    File("baseq2/demos/demo1.dm2", "my demo");
    files.beforeRename = [this] { File("baseq2/maps/q2dm9.bsp", "theirs"); };
    frm.cboMapName.SetText("q2dm1");
    tp.dialogs.ExpectInput("Enter new name for 'q2dm1'", "Rename Map", "q2dm9");
    tp.dialogs.ExpectMessage(
        "Unable To Rename Map q2dm1\r\nPlease ensure that the file is not in use ",
        "Unable To Rename Map!", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
    frm.cmdRenameMap.PressFromUser();
    files.beforeRename = [this] { File("baseq2/demos/demo2.dm2", "their demo"); };
    frm.cboMapName.SetText("demo1.dm2");
    tp.dialogs.ExpectInput("Enter a new name for this demo", "Enter new name", "demo2");
    tp.dialogs.ExpectMessage("Error renaming demo", "Error renaming demo", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    frm.cmdRenameMap.PressFromUser();
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/q2dm1.bsp"), "mine");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/q2dm9.bsp"), "theirs");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/demos/demo1.dm2"), "my demo");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/demos/demo2.dm2"), "their demo");
}

// The last argument 2 makes No the default. Answering No keeps all nine entries (eight files and
// the q2dm1.d folder) and the four listed maps.
TEST_F(MapOperationsTest, DeletingAMapAsksWithNoAsTheDefault) {
    File("baseq2/maps/q2dm1.bsp");
    File("baseq2/maps/Q2DM1.pts");
    File("baseq2/maps/q2dm1.lin");
    File("baseq2/maps/q2dm1");
    File("baseq2/maps/q2dm1.bsp.bak");
    File("baseq2/maps/q2dm10.bsp");
    File("baseq2/maps/q2dm1x.bsp");
    File("baseq2/maps/q2dm1.d/keep");
    File("baseq2/maps/q2dm2.bsp");
    launcher.maps.UpdateAllMaps();
    const std::string question = "Are you sure you want to delete the map \r\n'q2dm1'?";
    frm.cboMapName.SetText("q2dm1");
    tp.dialogs.ExpectMessage(question, "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::No, 2);
    frm.cmdDeleteMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/maps").size(), 9u);
    EXPECT_EQ(frm.cboMapName.ListCount(), 4);

    // Only the .bsp file unless every file of the map's name goes.
    tp.dialogs.ExpectMessage(question, "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes, 2);
    // Without DelAllMapFiles only q2dm1.bsp goes, and the entry that followed it, q2dm10, fills
    // the box.
    frm.cmdDeleteMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/maps"),
              (Names{"Q2DM1.pts", "q2dm1", "q2dm1.bsp.bak", "q2dm1.d", "q2dm1.lin", "q2dm10.bsp",
                     "q2dm1x.bsp", "q2dm2.bsp"}));
    EXPECT_EQ(frm.cboMapName.Items(), (Names{"q2dm10", "q2dm1x", "q2dm2"}));
    EXPECT_EQ(frm.cboMapName.Text(), "q2dm10");
    EXPECT_TRUE(Logged("Deleting file q2dm1..."));

    File("baseq2/maps/q2dm1.bsp");
    // With DelAllMapFiles, q2dm1, q2dm1.lin and q2dm1.bsp.bak also go. q2dm10.bsp, q2dm1x.bsp and
    // the folder q2dm1.d stay. There is no Q2DM1.bsp, so the text finds q2dm1.bsp.
    launcher.globals.DelAllMapFiles = true;
    frm.cboMapName.SetText("Q2DM1");
    tp.dialogs.ExpectMessage("Are you sure you want to delete the map \r\n'Q2DM1'?",
                             "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes, 2);
    frm.cmdDeleteMap.PressFromUser();
    // "Q2DM1.pts" differs from the deleted "q2dm1.bsp" in case: another map's file.
    EXPECT_EQ(Listing("baseq2/maps"),
              (Names{"Q2DM1.pts", "q2dm1.d", "q2dm10.bsp", "q2dm1x.bsp", "q2dm2.bsp"}));
    // Typed by hand, not in the list: the list stays as it was.
    EXPECT_EQ(frm.cboMapName.Items(), (Names{"q2dm10", "q2dm1x", "q2dm2"}));
    EXPECT_EQ(frm.cboMapName.Text(), "");
}

// Each case rebuilds the maps folder from scratch. The text picks the .bsp named exactly so, and
// only files with that exact base name go with it.
TEST_F(MapOperationsTest, DeletingAMapLeavesTheMapsWhoseNamesDifferOnlyInCase) {
    launcher.globals.DelAllMapFiles = true;
    struct Case {
        Names files;
        std::string box;
        Names left;
    };
    const Case cases[] = {
        {{"q2dm3.bsp", "Q2DM3.BSP", "q2dm3.ent", "Q2DM3.ent"}, "q2dm3", {"Q2DM3.BSP", "Q2DM3.ent"}},
        {{"q2dm3.bsp", "Q2DM3.BSP", "q2dm3.ent", "Q2DM3.ent"}, "Q2DM3", {"q2dm3.bsp", "q2dm3.ent"}},
        {{"arena.bsp", "ARENA.bsp", "Arena.ent", "arena.pts"}, "arena", {"ARENA.bsp", "Arena.ent"}},
        // No .bsp named exactly so: the one differing in case, and its own companions only.
        {{"Arena.bsp", "Arena.ent", "arena.pts"}, "ARENA", {"arena.pts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        std::filesystem::remove_all(tp.dir / "start/baseq2/maps");
        for (const std::string& f : c.files)
            File("baseq2/maps/" + f);
        launcher.maps.UpdateAllMaps();
        frm.cboMapName.SetText(c.box);
        tp.dialogs.ExpectMessage("Are you sure you want to delete the map \r\n'" + c.box + "'?",
                                 "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question,
                                 MsgAnswer::Yes, 2);
        frm.cmdDeleteMap.PressFromUser();
        EXPECT_EQ(Listing("baseq2/maps"), c.left);
        // The list loses the deleted map's own entry; the one left still names a map.
        Names listed;
        // The expected list is the remaining files ending in .bsp in any case, without the
        // extension, in sorted order.
        for (const std::string& f : c.left)
            if (f.size() > 4 && Lower(f.substr(f.size() - 4)) == ".bsp")
                listed.push_back(f.substr(0, f.size() - 4));
        EXPECT_EQ(frm.cboMapName.Items(), listed);
    }
}

TEST_F(MapOperationsTest, RenameAndTheTooltipTakeTheMapNamedExactly) {
    // Were case ignored, "Q2DM3.bsp" would sort first and be taken.
    File("baseq2/maps/q2dm3.bsp", "lower");
    File("baseq2/maps/Q2DM3.bsp", "upper");
    // Different times show which of the two files the tooltip read.
    Touch("baseq2/maps/q2dm3.bsp", 1000000000);
    Touch("baseq2/maps/Q2DM3.bsp", 1200000000);
    frm.cboMapName.SetText("q2dm3");
    EXPECT_EQ(frm.cboMapName.ToolTipText(),
              "'q2dm3' created on " + tp.clock.GeneralDate(1000000000));
    tp.dialogs.ExpectInput("Enter new name for 'q2dm3'", "Rename Map", "big");
    frm.cmdRenameMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"Q2DM3.bsp", "big.bsp"}));
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/big.bsp"), "lower");
}

// A map in a folder of maps ("dm/arena"), which the game finds, is the map its tooltip
// describes, deleted with its own files and renamed inside its folder; the map of that name
// above it is another one.
TEST_F(MapOperationsTest, AMapInAFolderOfMapsIsDescribedDeletedAndRenamedThere) {
    File("baseq2/maps/dm/arena.bsp", "in dm");
    File("baseq2/maps/dm/arena.pts");
    File("baseq2/maps/arena.bsp", "above");
    File("baseq2/maps/Sub2/only.bsp", "only");
    Touch("baseq2/maps/dm/arena.bsp", 1796169600); // 2026-12-02 00:00:00 UTC
    launcher.globals.DelAllMapFiles = true;
    launcher.maps.UpdateAllMaps();
    // The tooltip reports the time of dm/arena.bsp, not of the top-level arena.bsp.
    frm.cboMapName.SetText("dm/arena");
    EXPECT_EQ(frm.cboMapName.ToolTipText(), "'dm/arena' created on 12/2/2026");
    tp.dialogs.ExpectMessage("Are you sure you want to delete the map \r\n'dm/arena'?",
                             "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes, 2);
    frm.cmdDeleteMap.PressFromUser();
    EXPECT_TRUE(Listing("baseq2/maps/dm").empty());
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/arena.bsp"), "above");
    // Listed are the maps at the top of maps: the one above stays in the list.
    EXPECT_EQ(frm.cboMapName.Items(), (Names{"arena"}));
    EXPECT_EQ(frm.cboMapName.Text(), "");

    // "SUB2/ONLY" has no exact match and finds Sub2/only.bsp. The prompt offers the last part,
    // "ONLY", and the new text keeps the folder as typed, giving "SUB2/solo".
    frm.cboMapName.SetText("SUB2/ONLY");
    tp.dialogs.ExpectInput("Enter new name for 'SUB2/ONLY'", "Rename Map", "solo", "ONLY");
    frm.cmdRenameMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/maps/Sub2"), (Names{"solo.bsp"}));
    EXPECT_EQ(frm.cboMapName.Text(), "SUB2/solo");
    EXPECT_TRUE(tp.dialogs.Done());
}

// Deleting the last entry b leaves its neighbour a in the box; deleting a, the only one left,
// empties both box and list.
TEST_F(MapOperationsTest, TheLastEntryDeletedLeavesItsNeighbourInTheBox) {
    File("baseq2/maps/a.bsp");
    File("baseq2/maps/b.bsp");
    launcher.maps.UpdateAllMaps();
    for (const char* map : {"b", "a"}) {
        frm.cboMapName.SetText(map);
        tp.dialogs.ExpectMessage(
            std::string("Are you sure you want to delete the map \r\n'") + map + "'?",
            "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes, 2);
        frm.cmdDeleteMap.PressFromUser();
    }
    EXPECT_TRUE(Listing("baseq2/maps").empty());
    EXPECT_EQ(frm.cboMapName.ListCount(), 0);
    EXPECT_EQ(frm.cboMapName.Text(), "");
}

// Pak maps, blank text, wildcards, a bracket pattern and a path all give the same error naming the
// text plus .bsp, and the box keeps the text. Unlike rename, blank text gets no separate message
// here.
TEST_F(MapOperationsTest, OnlyALooseBspNamedLiterallyCanBeDeleted) {
    File("baseq2/pak0.pak", test::PakBytes({"maps/base1.bsp"}));
    File("baseq2/maps/q2dm1.bsp");
    File("baseq2/maps/q2dm1.pts");
    launcher.globals.AddIDMaps = true;
    launcher.globals.DelAllMapFiles = true;
    launcher.maps.UpdateAllMaps();
    for (const char* name : {"base1", "", "q2dm*", "q2dm?", "[q]2dm1", "..\\maps\\q2dm1"}) {
        frm.cboMapName.SetText(name);
        tp.dialogs.ExpectMessage(std::string("Can't find '") + name +
                                     ".bsp' \r\nThe map must be a seperate .bsp file\r\nto be "
                                     "deleted.",
                                 "Delete Map Error!", MsgButtons::OK, MsgIcon::Exclamation,
                                 MsgAnswer::OK);
        frm.cmdDeleteMap.PressFromUser();
        EXPECT_TRUE(tp.dialogs.Done()) << name;
        EXPECT_EQ(frm.cboMapName.Text(), name);
    }
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"q2dm1.bsp", "q2dm1.pts"}));
    EXPECT_EQ(frm.cboMapName.Items(), (Names{"base1", "q2dm1"}));
}

// With deletion failing, both the single-file and the all-files mode report the error and keep the
// files. Each entry still leaves the list, so both maps are gone from it.
TEST_F(MapOperationsTest, AFailedDeletionIsReportedAndTheEntryStillLeavesTheList) {
    File("baseq2/maps/q2dm1.bsp");
    File("baseq2/maps/q2dm2.bsp");
    launcher.maps.UpdateAllMaps();
    files.failDelete = true;
    for (bool all : {false, true}) {
        launcher.globals.DelAllMapFiles = all;
        const std::string map = all ? "q2dm2" : "q2dm1";
        frm.cboMapName.SetText(map);
        tp.dialogs.ExpectMessage("Are you sure you want to delete the map \r\n'" + map + "'?",
                                 "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question,
                                 MsgAnswer::Yes, 2);
        tp.dialogs.ExpectMessage("Error deleting map '" + map + "'", "Velmora - Marrow Edition",
                                 MsgButtons::OK, MsgIcon::Exclamation, MsgAnswer::OK);
        frm.cmdDeleteMap.PressFromUser();
        EXPECT_TRUE(tp.dialogs.Done()) << map;
    }
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"q2dm1.bsp", "q2dm2.bsp"}));
    EXPECT_EQ(frm.cboMapName.ListCount(), 0);
}

TEST_F(MapOperationsTest, RandomMapReachesEveryEntryAndNeverGivesNothing) {
    EXPECT_EQ(ops.RandomMap(), "");
    Names ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("map" + std::to_string(i));
    frm.cboMapName.AddItems(ten);
    tp.clock.randoms = {0.0, std::nextafter(1.0, 0.0), 0.95, 0.5};
    for (int i = 0; i < 10; ++i)
        tp.clock.randoms.push_back(i / 10.0 + 0.05);
    std::set<std::string> seen;
    for (size_t i = 0; i < tp.clock.randoms.size(); ++i) {
        std::string map = ops.RandomMap();
        EXPECT_FALSE(map.empty());
        seen.insert(map);
    }
    EXPECT_EQ(seen, std::set<std::string>(ten.begin(), ten.end()));
    tp.clock.randoms = {0.0, std::nextafter(1.0, 0.0)};
    // Restarts the queue of random values from its first value.
    tp.clock.nextRandom = 0;
    EXPECT_EQ(ops.RandomMap(), "map0");
    EXPECT_EQ(ops.RandomMap(), "map9");

    // The menu item replaces whatever was typed.
    tp.clock.randoms = {0.35};
    frm.cboMapName.SetText("typed.dm2");
    // 0.35 × 10 = 3.5 picks map3. The caption returns to Map although the replaced text was a
    // demo.
    frm.mnuMapPopup_RandomMap.Click();
    EXPECT_EQ(frm.cboMapName.Text(), "map3");
    EXPECT_EQ(frm.fraMapName.Caption(), "Map");
}

// The caption and tooltip are recomputed whenever the box text changes: a .dm2 name gives Demo, a
// .cin name gives Cin, and anything else gives Map. A tooltip appears only when the file is found.
// Demos and cins match ignoring case, and Q2DM1 also finds q2dm1.bsp.
TEST_F(MapOperationsTest, TheFrameCaptionAndTooltipFollowTheBoxText) {
    File("baseq2/maps/q2dm1.bsp");
    Touch("baseq2/maps/q2dm1.bsp", 1797154205); // 2026-12-13 09:30:05 UTC
    File("ctf/maps/q2dm1.bsp");
    Touch("ctf/maps/q2dm1.bsp", 1796169600); // 2026-12-02 00:00:00 UTC
    // A recording's first block: server data (protocol 34, level "Outer Base"), then the
    // config string of index 33 naming the map's file.
    const std::string block = std::string("\x0c\x22\0\0\0\0\0\0\0\x01\0\xff\xff", 13) +
                              "Outer Base" + std::string("\0\x0d\x21\0", 4) + "maps/base1.bsp" +
                              std::string(1, '\0');
    // One length byte and three zeros are enough, because the block is 42 bytes. That is 13, then
    // 10 for "Outer Base", then 4 holding its NUL and the config header, then 15 for the map path
    // with its NUL.
    std::string demo =
        std::string(1, static_cast<char>(block.size())) + std::string("\0\0\0", 3) + block;
    File("baseq2/demos/Demo1.dm2", demo);
    File("baseq2/video/intro.cin");
    Touch("baseq2/video/intro.cin", 1767312000); // 2026-01-02 00:00:00 UTC
    // A file literally named q2dm*.bsp. Taken as a pattern, "q2dm?" would match it or q2dm1.bsp,
    // yet the text gets no tooltip.
    File("baseq2/maps/q2dm*.bsp");
    struct Case {
        const char* text;
        const char* caption;
        const char* tooltip;
    } cases[] = {
        {"q2dm1", "Map", "'q2dm1' created on 12/13/2026 9:30:05"},
        {"Q2DM1", "Map", "'Q2DM1' created on 12/13/2026 9:30:05"},
        {"demo1.DM2", "Demo", "'demo1.DM2' recored on map 'base1'"},
        {"demo2.dm2", "Demo", ""},
        {"intro.cin", "Cin", "'intro.cin' created on 1/2/2026"},
        {"INTRO.CIN", "Cin", "'INTRO.CIN' created on 1/2/2026"},
        {"intro", "Map", ""},
        {"q2dm?", "Map", ""},
        {"q2dm1.bsp", "Map", ""},
        {"", "Map", ""},
    };
    for (const Case& c : cases) {
        frm.cboMapName.SetText(c.text);
        EXPECT_EQ(frm.fraMapName.Caption(), c.caption) << c.text;
        EXPECT_EQ(frm.cboMapName.ToolTipText(), c.tooltip) << c.text;
    }
    // The game directory's map comes first.
    frm.cboPatchName.SetText("ctf");
    frm.cboMapName.SetText("q2dm1");
    EXPECT_EQ(frm.cboMapName.ToolTipText(), "'q2dm1' created on 12/2/2026");

    // Chosen from the list, as typed.
    frm.cboMapName.AddItems({"demo1.dm2", "q2dm1"});
    frm.cboMapName.SetListIndex(0);
    EXPECT_EQ(frm.fraMapName.Caption(), "Demo");
    EXPECT_EQ(frm.cboMapName.ToolTipText(), "'demo1.dm2' recored on map 'base1'");
}

// With both operations failing, each reports its own error and logs a cancel line, and the demo
// and the box text stay.
TEST_F(MapOperationsTest, AFailedDemoRenameOrDeletionIsReportedAndChangesNothing) {
    File("baseq2/demos/demo1.dm2", "demo");
    frm.cboMapName.SetText("demo1.dm2");
    files.failRename = true;
    files.failDelete = true;
    tp.dialogs.ExpectInput("Enter a new name for this demo", "Enter new name", "demo2");
    tp.dialogs.ExpectMessage("Error renaming demo", "Error renaming demo", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    frm.cmdRenameMap.PressFromUser();
    tp.dialogs.ExpectMessage("Are you sure you want to delete\r\nthe demo  demo1.dm2?",
                             "Delete demo?", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes,
                             1);
    tp.dialogs.ExpectMessage("Unable to deletedemo", "Unable To Delete demo", MsgButtons::OK,
                             MsgIcon::Critical, MsgAnswer::OK);
    frm.cmdDeleteMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/demos"), (Names{"demo1.dm2"}));
    EXPECT_EQ(frm.cboMapName.Text(), "demo1.dm2");
    EXPECT_EQ(tp.log.lines, (Names{"renaming file demo1.dm2...", "\trename canceled",
                                   "Deleting file demo1.dm2...", "\tdelete canceled"}));
}

// Blanks, semicolons and quotes are parts of whole names, so deleting "my map" with all its files
// leaves my.bsp. A demo may also take a name with a blank and a quote, both of which the map
// rename refuses.
TEST_F(MapOperationsTest, NamesWithBlanksSemicolonsAndQuotesAreTakenWhole) {
    File("baseq2/maps/my map.bsp", "m");
    File("baseq2/maps/my map.pts");
    File("baseq2/maps/my.bsp");
    File("baseq2/maps/a;b.bsp");
    File("baseq2/maps/it's.bsp");
    File("baseq2/demos/my demo.dm2", "d");
    launcher.globals.DelAllMapFiles = true;
    launcher.maps.UpdateAllMaps();
    for (const char* map : {"my map", "a;b", "it's"}) {
        frm.cboMapName.SetText(map);
        tp.dialogs.ExpectMessage(
            std::string("Are you sure you want to delete the map \r\n'") + map + "'?",
            "Confirm Map Deletion", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes, 2);
        frm.cmdDeleteMap.PressFromUser();
        EXPECT_TRUE(tp.dialogs.Done()) << map;
    }
    EXPECT_EQ(Listing("baseq2/maps"), (Names{"my.bsp"}));
    EXPECT_EQ(frm.cboMapName.Items(), (Names{"my"}));

    frm.cboMapName.SetText("my demo.dm2");
    tp.dialogs.ExpectInput("Enter a new name for this demo", "Enter new name", "it's new",
                           "my demo.dm2");
    frm.cmdRenameMap.PressFromUser();
    EXPECT_EQ(Listing("baseq2/demos"), (Names{"it's new.dm2"}));
    EXPECT_EQ(frm.cboMapName.Text(), "it's new.dm2");
    EXPECT_EQ(frm.cboMapName.ToolTipText(), "'it's new.dm2' recored on map ''");
}

// Leaving the box strips the leading and trailing spaces but not the tab, so "q2dm1 \t" remains.
TEST_F(MapOperationsTest, LeavingTheBoxTrimsItsBlanks) {
    frm.cboMapName.SetText("  q2dm1 \t ");
    frm.SetFocus(frm.cboMapName);
    frm.SetFocus(frm.cmdRun_Quake);
    EXPECT_EQ(frm.cboMapName.Text(), "q2dm1 \t");
}

} // namespace
} // namespace vel
