#include "core/program_switches.h"
#include "core/text.h"
#include "platform/command_text.h"
#include "support/test_platform.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(CommandText, ArgumentsBecomeTheLauncherCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    std::vector<Case> cases = {
        {{"/debug", "/go:now"}, "/debug /go:now"},
        {{"/debug/nocheck", "/END/forcerun"}, "/debug/nocheck /END/forcerun"}, // flags together
        {{"/tmp/x2"}, "\\tmp\\x2"},   // a part that is not letters: a path
        {{"/usr/bin"}, "\\usr\\bin"}, // a folder that is there: a path
        {{"/hostname:friday frags"}, "/hostname:\"friday frags\""},
        {{"/addcom:+set cheats 1"}, "/addcom:\"+set cheats 1\""},
        {{"/path:/home/me/Quake 2"}, "/path:\"\\home\\me\\Quake 2\""},
        {{"/map:/home/me/debug/x.bsp", "/end"}, "/map:\\home\\me\\debug\\x.bsp /end"},
        {{"/USE:/tmp/go:now/p.vel"}, "/USE:\\tmp\\go:now\\p.vel"},
        {{"/home/me/end game/x.dm2"}, "/map:\"\\home\\me\\end game\\x.dm2\""},
        {{"/go:wait", "10"}, "/go:wait 10"},
        {{"/mod:ctf", "plain word"}, "/mod:ctf \"plain word\""},
        {{"/hostname:/notapath"}, "/hostname:/notapath"},
        {{"/go:wait 10", "/end"}, "/go:wait 10 /end"},
        {{"/GO:wait 2.5"}, "/GO:wait 2.5"},
        {{"/map:debug/end/a.bsp"}, "/map:debug\\end\\a.bsp"},
        {{"/use:profiles/my fast.vel"}, "/use:\"profiles\\my fast.vel\""},
        {{"/path:~/Quake2"}, "/path:\\home\\me\\Quake2"},
        {{"/path:~"}, "/path:\\home\\me"},
        {{"/map:~other/x.bsp"}, "/map:~other\\x.bsp"},
        {{"~/maps/x y.bsp"}, "\"\\home\\me\\maps\\x y.bsp\""},
        {{"maps/x.bsp"}, "maps\\x.bsp"},
        {{"/mod:\"\""}, "/mod:\"\""},
        {{"/mod:my mod"}, "/mod:\"my mod\""},
        {{"/hostname:tab\tbed"}, "/hostname:\"tab\tbed\""}, // a tab parts words too
        {{"/fraglimit:1 0"}, "/fraglimit:1 0"},
        {{"/addcom:+map a/b"}, "/addcom:\"+map a/b\""},
        {{"/addcom:+set name \"Big Boss\" +set skin male/grunt"},
         "/addcom:\"+set name \"\"Big Boss\"\" +set skin male/grunt\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandTextFromArguments(c.args, "/home/me"), c.text) << c.text;
}

TEST(CommandText, ALoneFileIsTheMapToOpenAsTheDesktopGivesIt) {
    test::TempDir dir;
    dir.WriteFile("My Maps/Dark Hall.bsp", "IBSP");
    dir.WriteFile("10", "a file named like a number");
    dir.WriteFile("Hall.bsp/inside", "a folder named like a map");
    std::string native = dir.path() + "/My Maps/Dark Hall.bsp";
    std::string shown = native;
    for (char& c : shown)
        if (c == '/') c = '\\';
    struct Case {
        std::vector<std::string> args;
        std::string text;
    } cases[] = {
        {{native, "/go:now", "/mod:"}, "/map:\"" + shown + "\" /go:now /mod:"},
        {{"/go:now", native}, "/go:now /map:\"" + shown + "\""},
        // A folder, a name that is not there and a word without a folder stay as they are.
        {{dir.path() + "/My Maps"}, "\"" + shown.substr(0, shown.rfind('\\')) + "\""},
        {{native + ".gone"}, "\"" + shown + ".gone\""},
        // A map, demo or cinematic the desktop names is the file to open even when it is gone:
        // the launcher then says it cannot copy it, rather than start the last map.
        {{dir.path() + "/Gone.BSP", "/go:now"},
         "/map:" + shown.substr(0, shown.find("\\My Maps")) + "\\Gone.BSP /go:now"},
        {{dir.path() + "/gone.dm2"},
         "/map:" + shown.substr(0, shown.find("\\My Maps")) + "\\gone.dm2"},
        {{dir.path() + "/Hall.bsp"},
         "/map:" + shown.substr(0, shown.find("\\My Maps")) + "\\Hall.bsp"},
        {{dir.path() + "/Hall.bsp/"},
         "/map:" + shown.substr(0, shown.find("\\My Maps")) + "\\Hall.bsp"},
        // The caller's own "/map:" wins, before or after the file.
        {{native, "/MAP:q2dm1"}, "\"" + shown + "\" /MAP:q2dm1"},
        {{"/map:q2dm1", native}, "/map:q2dm1 \"" + shown + "\""},
        {{"/go:wait", "10"}, "/go:wait 10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandTextFromArguments(c.args, "/home/me"), c.text) << c.text;
    // A relative name is taken from the folder the launcher starts in.
    EXPECT_EQ(CommandTextFromArguments({"./Dark Hall.bsp"}, "/h", dir.path() + "/My Maps"),
              "/map:\"" + shown.substr(0, shown.rfind('\\')) + "\\.\\Dark Hall.bsp\"");
}

// Relative paths are the caller's: they name something in the folder the launcher was started
// in, though it then works in the Quake 2 folder.
TEST(CommandText, RelativePathsNameSomethingInTheStartFolder) {
    test::TempDir start;
    start.MakeDir("debug/end");
    start.WriteFile("debug/end/arena.bsp", "IBSP");
    start.WriteFile("near.bsp", "IBSP");
    start.WriteFile("fast.vel", "");
    start.WriteFile("FRIDAY.VEL", "");
    start.WriteFile("Near2.BSP", "IBSP");
    std::string s = start.path();
    for (char& c : s)
        if (c == '/') c = '\\';
    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    std::vector<Case> cases = {
        {{"/map:debug/end/arena.bsp"}, "/map:" + s + "\\debug\\end\\arena.bsp"},
        {{"/map:near.bsp", "/go:now"}, "/map:" + s + "\\near.bsp /go:now"},
        {{"/map:q2dm1"}, "/map:q2dm1"}, // a map's name, nothing in the start folder
        {{"/map:debug"}, "/map:debug"}, // a folder there is no map: the name stays a name
        {{"/use:debug"}, "/use:debug"},
        {{"/use:fast"}, "/use:" + s + "\\fast"},
        {{"/use:other"}, "/use:other"},
        // Found there in any letter case, as every existing name is.
        {{"/use:friday"}, "/use:" + s + "\\friday"},
        {{"/use:Friday.vel"}, "/use:" + s + "\\Friday.vel"},
        {{"/map:near2.bsp"}, "/map:" + s + "\\near2.bsp"},
        {{"/path:DEBUG"}, "/path:" + s + "\\DEBUG"},
        {{"/path:debug"}, "/path:" + s + "\\debug"},
        {{"/path:/abs/q2"}, "/path:\\abs\\q2"},
        {{"/map:~/x.bsp"}, "/map:\\home\\me\\x.bsp"},
        {{"/mod:debug"}, "/mod:debug"},
        // The shell's completion ends a folder with "/"; the engine takes no path for a mod.
        {{"/mod:ctf/"}, "/mod:ctf"},
        {{"/mod:Rocket Arena//"}, "/mod:\"Rocket Arena\""},
        {{"/mod:ctf\\"}, "/mod:ctf"},
        {{"/mod:Rocket Arena\\/"}, "/mod:\"Rocket Arena\""},
        // A lone file there is the map to open.
        {{"debug/end/arena.bsp"}, "/map:" + s + "\\debug\\end\\arena.bsp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandTextFromArguments(c.args, "/home/me", start.path()), c.text) << c.text;
}

TEST(CommandText, NoPartOfAPathReadsAsASwitch) {
    std::string text = CommandTextFromArguments({"/map:/home/me/debug/end/go:now/x.bsp"}, "/h");
    std::string cmd = Lower(text);
    EXPECT_EQ(Find(cmd, "/debug", false), std::string::npos);
    EXPECT_EQ(Find(cmd, "/end", false), std::string::npos);
    EXPECT_EQ(Find(cmd, "/go:", false), std::string::npos);
    ProgramSwitches line(text);
    ASSERT_EQ(line.Words().size(), 1u);
    EXPECT_EQ(line.Words()[0].value, "\\home\\me\\debug\\end\\go:now\\x.bsp");
    ProgramSwitches withBlank(CommandTextFromArguments({"/path:/a b/q2"}, "/h"));
    const SwitchWord* path = withBlank.Find("/path:");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->value, "\\a b\\q2");
}

} // namespace
} // namespace vel
