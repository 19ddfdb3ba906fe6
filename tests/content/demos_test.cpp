#include "content/demo_map_name.h"
#include "support/launcher_fixture.h"

namespace vel {
namespace {

using Names = std::vector<std::string>;

// A demo header: `size` bytes of filler with the given bytes put at their offsets.
std::string Header(size_t size, std::vector<std::pair<size_t, std::string>> at) {
    std::string bytes(size, 'x');
    for (auto& [offset, text] : at)
        bytes.replace(offset, text.size(), text);
    return bytes;
}

TEST(DemoMapName, TheRunTwoBytesAfterTheFirstOneUpToTheCarriageReturn) {
    std::string seventeen = "maps/q2dm1.bsp.ab";
    ASSERT_EQ(seventeen.size(), 17u);
    struct Case {
        const char* what;
        std::string header;
        std::string map;
    } cases[] = {
        {"byte 1 at 11, byte 13 at 30",
         Header(128, {{11, "\x01"}, {12, "?"}, {13, seventeen}, {30, "\r"}}), seventeen},
        {"a later byte 1 and an earlier 13 do not count",
         Header(128, {{2, "\r"}, {5, "\x01\x01q2dm1\r"}, {40, "\x01"}}), "q2dm1"},
        {"no byte 1: only the first byte is dropped", Header(128, {{0, "abc"}, {3, "\r"}}), "bc"},
        {"empty run", Header(128, {{9, "\x01-\r"}}), ""},
        {"no carriage return", Header(128, {{9, "\x01-base1"}}), ""},
        {"carriage return only before the run", Header(128, {{3, "\r"}, {9, "\x01-base1"}}), ""},
        {"byte 1 as the last byte", Header(128, {{127, "\x01"}}), ""},
        {"byte 1 as the last but one", Header(128, {{126, "\x01"}}), ""},
        {"a 100-byte demo", Header(100, {{11, "\x01"}, {13, "base1\r"}}), ""},
        {"127 bytes", Header(127, {{11, "\x01"}, {13, "base1\r"}}), ""},
        {"nothing", "", ""},
        {"the carriage return beyond byte 128",
         Header(200, {{11, "\x01"}, {13, std::string(120, 'm')}, {150, "\r"}}), ""},
        {"zero bytes inside the name", Header(128, {{0, "\x01"}, {2, std::string("a\0b\r", 4)}}),
         std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DemoMapNameFromHeader(c.header), c.map) << c.what;
}

TEST(DemoMapName, ReadsOnlyTheHeaderOfARealFileAndNeverFails) {
    test::TempDir dir;
    PosixFileSystem files(dir.path(), dir.path());
    dir.WriteFile("demos/long.dm2", Header(1 << 20, {{11, "\x01"}, {13, "q2dm8\r"}}));
    dir.WriteFile("demos/late.dm2", Header(4096, {{11, "\x01"}, {200, "\r"}}));
    dir.WriteFile("demos/short.dm2", Header(100, {{11, "\x01"}, {13, "q2dm8\r"}}));
    dir.MakeDir("demos/folder.dm2");
    EXPECT_EQ(DemoMapName(files, "DEMOS\\LONG.DM2"), "q2dm8");
    EXPECT_EQ(DemoMapName(files, "demos\\late.dm2"), "");
    EXPECT_EQ(DemoMapName(files, "demos\\short.dm2"), "");
    EXPECT_EQ(DemoMapName(files, "demos\\folder.dm2"), "");
    EXPECT_EQ(DemoMapName(files, "demos\\missing.dm2"), "");
}

struct DemosTest : test::LauncherTest {
    DemosTest() { Make(); }
    void File(const std::string& rel, const std::string& bytes = "") {
        std::string path = "start/" + rel;
        std::filesystem::create_directories(std::filesystem::path(tp.dir / path).parent_path());
        tp.dir.WriteFile(path, bytes);
    }
    bool Exists(const std::string& rel) {
        return std::filesystem::exists(tp.dir / ("start/" + rel));
    }
    static Names Captions(const MenuArray& menu) {
        Names names;
        for (int i = 0; i < menu.Count(); ++i)
            names.push_back(menu[i].Caption() + (menu[i].Enabled() ? "" : " (disabled)"));
        return names;
    }
};

TEST_F(DemosTest, ThePopUpListsTheGameDirectoryThenBaseq2AndAPickFillsTheBox) {
    File("ctf/demos/demo1.dm2");
    File("ctf/demos/notes.txt");
    File("baseq2/demos/demo2.DM2");
    File("baseq2/demos/demo1.dm2");
    File("baseq2/video/intro.cin");
    frm().cboPatchName.SetText("ctf");
    frm().cboMapName.SetText("q2dm1");
    Names top, demos, cins;
    const Control* focused = nullptr;
    tp.dialogs.onPopupMenu = [&](MenuItem& menu) {
        focused = frm().ActiveControl();
        for (MenuItem* item : menu.children)
            top.push_back(item->Caption());
        demos = Captions(frm().mnuMapPopup_DemosList);
        cins = Captions(frm().mnuMapPopup_CinsList);
        ASSERT_EQ(menu.children[0]->children.size(), 1u);
        EXPECT_EQ(menu.children[0]->children[0]->array, &frm().mnuMapPopup_DemosList);
        EXPECT_EQ(menu.children[1]->children[0]->array, &frm().mnuMapPopup_CinsList);
        frm().mnuMapPopup_DemosList[2].Click();
    };
    frm().cmdInsertMap.PressFromUser();
    EXPECT_EQ(top, (Names{"Demos", "Cins", "Refresh Maps List", "Choose Random Map"}));
    EXPECT_EQ(demos, (Names{"demo1.dm2", "demo1.dm2", "demo2.DM2"}));
    EXPECT_EQ(cins, (Names{"intro.cin"}));
    EXPECT_EQ(tp.dialogs.popupAnchor, &frm().cmdInsertMap);
    EXPECT_EQ(focused, &frm().cboMapName);
    EXPECT_EQ(frm().cboMapName.Text(), "demo2.DM2");
    EXPECT_EQ(frm().fraMapName.Caption(), "Demo");
    EXPECT_EQ(frm().cboMapName.ToolTipText(), "'demo2.DM2' recored on map ''");

    // Rebuilt on the next click: files gone and come since show at once.
    std::filesystem::remove_all(tp.dir / "start/ctf/demos");
    std::filesystem::remove_all(tp.dir / "start/baseq2/demos");
    File("ctf/video/end.cin");
    tp.dialogs.onPopupMenu = [&](MenuItem&) {
        demos = Captions(frm().mnuMapPopup_DemosList);
        cins = Captions(frm().mnuMapPopup_CinsList);
        frm().mnuMapPopup_CinsList[0].Click();
    };
    frm().cmdInsertMap.PressFromUser();
    EXPECT_EQ(demos, (Names{"<No .dm2 Files Found> (disabled)"}));
    EXPECT_EQ(cins, (Names{"end.cin", "intro.cin"}));
    EXPECT_EQ(frm().cboMapName.Text(), "end.cin");
    EXPECT_EQ(frm().fraMapName.Caption(), "Cin");
}

TEST_F(DemosTest, AnEmptyMenuShowsTheDisabledPlaceholdersThatDoNothing) {
    frm().cboMapName.SetText("q2dm1");
    tp.dialogs.onPopupMenu = [&](MenuItem&) {
        EXPECT_EQ(Captions(frm().mnuMapPopup_DemosList),
                  (Names{"<No .dm2 Files Found> (disabled)"}));
        EXPECT_EQ(Captions(frm().mnuMapPopup_CinsList),
                  (Names{"<No .cin Files Found> (disabled)"}));
        frm().mnuMapPopup_DemosList[0].Click();
        frm().mnuMapPopup_CinsList[0].Click();
    };
    frm().cmdInsertMap.PressFromUser();
    EXPECT_EQ(frm().cboMapName.Text(), "q2dm1");
}

TEST_F(DemosTest, RefreshMapsListRebuildsTheListAndKeepsTheText) {
    File("baseq2/maps/q2dm1.bsp");
    frm().cboMapName.SetText("typed");
    tp.dialogs.onPopupMenu = [&](MenuItem&) { frm().mnuMapPopup_RefreshMaps.Click(); };
    frm().cmdInsertMap.PressFromUser();
    EXPECT_EQ(frm().cboMapName.Items(), (Names{"q2dm1"}));
    EXPECT_EQ(frm().cboMapName.Text(), "typed");
}

TEST_F(DemosTest, RenamingADemoAddsItsExtensionAndKeepsItsFolder) {
    File("baseq2/demos/demo1.dm2", "demo");
    frm().cboMapName.SetText("demo1.dm2");
    tp.dialogs.ExpectInput("Enter a new name for this demo", "Enter new name", " demo2 ",
                           "demo1.dm2");
    EXPECT_TRUE(frm().KeyDown(Key::F2));
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/demos/demo2.dm2"), "demo");
    EXPECT_FALSE(Exists("baseq2/demos/demo1.dm2"));
    EXPECT_EQ(frm().cboMapName.Text(), "demo2.dm2");
    EXPECT_EQ(tp.log.lines, (Names{"renaming file demo1.dm2...", "\tdemo1.dm2 is now demo2.dm2"}));

    File("ctf/video/intro.cin", "cin");
    frm().cboPatchName.SetText("ctf");
    frm().cboMapName.SetText("intro.cin");
    tp.dialogs.ExpectInput("Enter a new name for this cin", "Enter new name", "Title.CIN",
                           "intro.cin");
    frm().cmdRenameMap.PressFromUser();
    EXPECT_EQ(tp.dir.ReadFile("start/ctf/video/Title.CIN"), "cin");
    EXPECT_EQ(frm().cboMapName.Text(), "Title.CIN");
    EXPECT_EQ(frm().fraMapName.Caption(), "Cin");
}

TEST_F(DemosTest, ARefusedDemoRenameEndsAtOnceAndChangesNothing) {
    File("baseq2/demos/demo1.dm2");
    File("baseq2/demos/demo3.dm2");
    const std::string prompt = "Enter a new name for this demo";
    const Names before{"demo1.dm2", "demo3.dm2"};
    struct Case {
        const char* answer;
        const char* message; // "" for none
        const char* title;
        MsgIcon icon;
    } cases[] = {
        {"", "", "", MsgIcon::None},
        {"   ", "", "", MsgIcon::None},
        {"DEMO1.DM2", "", "", MsgIcon::None},
        {"Demo1", "", "", MsgIcon::None},
        {".dm2", "You need to enter a valid name for the demo", "Invalid Name!",
         MsgIcon::Exclamation},
        {"de;mo", "You need to enter a valid name for the demo", "Invalid Name!",
         MsgIcon::Exclamation},
        {"..\\..\\demo", "You need to enter a valid name for the demo", "Invalid Name!",
         MsgIcon::Exclamation},
        {"demo*", "You need to enter a valid name for the demo", "Invalid Name!",
         MsgIcon::Exclamation},
        {"DEMO3", "A demo named 'DEMO3.dm2' already exsists in 'baseq2\\demos\\'",
         "Can't rename demo", MsgIcon::Exclamation},
    };
    for (const Case& c : cases) {
        frm().cboMapName.SetText("demo1.dm2");
        tp.log.lines.clear();
        tp.dialogs.ExpectInput(prompt, "Enter new name", c.answer);
        if (*c.message)
            tp.dialogs.ExpectMessage(c.message, c.title, MsgButtons::OK, c.icon, MsgAnswer::OK);
        frm().cmdRenameMap.PressFromUser();
        EXPECT_TRUE(tp.dialogs.Done()) << c.answer;
        EXPECT_EQ(frm().cboMapName.Text(), "demo1.dm2") << c.answer;
        EXPECT_EQ(tp.log.lines, (Names{"renaming file demo1.dm2...", "\trename canceled"}));
    }
    Names left;
    for (const auto& e : std::filesystem::directory_iterator(tp.dir / "start/baseq2/demos"))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, before);
}

TEST_F(DemosTest, ADemoThatIsNotThereIsReportedByRenameAndDelete) {
    frm().cboMapName.SetText("demo9.dm2");
    tp.dialogs.ExpectMessage("Unable to find demo", "Velmora - Marrow Edition", MsgButtons::OK,
                             MsgIcon::Information, MsgAnswer::OK);
    frm().cmdRenameMap.PressFromUser();
    tp.dialogs.ExpectMessage("Unable to find demo demo9.dm2", "Cant Find demo demo9.dm2",
                             MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    frm().cmdDeleteMap.PressFromUser();
    EXPECT_EQ(frm().cboMapName.Text(), "demo9.dm2");
    EXPECT_EQ(tp.log.lines, (Names{"renaming file demo9.dm2...", "\trename canceled",
                                   "Deleting file demo9.dm2...", "\tdelete canceled"}));
}

TEST_F(DemosTest, DeletingACinematicAsksWithYesAsTheDefault) {
    File("baseq2/video/intro.cin");
    File("baseq2/video/intro.cin.bak");
    const std::string question = "Are you sure you want to delete\r\nthe cin  intro.cin?";
    frm().cboMapName.SetText("intro.cin");
    tp.dialogs.ExpectMessage(question, "Delete cin?", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::No, 1);
    frm().cmdDeleteMap.PressFromUser();
    EXPECT_TRUE(Exists("baseq2/video/intro.cin"));
    EXPECT_EQ(frm().cboMapName.Text(), "intro.cin");

    tp.dialogs.ExpectMessage(question, "Delete cin?", MsgButtons::YesNo, MsgIcon::Question,
                             MsgAnswer::Yes, 1);
    frm().cmdDeleteMap.PressFromUser();
    EXPECT_FALSE(Exists("baseq2/video/intro.cin"));
    EXPECT_TRUE(Exists("baseq2/video/intro.cin.bak"));
    EXPECT_EQ(frm().cboMapName.Text(), "");
    EXPECT_EQ(frm().fraMapName.Caption(), "Map");
    EXPECT_EQ(tp.log.lines, (Names{"Deleting file intro.cin...", "\tdelete canceled",
                                   "Deleting file intro.cin...", "\tintro.cin deleted"}));
}

TEST_F(DemosTest, ADemoNamedWithAWildcardOrAPathIsNeverFound) {
    File("baseq2/demos/demo1.dm2");
    File("baseq2/demo0.dm2");
    for (const char* name : {"demo?.dm2", "*.dm2", "..\\demo0.dm2"}) {
        frm().cboMapName.SetText(name);
        EXPECT_EQ(frm().cboMapName.ToolTipText(), "") << name;
        tp.dialogs.ExpectMessage(std::string("Unable to find demo ") + name,
                                 std::string("Cant Find demo ") + name, MsgButtons::OK,
                                 MsgIcon::Information, MsgAnswer::OK);
        frm().cmdDeleteMap.PressFromUser();
    }
    EXPECT_TRUE(Exists("baseq2/demos/demo1.dm2"));
    EXPECT_TRUE(Exists("baseq2/demo0.dm2"));
}

} // namespace
} // namespace vel
