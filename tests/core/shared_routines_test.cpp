/*
 * Tests the shared text, name and list helpers and the Routines object built over the test
 * platform, globals and a command line. Routines covers command-line switches, repeated text
 * replacement, file lookups under the start folder, debug-only logging, message boxes, the clock
 * and shell opening.
 */
#include "core/globals.h"
#include "core/routines.h"
#include "core/shared_routines.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(SharedRoutines, FileNameOfAndDropRight) {
    EXPECT_EQ(FileNameOf("C:\\Quake2\\baseq2\\maps\\q2dm1.bsp"), "q2dm1.bsp");
    EXPECT_EQ(FileNameOf("q2dm1.bsp"), "q2dm1.bsp");
    // A path ending in a backslash has no file name, so the result is empty.
    EXPECT_EQ(FileNameOf("C:\\Quake2\\"), "");
    EXPECT_EQ(FileNameOf(""), "");
    // Dropping more characters than the string holds gives an empty string.
    EXPECT_EQ(DropRight("ab", 3), "");
    EXPECT_EQ(DropRight("abc", 3), "");
    EXPECT_EQ(DropRight("q2dm1.bsp", 4), "q2dm1");
    EXPECT_EQ(DropRight("abc", 0), "abc");
}

TEST(SharedRoutines, NameTests) {
    EXPECT_TRUE(ValidFileName("my config"));
    EXPECT_FALSE(ValidFileName("a;b"));
    for (const char* bad :
         {"a\\b", "a/b", "a:b", "a<b", "a>b", "a|b", "a;b", "a?b", "a\"b", "a*b"}) {
        EXPECT_FALSE(ValidMapName(bad)) << bad;
        EXPECT_FALSE(ValidFileName(bad)) << bad;
    }
    EXPECT_TRUE(ValidMapName("my map"));
    // An empty map name passes.
    EXPECT_TRUE(ValidMapName(""));
    // Windows device names would not make a file in the game's folder.
    for (const char* device : {"con.cfg", "NUL.cfg", "aux", "prn .cfg", "com1.cfg", "LPT9.cfg"})
        EXPECT_FALSE(ValidFileName(device)) << device;
    // Where they are no devices they are ordinary names.
    for (const char* device : {"con.cfg", "NUL.cfg", "aux", "prn .cfg", "com1.cfg", "LPT9.cfg"})
        EXPECT_TRUE(ValidFileName(device, false)) << device;
    // Even without the device-name check, a colon still makes a name invalid.
    EXPECT_FALSE(ValidFileName("a:b", false));
    for (const char* name : {"console.cfg", "com.cfg", "com0.cfg", "lpt10.cfg", "my con.cfg"})
        EXPECT_TRUE(ValidFileName(name)) << name;
    EXPECT_TRUE(ValidMapName("con"));
    EXPECT_TRUE(ContainsText("+set cheats 1", "cheats"));
    // '#' in the pattern matches the digit 1.
    EXPECT_TRUE(ContainsText("q2dm1", "dm#"));
    // The match is case-sensitive.
    EXPECT_FALSE(ContainsText("Cheats", "cheats"));
}

// Sorting compares lower-cased character codes, so "A" sorts before "b"; passing false gives the
// reverse order.
TEST(SharedRoutines, SortListOrdersByLowerCasedCharacterCodes) {
    ListBox list;
    for (const char* s : {"b", "A", "c"})
        list.AddItem(s);
    SortList(list, true);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"A", "b", "c"}));
    SortList(list, false);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"c", "b", "A"}));
    ListBox one;
    one.AddItem("x");
    SortList(one, true);
    EXPECT_EQ(one.Items(), std::vector<std::string>{"x"});
}

struct RoutinesTest : ::testing::Test {
    test::TestPlatform tp;
    Globals g;
    Routines Make(const std::string& commandLine) { return Routines(tp.platform, g, commandLine); }
};

TEST_F(RoutinesTest, SwitchGivenFindsTheSwitchAnywhereIgnoringCase) {
    Routines r = Make("velmora /DEBUGGING /map:q2dm1");
    // Switches are found as substrings in any case, so "/debug" matches inside "/DEBUGGING".
    EXPECT_TRUE(r.SwitchGiven("/debug"));
    EXPECT_TRUE(r.SwitchGiven("/MAP:"));
    EXPECT_FALSE(r.SwitchGiven("/noio"));
}

// Replacement repeats until the text no longer occurs, so runs of spaces collapse to one. When the
// replacement still contains the searched text, ignoring case, the input is returned unchanged and
// a dialog is shown.
TEST_F(RoutinesTest, ReplaceTextCollapsesRunsAndRefusesEndlessReplacements) {
    Routines r = Make("");
    EXPECT_EQ(r.ReplaceText("a    b  c", "  ", " "), "a b c");
    EXPECT_EQ(r.ReplaceText("Quake2.EXE +x", "quake2.exe", "q2"), "q2 +x");
    EXPECT_EQ(r.ReplaceText("a b", "b", "bb"), "a b");
    EXPECT_EQ(r.ReplaceText("a b", "B", "b"), "a b");
    EXPECT_EQ(r.ReplaceText("1#2", "#", "##"), "1#2");
    EXPECT_EQ(r.ReplaceText("abc", "x", "y"), "abc");
    EXPECT_GT(tp.dialogs.events, 0);
}

// Paths are taken under the start folder, in any case, with either separator. A wildcard pattern
// needs at least one match, a folder counts as present, and an empty path is not found.
TEST_F(RoutinesTest, FileExistsCountsFilesFoldersAndPatterns) {
    tp.dir.WriteFile("start/baseq2/maps/Q2DM1.BSP", "");
    tp.dir.MakeDir("start/baseq2/demos");
    Routines r = Make("");
    EXPECT_TRUE(r.FileExists("baseq2"));
    EXPECT_TRUE(r.FileExists("BASEQ2\\"));
    EXPECT_TRUE(r.FileExists("baseq2\\maps\\q2dm1.bsp"));
    EXPECT_TRUE(r.FileExists("baseq2/maps/*.bsp"));
    EXPECT_TRUE(r.FileExists("baseq2\\demos"));
    EXPECT_FALSE(r.FileExists("baseq2\\demos\\*.dm2"));
    EXPECT_FALSE(r.FileExists("ctf"));
    EXPECT_FALSE(r.FileExists(""));
    EXPECT_FALSE(r.FileExists("Q:\\nothing"));

    // EnsureFile creates a missing file empty and leaves an existing one, found in any case, with
    // its content.
    r.EnsureFile("baseq2\\motd.txt");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/motd.txt"), "");
    tp.dir.WriteFile("start/baseq2/maps.lst", "keep");
    r.EnsureFile("baseq2\\MAPS.LST");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps.lst"), "keep");
    r.EnsureFile("nofolder\\x.txt"); // fails quietly
}

TEST_F(RoutinesTest, WriteLogWritesOnlyInDebugMode) {
    Routines r = Make("");
    r.WriteLog("finding quake2...");
    EXPECT_TRUE(tp.log.lines.empty());
    g.DebugMode = true;
    r.WriteLog("\t/path: used");
    EXPECT_EQ(tp.log.lines, std::vector<std::string>{"\t/path: used"});
}

TEST_F(RoutinesTest, MessageWithoutTitleShowsTheApplicationTitle) {
    Routines r = Make("");
    tp.dialogs.ExpectMessage("hello", "Velmora - Marrow Edition", MsgButtons::OK,
                             MsgIcon::Information, MsgAnswer::OK);
    r.MsgBox("hello", MsgButtons::OK, MsgIcon::Information);
    // NowText formats the fake clock's time as year-month-day, then hours:minutes:seconds.
    EXPECT_EQ(r.NowText(), "2026-12-13 09:30:05");
    r.ShellOpen("readme.txt");
    ASSERT_EQ(tp.shell.opened.size(), 1u);
    // ShellOpen runs in the "program" folder of the test platform.
    EXPECT_EQ(tp.shell.opened[0].second, tp.dir / "program");
}

} // namespace
} // namespace vel
