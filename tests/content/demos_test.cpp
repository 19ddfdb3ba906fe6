/*
 * Tests how the map a demo was recorded on is read from the demo's first block, and how the map
 * box's pop-up, rename and delete commands handle demos and cinematics. Recording builds demo
 * bytes in memory, and With applies one change to its defaults, so each header case differs from a
 * server's recording in one field. DemoMapNameFromHeader reads those bytes directly, while
 * DemoMapName goes through a PosixFileSystem to reach real files. DemosTest lays files out under
 * the start folder and drives the form, with each pop-up handler or dialog answer queued before
 * the press that shows it.
 */
#include "content/demo_map_name.h"
#include "support/launcher_fixture.h"

#include <functional>
#include <sys/stat.h>

namespace vel {
namespace {

using Names = std::vector<std::string>;

// A demo's first block as a server or a client records it: the block length, the server-data
// message, then config strings (index, text) and whatever follows them.
struct Recording {
    // Protocol 34 is the one the cases expect a map from; the protocol 35 and 26 cases each give
    // an empty name.
    std::int32_t protocol = 34;
    // Written as the single byte after the protocol and the fixed four-byte value.
    int attractLoop = 2;
    std::string gameDir;
    // Written as two little-endian bytes, so -1 becomes 0xff 0xff.
    std::int16_t player = -1;
    // The name returned when no index-33 config string names a map file.
    std::string level = "The Edge";
    std::vector<std::pair<std::int16_t, std::string>> configs = {
        {0, "The Edge"}, {1, "0"}, {2, "unit1_"}, {33, "maps/q2dm1.bsp"}, {34, "*1"}};
    std::string after; // more messages in the block (22: a spawn baseline)

    // Builds the block body without its length prefix. The lambda appends the n low-order bytes of
    // v, least significant first, so little(34, 4) appends 22 00 00 00. By default the block is 13
    // bytes of server data, 9 for "The Edge" and its NUL, then the config entries (tag, two-byte
    // index, text, NUL): 12 + 5 + 10 + 18 + 6 bytes, 73 in all.
    std::string Block() const {
        std::string b;
        auto little = [&b](std::int64_t v, int n) {
            for (int i = 0; i < n; ++i)
                b += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        // A block that opens with any other tag names no map, as the "no server data first" case
        // expects.
        b += '\x0c';
        little(protocol, 4);
        // A fixed four-byte value, written unchanged in every recording built here.
        little(0x497cacd6, 4);
        b += static_cast<char>(attractLoop);
        b += gameDir + '\0';
        little(player, 2);
        b += level + '\0';
        // Each config string is the tag 0x0d, its two-byte index, then its NUL-terminated text.
        for (const auto& [index, text] : configs) {
            b += '\x0d';
            little(index, 2);
            b += text + '\0';
        }
        return b + after;
    }
    // Prefixes the block with its size as four little-endian bytes, then appends a second block of
    // length 4 and four 0xff bytes. Those are the same bytes the "end-of-demo length" case puts
    // first, so a well-formed file ends in them.
    std::string File() const {
        std::string block = Block();
        std::string file;
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>((block.size() >> (8 * i)) & 0xff);
        return file + block + std::string("\x04\0\0\0\x07\x01\x02\x03", 8) + "\xff\xff\xff\xff";
    }
};

// Copies the defaults and applies the one change, so each case names only what differs from a
// server's recording.
Recording With(std::function<void(Recording&)> change) {
    Recording r;
    change(r);
    return r;
}

// The demo folder beside the engine sources, relative to the source directory macro; the test that
// uses it skips when its demo is absent.
std::filesystem::path EngineDemos() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "../shared/engine/demos";
}

// Each case runs DemoMapNameFromHeader on the bytes alone. As the cases show, the map comes from
// the index-33 string when that is a maps/ .bsp path, with the prefix and extension stripped.
// Otherwise it comes from the level name, and a malformed or cut header gives an empty string.
TEST(DemoMapName, TheMapFileOfTheFirstBlockOrTheLevelName) {
    const Recording server;
    struct Case {
        const char* what;
        std::string file;
        std::string map;
    };
    // Offsets in the cut cases count the four length bytes first. 4+16 ends three bytes into "The
    // Edge", which starts 13 bytes into the block. 4+40+12 ends at block byte 52, just past the
    // tag and index of the index-33 entry, which starts at byte 49. The first 30 bytes hold a
    // length of 73 with only 26 block bytes after it.
    const Case cases[] = {
        {"a server's recording", server.File(), "q2dm1"},
        {"a client's recording of a mod",
         With([](Recording& r) {
             // A client's recording of a mod has attract byte 0, a game directory, player 0 and a
             // spawn baseline after the config strings; the map still comes from index 33.
             r.attractLoop = 0, r.gameDir = "ctf", r.player = 0, r.level = "McKinley Revival";
             r.configs = {{0, "McKinley Revival"}, {33, "maps/ctf2.bsp"}};
             r.after = "\x16\x01\x00";
         }).File(),
         "ctf2"},
        {"control bytes in the level title do not matter",
         With([](Recording& r) { r.level = "\x01\x02The Edge\r"; }).File(), "q2dm1"},
        {"no index 33: the level name", With([](Recording& r) {
                                            // Index 0 holds "x" rather than the level text, so the
                                            // expected "The Edge" shows the fallback is the
                                            // server-data level name.
                                            r.configs = {{0, "x"}, {34, "*1"}};
                                        }).File(),
         "The Edge"},
        {"the config strings end early: the level name",
         With([](Recording& r) {
             // A message that is not a config string comes before any index 33, so reading stops
             // and the level name is used.
             r.configs = {{0, "x"}}, r.after = "\x16\x01";
         }).File(),
         "The Edge"},
        {"index 33 is no map file: the level name", With([](Recording& r) {
                                                        // "*1" is no maps/ .bsp path, so the level name is
                                                        // returned.
                                                        r.configs = {{33, "*1"}};
                                                    }).File(),
         "The Edge"},
        {"a map in a sub-folder", With([](Recording& r) {
                                      // Only the leading maps/ and the trailing .bsp are removed,
                                      // so the sub-folder stays in the name.
                                      r.configs = {{33, "maps/dm/x.bsp"}};
                                  }).File(),
         "dm/x"},
        {"protocol 35", With([](Recording& r) { r.protocol = 35; }).File(), ""},
        {"protocol 26", With([](Recording& r) { r.protocol = 26; }).File(), ""},
        {"cut inside the level name", server.File().substr(0, 4 + 16), ""},
        {"cut inside index 33", server.File().substr(0, 4 + 40 + 12), ""},
        {"a length beyond the file", server.File().substr(0, 30), ""},
        {"a length of 0", std::string("\0\0\0\0", 4) + server.Block(), ""},
        {"the end-of-demo length", "\xff\xff\xff\xff" + server.Block(), ""},
        {"a length over 64 KiB", std::string("\xfd\xff\x00\x00", 4) + server.Block(), ""},
        {"no server data first", std::string("\x05\0\0\0\x0d\x21\0a\0", 9), ""},
        {"three bytes", "\x10\0\0", ""},
        {"nothing", "", ""},
        {"the old text reading's header",
         std::string(11, 'x') + "\x01?q2dm1\r" + std::string(108, 'x'), ""},
    };
    // Each case's description is streamed on failure, so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(DemoMapNameFromHeader(c.file), c.map) << c.what;
}

// The real demo is copied in lower case but asked for in upper case with a backslash, so the
// lookup has to find the disk name ignoring case.
TEST(DemoMapName, AServersRealRecordingNamesItsMap) {
    std::filesystem::path demo = EngineDemos() / "testdemo.dm2";
    if (!std::filesystem::exists(demo)) GTEST_SKIP() << "no real demo at " << demo;
    test::TempDir dir;
    dir.MakeDir("demos");
    std::filesystem::copy_file(demo, dir / "demos/testdemo.dm2");
    PosixFileSystem files(dir.path(), dir.path());
    EXPECT_EQ(DemoMapName(files, "demos\\TESTDEMO.DM2"), "testdm");
}

// The long file is the default recording padded with 'x' to 1 MiB, so it only reads right if
// reading stops after the first block. The short file is cut at 40 bytes, inside the config
// strings. A folder, a FIFO and a missing file must each give an empty name.
TEST(DemoMapName, ReadsOnlyTheFirstBlockOfARealFileAndNeverFails) {
    test::TempDir dir;
    PosixFileSystem files(dir.path(), dir.path());
    std::string big = Recording().File();
    big.resize(1 << 20, 'x');
    dir.WriteFile("demos/long.dm2", big);
    dir.WriteFile("demos/short.dm2", Recording().File().substr(0, 40));
    dir.MakeDir("demos/folder.dm2");
    // A FIFO with no writer, which a blocking open for reading would wait on; the test only
    // completes if DemoMapName returns for it.
    ASSERT_EQ(::mkfifo((dir / "demos/fifo.dm2").c_str(), 0666), 0);
    // The upper-case path still finds the lower-case file.
    EXPECT_EQ(DemoMapName(files, "DEMOS\\LONG.DM2"), "q2dm1");
    EXPECT_EQ(DemoMapName(files, "demos\\short.dm2"), "");
    EXPECT_EQ(DemoMapName(files, "demos\\folder.dm2"), "");
    EXPECT_EQ(DemoMapName(files, "demos\\fifo.dm2"), "");
    EXPECT_EQ(DemoMapName(files, "demos\\missing.dm2"), "");
}

struct DemosTest : test::LauncherTest {
    // Builds the launcher and its form through the fixture before each test.
    DemosTest() { Make(); }
    // Creates the parent folders, then writes the file under start/; its bytes default to empty.
    void File(const std::string& rel, const std::string& bytes = "") {
        std::string path = "start/" + rel;
        std::filesystem::create_directories(std::filesystem::path(tp.dir / path).parent_path());
        tp.dir.WriteFile(path, bytes);
    }
    bool Exists(const std::string& rel) {
        return std::filesystem::exists(tp.dir / ("start/" + rel));
    }
    // Returns each entry's caption, with " (disabled)" appended to disabled entries so the
    // placeholders can be told apart.
    static Names Captions(const MenuArray& menu) {
        Names names;
        for (int i = 0; i < menu.Count(); ++i)
            names.push_back(menu[i].Caption() + (menu[i].Enabled() ? "" : " (disabled)"));
        return names;
    }
};

// Demos from the game directory are listed before baseq2's, each folder sorted, duplicates kept,
// and .dm2 taken in any case but no other extension. The pop-up is anchored to cmdInsertMap while
// the map box has focus, and picking entry 2 puts "demo2.DM2" in the box.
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
    // The handler runs while the pop-up is shown, so the lists are read and an entry clicked from
    // inside it.
    tp.dialogs.onPopupMenu = [&](MenuItem& menu) {
        focused = frm().ActiveControl();
        for (MenuItem* item : menu.children)
            top.push_back(item->Caption());
        demos = Captions(frm().mnuMapPopup_DemosList);
        cins = Captions(frm().mnuMapPopup_CinsList);
        // The Demos and Cins submenus each hold a single child bound to the arrays read above.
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
    // The demo file is empty, so its header names no map and the tooltip quotes an empty one.
    EXPECT_EQ(frm().cboMapName.ToolTipText(), "'demo2.DM2' recored on map ''");

    // Rebuilt on the next click: files gone and come since show at once.
    std::filesystem::remove_all(tp.dir / "start/ctf/demos");
    std::filesystem::remove_all(tp.dir / "start/baseq2/demos");
    File("ctf/video/end.cin");
    // The second handler clicks entry 0. That is ctf's end.cin, which is listed before baseq2's
    // intro.cin.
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

// With no demos or cins, each list holds one disabled placeholder, and clicking either leaves the
// typed text alone.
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

// Refresh rebuilds the item list from the maps folder while the typed text stays.
TEST_F(DemosTest, RefreshMapsListRebuildsTheListAndKeepsTheText) {
    File("baseq2/maps/q2dm1.bsp");
    frm().cboMapName.SetText("typed");
    tp.dialogs.onPopupMenu = [&](MenuItem&) { frm().mnuMapPopup_RefreshMaps.Click(); };
    frm().cmdInsertMap.PressFromUser();
    EXPECT_EQ(frm().cboMapName.Items(), (Names{"q2dm1"}));
    EXPECT_EQ(frm().cboMapName.Text(), "typed");
}

// The answer " demo2 " is trimmed and given .dm2, and the file stays in baseq2\demos. F2 starts
// the same rename as the button.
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

    // The cin is found in the game directory ctf. "Title.CIN" already ends in .cin in another
    // case, so it is kept as typed.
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

// Blank answers and the current name in any case end silently. Empty, separator, wildcard or
// semicolon names get the invalid-name message, and another demo's name gets the exists message.
// Every case logs the same cancel lines and leaves the text as it was.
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
        // Only answers that carry a message queue a second dialog.
        if (*c.message)
            tp.dialogs.ExpectMessage(c.message, c.title, MsgButtons::OK, c.icon, MsgAnswer::OK);
        frm().cmdRenameMap.PressFromUser();
        EXPECT_TRUE(tp.dialogs.Done()) << c.answer;
        EXPECT_EQ(frm().cboMapName.Text(), "demo1.dm2") << c.answer;
        EXPECT_EQ(tp.log.lines, (Names{"renaming file demo1.dm2...", "\trename canceled"}));
    }
    // After every case, the folder still holds exactly the two starting files.
    Names left;
    for (const auto& e : std::filesystem::directory_iterator(tp.dir / "start/baseq2/demos"))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, before);
}

// Rename and delete report a missing demo with different texts and titles, and each logs its own
// cancel line.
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

// The last argument 1 makes Yes the default button; map deletion passes 2 for No. Answering No
// keeps the file. Yes removes intro.cin only, not the .bak beside it, clears the box and sets the
// caption back to Map.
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

// Wildcards and a parent path match no file, neither for the tooltip nor for deletion, though
// demo1.dm2 or demo0.dm2 would match if the name were expanded or followed.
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
