/*
 * Checks how the launcher places a file named on the command line or dropped on its window.
 * namedFile.MapToUse copies maps, demos, cinematics and other files into the matching folder under
 * start/baseq2, unless the map is already in baseq2 or the current mod. It returns the name the
 * game will load, and with /delfile it deletes the source. On the command-line path a failure
 * shows a critical message and throws ProgramEnd, while a failed drop only shows the message.
 * Names holding a backslash, a quote or a control character are refused before anything is copied
 * or deleted.
 */
#include "core/shared_routines.h"
#include "core/text.h"
#include "platform/command_text.h"
#include "support/launcher_fixture.h"

namespace vel {
namespace {

// Builds a launcher with no switches, plus an outside folder beyond the game tree that serves as
// the source of most copied files.
struct NamedFileTest : test::LauncherTest {
    NamedFileTest() {
        Make();
        tp.dir.MakeDir("outside");
    }
    // Returns what the game is told to load for value, copying the file into place first when
    // needed.
    std::string Use(const std::string& value) { return launcher->namedFile.MapToUse(value); }
    // The path as it arrives from the command line: backslashes, the case as given.
    std::string Arg(const std::string& rel) {
        // tp.dir / rel gives forward slashes; turning them into backslashes mimics a command-line
        // path while leaving the letter case untouched.
        std::string p = tp.dir / rel;
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    }
};

TEST_F(NamedFileTest, APathIsCopiedIntoBaseq2OnceAndFoundAfterwards) {
    // The returned map name is lowercased and loses .bsp, and the copy is written as
    // maps/arena9.bsp under baseq2.
    tp.dir.WriteFile("outside/Arena9.BSP", "bsp");
    EXPECT_EQ(Use(Arg("outside/Arena9.BSP")), "arena9");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/arena9.bsp"), "bsp");
    EXPECT_TRUE(Has("\tno maps\\ in baseq2, creating one..."));
    tp.log.lines.clear();

    // A fresh launcher with /delfile finds the copy already in baseq2 and skips copying, so the
    // source is not deleted either.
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
    // Choosing ctf makes start/ctf the current mod; its maps folder already holds ctf9.bsp, so
    // baseq2/maps is never even created.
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
    // Demos and cinematics come back with their extension, unlike maps, and a .cfg lands directly
    // in baseq2.
    EXPECT_EQ(Use(Arg("outside/duel.dm2")), "duel.dm2");
    EXPECT_EQ(Use(Arg("outside/intro.cin")), "intro.cin");
    EXPECT_EQ(Use(Arg("outside/server.cfg")), "server.cfg");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/demos/duel.dm2"), "dm2");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/video/intro.cin"), "cin");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/server.cfg"), "cfg");
    // With /delfile each source is removed after its copy succeeds.
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "outside/duel.dm2")); // "/delfile"
    // The extension matches regardless of case, and the folder comes back with a trailing
    // backslash.
    EXPECT_EQ(FileTypeDir("X.DM2"), "demos\\");
}

TEST_F(NamedFileTest, BareNamesLoseOnlyTheirExtension) {
    // A bare name has no path to copy from, so a .bsp only loses its extension and a demo name
    // stays whole.
    EXPECT_EQ(Use("q2dm1.bsp"), "q2dm1");
    EXPECT_EQ(Use("demo1.dm2"), "demo1.dm2");
}

TEST_F(NamedFileTest, AskedForAName) {
    frm().cboMapName.SetText("base1");
    // A ? asks for the map in an input box; the answer goes through the same .bsp stripping, and
    // an empty answer ends the program.
    tp.dialogs.ExpectInput("Enter the name of the map", "Enter The Map Name", "q2dm8.bsp");
    EXPECT_EQ(Use("?"), "q2dm8");
    tp.dialogs.ExpectInput("Enter the name of the map", "Enter The Map Name", "");
    EXPECT_THROW(Use("?"), ProgramEnd);
    EXPECT_TRUE(Has("\tno map, closing Velmora..."));
}

TEST_F(NamedFileTest, CopyFailureClosesTheLauncherShowingThePathsAsGiven) {
    std::string missing = Arg("outside/My Maps/Gone.bsp");
    // The message shows the source path as built from tp.dir, in its original case, and the
    // destination under start with a lowercased name.
    tp.dialogs.ExpectMessage("Error copying '" + (tp.dir / "outside/My Maps/Gone.bsp") +
                                 "'\r\nto '" + tp.Start() + "/baseq2/maps/gone.bsp'",
                             "Can't Copy 'Gone.bsp'", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    EXPECT_THROW(Use(missing), ProgramEnd);
    EXPECT_TRUE(Has("\terror copying map, closing Velmora..."));

    // A folder named like the map, in maps itself, is no map there: it cannot be copied either.
    tp.dir.MakeDir("start/baseq2/maps/inner.bsp");
    tp.dialogs.ExpectMessage("Error copying '" + tp.Start() + "/baseq2/maps/inner.bsp'\r\nto '" +
                                 tp.Start() + "/baseq2/maps/inner.bsp'",
                             "Can't Copy 'inner.bsp'", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    EXPECT_THROW(Use(Arg("start/baseq2/maps/inner.bsp")), ProgramEnd);
    // The failed copy leaves the folder where it was.
    EXPECT_TRUE(std::filesystem::is_directory(tp.dir / "start/baseq2/maps/inner.bsp"));
}

TEST_F(NamedFileTest, AFileDroppedOnTheWindowIsPlacedAsMapPlacesIt) {
    // Drops run with /delfile and debug on; a name the drag refuses is never dropped, so the map
    // box keeps the previous drop's value.
    Make("/delfile /debug");
    launcher->globals.DebugMode = true;
    tp.dir.WriteFile("outside/Arena Drop.BSP", "bsp");
    tp.dir.WriteFile("outside/run1.DM2", "dm2");
    struct Case {
        std::string file;
        bool wanted;
        std::string box, copy;
    };
    for (const Case& c : std::vector<Case>{
             {"outside/Arena Drop.BSP", true, "arena drop", "start/baseq2/maps/arena drop.bsp"},
             {"outside/run1.DM2", true, "run1.dm2", "start/baseq2/demos/run1.dm2"},
             {"outside/readme.txt", false, "run1.dm2", ""},
             {"outside/intro.cin.zip", false, "run1.dm2", ""},
         }) {
        SCOPED_TRACE(c.file);
        // The drag is judged on the name alone: readme.txt and intro.cin.zip were never written,
        // and a trailing .zip is refused even with .cin before it.
        EXPECT_EQ(frm().Form_OLEDragOver(tp.dir / c.file), c.wanted);
        if (!c.wanted) continue;
        frm().Form_OLEDragDrop(tp.dir / c.file);
        EXPECT_EQ(frm().cboMapName.Text(), c.box);
        EXPECT_TRUE(std::filesystem::exists(tp.dir / c.copy));
        // A drop never deletes what the player dragged, whatever the launcher was started with.
        EXPECT_TRUE(std::filesystem::exists(tp.dir / c.file));
    }
    // The log records the dropped path as given.
    EXPECT_TRUE(Has("file dropped on the window : " + tp.dir / "outside/Arena Drop.BSP"));
}

TEST_F(NamedFileTest, ADroppedFileThatCannotBeCopiedIsToldAndTheLauncherStays) {
    // gone.bsp does not exist, so the drop's copy fails; the launcher shows the message and keeps
    // running with q2dm1 still in the box.
    frm().cboMapName.SetText("q2dm1");
    tp.dialogs.ExpectMessage("Error copying '" + tp.dir / "outside/gone.bsp" + "'\r\nto '" +
                                 tp.Start() + "/baseq2/maps/gone.bsp'",
                             "Can't Copy 'gone.bsp'", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    frm().Form_OLEDragDrop(tp.dir / "outside/gone.bsp");
    EXPECT_EQ(frm().cboMapName.Text(), "q2dm1");
    EXPECT_TRUE(Has("\terror copying map"));
}

TEST_F(NamedFileTest, APathIsFoundWithTheCaseItWasGivenIn) {
    // Two files whose names differ only in case: the one named is copied and deleted.
    Make("/delfile");
    // Maps and maps are separate folders where case matters; only the one matching the given case
    // is copied and then deleted.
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
    tp.dialogs.ExpectMessage("The file '" + (tp.dir / "outside/a\"b/x.bsp") +
                                 "' does not exist.\r\nA file name cannot hold \" or \\.",
                             "File Does Not Exist", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    // A quote in a folder name keeps the path from being read whole, so the launcher reports the
    // file as missing and ends before copying.
    EXPECT_THROW(launcher->namedFile.MapToUse(Arg("outside/a\"b/x.bsp"), false), ProgramEnd);
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/maps/x.bsp"));
    EXPECT_TRUE(Has("\tmap name cannot be read whole, closing Velmora..."));
}

// Opened by the desktop as `velmora /map:<file> /delfile`: a name holding a backslash or a
// quote names no other file, is never copied, and "/delfile" deletes nothing.
TEST_F(NamedFileTest, ADownloadWhoseNameHoldsABackslashOrAQuoteCopiesAndDeletesNothing) {
    tp.dir.WriteFile("thesis", "my thesis");
    tp.dir.MakeDir("Maps");
    tp.dir.WriteFile("Maps/keep.bsp", "my map");
    struct Case {
        std::string download, shown; // in outside/, and as the message names it
    };
    for (const Case& c :
         {Case{"..\\thesis", "..\"thesis"}, Case{"..\\Maps\\keep.bsp", "..\"Maps\"keep.bsp"},
          Case{"a\"b.bsp", "a\"b.bsp"}, Case{"..\\thesis x", "..\"thesis"}}) {
        SCOPED_TRACE(c.download);
        tp.dir.WriteFile("outside/" + c.download, "IBSP download");
        std::string shown = tp.dir / ("outside/" + c.shown);
        // The arguments become command text as the desktop would pass them; ProcessCommandLine
        // then reads back the shown name, which for the spaced case stops at the space.
        Make(CommandTextFromArguments({"/map:" + (tp.dir / ("outside/" + c.download)), "/delfile"},
                                      tp.Home()));
        tp.dialogs.ExpectMessage(
            "The file '" + shown + "' does not exist.\r\nA file name cannot hold \" or \\.",
            "File Does Not Exist", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
        EXPECT_THROW(launcher->switches.ProcessCommandLine(), ProgramEnd);
        // Nothing above or inside outside changed: no file was copied into baseq2 and none was
        // deleted.
        EXPECT_EQ(tp.dir.ReadFile("thesis"), "my thesis");
        EXPECT_EQ(tp.dir.ReadFile("Maps/keep.bsp"), "my map");
        EXPECT_EQ(tp.dir.ReadFile("outside/" + c.download), "IBSP download");
        EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/thesis"));
        EXPECT_FALSE(std::filesystem::exists(tp.dir / "start/baseq2/maps/keep.bsp"));
    }
}

TEST_F(NamedFileTest, ADroppedNameHoldingABackslashOrAQuoteIsRefusedNamingTheCharacter) {
    tp.dir.WriteFile("thesis.bsp", "my thesis");
    frm().cboMapName.SetText("q2dm1");
    struct Case {
        std::string file, character;
    };
    // On a drop the refusal names the character found, and neither the map box nor baseq2 changes.
    for (const Case& c : {Case{"..\\thesis.bsp", "\\"}, Case{"say \"hi\".dm2", "\""}}) {
        SCOPED_TRACE(c.file);
        tp.dir.WriteFile("outside/" + c.file, "dropped");
        tp.dialogs.ExpectMessage(
            "'" + tp.dir / ("outside/" + c.file) +
                "' cannot be placed.\r\nA file name cannot hold " + c.character + ".",
            "Can't Copy '" + c.file + "'", MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
        frm().Form_OLEDragDrop(tp.dir / ("outside/" + c.file));
        EXPECT_EQ(frm().cboMapName.Text(), "q2dm1");
        EXPECT_EQ(tp.dir.ReadFile("thesis.bsp"), "my thesis");
        EXPECT_TRUE(std::filesystem::is_empty(tp.dir / "start/baseq2"));
    }
}

// Another file put in the opened file's place while it is copied.
struct SwappedAfterCopy : PosixFileSystem {
    using PosixFileSystem::PosixFileSystem;
    // Path of a file to move over the source right after it has been copied.
    std::string replacement;
    // Copies as usual, then renames replacement onto the source, so the later /delfile step finds
    // a different file at that path; the copy's result is passed back unchanged.
    bool Copy(const std::string& from, const std::string& to) override {
        bool ok = PosixFileSystem::Copy(from, to);
        std::filesystem::rename(replacement, NativePath(from));
        return ok;
    }
};

// A line break or another control character in the name cannot reach the game: such a file is
// neither copied nor deleted, opened by the desktop or dropped on the window.
TEST_F(NamedFileTest, ANameHoldingAControlCharacterIsRefusedNamingIt) {
    struct Case {
        std::string file, shown, character;
    };
    // Each name is refused both from the command line with /delfile and from a drop. The message
    // shows ? in place of the character, calling a newline a line break and anything else a
    // control character.
    for (const Case& c : {Case{"new\nline.bsp", "new?line.bsp", "a line break"},
                          Case{"bell\a.dm2", "bell?.dm2", "a control character"}}) {
        SCOPED_TRACE(c.file);
        tp.dir.WriteFile("outside/" + c.file, "IBSP download");
        // Shown with a "?" for the character, which would break the box's line and title.
        const std::string box = "'" + tp.dir / ("outside/" + c.shown) +
                                "' cannot be placed.\r\nA file name cannot hold " + c.character +
                                ".";
        const std::string title = "Can't Copy '" + c.shown + "'";
        Make(CommandTextFromArguments({"/map:" + (tp.dir / ("outside/" + c.file)), "/delfile"},
                                      tp.Home()));
        tp.dialogs.ExpectMessage(box, title, MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
        EXPECT_THROW(launcher->switches.ProcessCommandLine(), ProgramEnd);
        EXPECT_TRUE(Has("\tname holds " + c.character + ", closing Velmora..."));

        frm().cboMapName.SetText("q2dm1");
        tp.dialogs.ExpectMessage(box, title, MsgButtons::OK, MsgIcon::Critical, MsgAnswer::OK);
        frm().Form_OLEDragDrop(tp.dir / ("outside/" + c.file));
        EXPECT_EQ(frm().cboMapName.Text(), "q2dm1");
        EXPECT_EQ(tp.dir.ReadFile("outside/" + c.file), "IBSP download");
        EXPECT_TRUE(std::filesystem::is_empty(tp.dir / "start/baseq2"));
    }
    // In a folder's name it stays behind: the copy takes the file's name alone.
    tp.dir.WriteFile("outside/a\nb/x.bsp", "IBSP");
    Make(CommandTextFromArguments({"/map:" + (tp.dir / "outside/a\nb/x.bsp")}, tp.Home()));
    // Without /delfile, a control character only in the folder's name is accepted, and the copy is
    // named x.bsp.
    launcher->switches.ProcessCommandLine();
    EXPECT_EQ(frm().cboMapName.Text(), "x");
    EXPECT_EQ(tp.dir.ReadFile("start/baseq2/maps/x.bsp"), "IBSP");
}

TEST_F(NamedFileTest, DelfileDeletesOnlyTheVeryFileThatWasCopied) {
    tp.dir.WriteFile("outside/arena.bsp", "opened");
    tp.dir.WriteFile("outside/other", "someone else's");
    // During the copy this file system moves outside/other onto arena.bsp. The launcher then shows
    // Unable to delete, yet still returns arena with the opened content copied into baseq2.
    SwappedAfterCopy files(tp.Start(), tp.Home());
    files.replacement = tp.dir / "outside/other";
    Platform swapped{tp.dialogs, files,  tp.settings, tp.shell,
                     tp.clock,   tp.log, "program",   tp.fileTypes};
    Launcher l(swapped, "/delfile");
    tp.dialogs.ExpectMessage("Unable to delete " + tp.dir / "outside/arena.bsp",
                             "Can't Delete arena.bsp", MsgButtons::OK, MsgIcon::Critical,
                             MsgAnswer::OK);
    EXPECT_EQ(l.namedFile.MapToUse(Arg("outside/arena.bsp")), "arena");
    EXPECT_EQ(Read("baseq2/maps/arena.bsp"), "opened");
    // The swapped-in file survives under the opened name, so /delfile removed nothing but the file
    // it copied.
    EXPECT_EQ(tp.dir.ReadFile("outside/arena.bsp"), "someone else's");
}

} // namespace
} // namespace vel
