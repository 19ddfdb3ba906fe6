#include "core/text.h"
#include "support/launcher_fixture.h"

namespace vel {
namespace {

struct NamedFileTest : test::LauncherTest {
    NamedFileTest() {
        Make();
        tp.dir.MakeDir("outside");
    }
    std::string Use(const std::string& value) { return launcher->namedFile.MapToUse(value); }
    // The path as it arrives from the command line: backslashes, the case as given.
    std::string Arg(const std::string& rel) {
        std::string p = tp.dir / rel;
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    }
};

TEST_F(NamedFileTest, APathIsCopiedIntoBaseq2OnceAndFoundAfterwards) {
    tp.dir.WriteFile("outside/Arena9.BSP", "bsp");
    EXPECT_EQ(Use(Arg("outside/Arena9.BSP")), "arena9");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/arena9.bsp"), "bsp");
    EXPECT_TRUE(Has("\tno maps\\ in baseq2, creating one..."));
    tp.log.lines.clear();

    Make("/delfile");
    launcher->globals.DebugMode = true;
    EXPECT_EQ(Use(Arg("outside/Arena9.BSP")), "arena9");
    EXPECT_TRUE(Has("\tmap found in baseq2, no need to copy"));
    EXPECT_TRUE(std::filesystem::exists(tp.dir / "outside/Arena9.BSP")); // not deleted
}

TEST_F(NamedFileTest, FoundInTheCurrentModIsNotCopied) {
    tp.dir.WriteFile("outside/ctf9.bsp", "bsp");
    tp.dir.MakeDir("start/ctf/maps");
    tp.dir.WriteFile("start/ctf/maps/ctf9.bsp", "mod");
    frm().cboPatchName.SetText("ctf");
    EXPECT_EQ(Use(Arg("outside/ctf9.bsp")), "ctf9");
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/maps"));
    EXPECT_TRUE(Has("\tmap found in current mod dir, no need to copy"));
}

TEST_F(NamedFileTest, DemosCinematicsAndOtherFilesGoWhereTheyBelong) {
    Make("/delfile");
    tp.dir.WriteFile("outside/duel.dm2", "dm2");
    tp.dir.WriteFile("outside/intro.cin", "cin");
    tp.dir.WriteFile("outside/server.cfg", "cfg");
    EXPECT_EQ(Use(Arg("outside/duel.dm2")), "duel.dm2");
    EXPECT_EQ(Use(Arg("outside/intro.cin")), "intro.cin");
    EXPECT_EQ(Use(Arg("outside/server.cfg")), "server.cfg");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/demos/duel.dm2"), "dm2");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/video/intro.cin"), "cin");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/server.cfg"), "cfg");
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "outside/duel.dm2")); // "/delfile"
    EXPECT_EQ(FileTypeDir("X.DM2"), "demos\\");
}

TEST_F(NamedFileTest, BareNamesLoseOnlyTheirExtension) {
    EXPECT_EQ(Use("q2dm1.bsp"), "q2dm1");
    EXPECT_EQ(Use("demo1.dm2"), "demo1.dm2");
}

TEST_F(NamedFileTest, AskedForAName) {
    frm().cboMapName.SetText("base1");
    tp.dialogs.ExpectInput("Enter the name of the map", "Enter The Map Name", "q2dm8.bsp");
    EXPECT_EQ(Use("?"), "q2dm8");
    tp.dialogs.ExpectInput("Enter the name of the map", "Enter The Map Name", "");
    EXPECT_THROW(Use("?"), ProgramEnd);
    EXPECT_TRUE(Has("\tno map, closing Velmora..."));
}

TEST_F(NamedFileTest, CopyFailureClosesTheLauncherShowingThePathsAsGiven) {
    std::string missing = Arg("outside/My Maps/Gone.bsp");
    tp.dialogs.ExpectMessage("Error copying '" + (tp.dir / "outside/My Maps/Gone.bsp") +
                                 "'\r\nto '" + tp.Start() + "/baseq2/maps/gone.bsp'",
                             "Can't Copy 'Gone.bsp'", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    EXPECT_THROW(Use(missing), ProgramEnd);
    EXPECT_TRUE(Has("\terror copying map, closing Velmora..."));
}

TEST_F(NamedFileTest, APathIsFoundWithTheCaseItWasGivenIn) {
    // Two files whose names differ only in case: the one named is copied and deleted.
    Make("/delfile");
    tp.dir.MakeDir("outside/Maps");
    tp.dir.MakeDir("outside/maps");
    tp.dir.WriteFile("outside/Maps/Arena.bsp", "named");
    tp.dir.WriteFile("outside/maps/arena.bsp", "other");
    EXPECT_EQ(Use(Arg("outside/Maps/Arena.bsp")), "arena");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/arena.bsp"), "named");
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "outside/Maps/Arena.bsp"));
    EXPECT_EQ(tp.dir.ReadFile("outside/maps/arena.bsp"), "other");
}

TEST_F(NamedFileTest, ANameTheCommandLineCouldNotCarryIsNeverCopied) {
    tp.dir.MakeDir("outside/a\"b");
    tp.dir.WriteFile("outside/a\"b/x.bsp", "bsp");
    tp.dialogs.ExpectMessage("Error copying '" + (tp.dir / "outside/a\"b/x.bsp") + "'\r\nto '" +
                                 tp.Start() + "/baseq2/maps/x.bsp'",
                             "Can't Copy 'x.bsp'", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    EXPECT_THROW(launcher->namedFile.MapToUse(Arg("outside/a\"b/x.bsp"), false), ProgramEnd);
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/maps/x.bsp"));
}

} // namespace
} // namespace vel
