/*
 * Tests SteamLibraryFolders, which reads library paths from a key-value list text, and
 * QtShell::QuakeFolders, which builds candidate game folders under the home folder in a fixed
 * order. InstallPlacesTest builds a Platform from TestPlatform parts and this shell. It then runs
 * the launcher's start-up search to see which candidate is chosen, stored in the settings and
 * logged.
 */
#include "platform/posix/steam_libraries.h"
#include "platform/qt_shell.h"
#include "support/test_platform.h"
#include "wiring/launcher.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using Folders = std::vector<std::string>;

TEST(SteamLibraries, TheFoldersOfBothLayoutsAndNothingFromDamage) {
    struct Case {
        const char* what;
        std::string vdf;
        Folders folders;
    };
    // Trailing slashes are dropped and escaped quotes are read. Relative, empty and out-of-block
    // paths are skipped, reading stops at damage but keeps earlier paths, and a path repeated
    // after trimming is listed once.
    const std::vector<Case> cases = {
        {"the current layout",
         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/me/.local/share/Steam\"\n"
         "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"2320\"\t\t\"123\"\n\t\t}\n\t}\n"
         "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/Games Disk/SteamLibrary\"\n\t}\n}\n",
         {"/home/me/.local/share/Steam", "/mnt/Games Disk/SteamLibrary"}},
        {"the older layout, escapes read",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
         "\t\"1\"\t\t\"/mnt/a \\\"quoted\\\" lib\"\n\t\"2\"\t\t\"/mnt/b/\"\n}\n",
         {"/mnt/a \"quoted\" lib", "/mnt/b"}},
        {"relative and empty paths and a path outside a numbered block are passed over",
         "\"libraryfolders\"{\"0\"{\"path\" \"SteamLibrary\"}\"1\"{\"path\" \"\"}"
         "\"x\"{\"path\" \"/not/a/library\"}\"2\"{\"path\" \"/ok\"}}",
         {"/ok"}},
        {"damage ends the reading, keeping what came before",
         "\"libraryfolders\"{\"0\"{\"path\" \"/first\"}\"1\"{\"path\" \"/sec",
         {"/first"}},
        {"a stray brace", "}}}{{{\"path\" \"/x\"", {}},
        {"not text at all", std::string("\0\xff\xfe{", 4), {}},
        {"the same library twice", "\"l\"{\"1\" \"/a\" \"2\" \"/a/\"}", {"/a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SteamLibraryFolders(c.vdf), c.folders);
    }
}

// A home folder where the player may keep Quake 2 in several places.
struct InstallPlacesTest : ::testing::Test {
    test::TestPlatform tp;
    std::string home = tp.dir / "fakehome";
    // With an empty search path no opener is involved; only the folder list is used.
    QtShell shell{tp.files, home, ""};
    Platform platform{tp.dialogs, tp.files, tp.settings,  shell,
                      tp.clock,   tp.log,   tp.dir / "p", tp.fileTypes};

    // A Quake 2 folder; with `data` its baseq2 holds the game's pak0.pak (in capitals).
    void Install(const std::string& folder, bool data = true) const {
        tp.dir.MakeDir(folder + "/baseq2");
        if (data) tp.dir.WriteFile(folder + "/baseq2/PAK0.PAK", "PACK");
    }
    void SteamLibraries(const std::string& steam, const std::string& vdf) const {
        tp.dir.WriteFile(steam + "/steamapps/libraryfolders.vdf", vdf);
    }
    // Start-up's search in a folder without Quake 2: where it ends and what it stored.
    std::string Found() {
        // The stored folder holds no game, so the search must fall through to the candidates.
        tp.files.ChangeDir(tp.Start());
        tp.settings.Set("Settings", "Quake2 Dir", tp.dir / "nowhere");
        // The log is cleared so that line indexes count from this run.
        tp.log.lines.clear();
        Launcher l(platform, "");
        l.globals.DebugMode = true;
        l.startup.CheckForQuake();
        // The folder the search moved into must be the one it stored.
        EXPECT_EQ(tp.settings.Exact("Settings", "Quake2 Dir"), tp.files.CurrentDir());
        return tp.files.CurrentDir();
    }
};

TEST_F(InstallPlacesTest, TheOrderOfThePlaces) {
    std::string library = tp.dir / "Second Library";
    // The first listed library is the default data folder itself, and it appears only once in the
    // expected order.
    SteamLibraries("fakehome/.local/share/Steam", "\"libraryfolders\"{\"0\"{\"path\" \"" + home +
                                                      "/.local/share/Steam\"}\"1\"{\"path\" \"" +
                                                      library + "\"}}");
    SteamLibraries("fakehome/.var/app/com.valvesoftware.Steam/.local/share/Steam",
                   "\"libraryfolders\"{\"1\"{\"path\" \"/flatpak/lib\"}}");
    const std::string game = "/steamapps/common/Quake 2";
    EXPECT_EQ(
        shell.QuakeFolders(),
        (Folders{home + "/.steam/steam" + game, home + "/.local/share/Steam" + game, library + game,
                 home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam" + game,
                 "/flatpak/lib" + game, home + "/GOG Games/Quake II", home + "/Games/quake2",
                 home + "/.yq2", "/usr/share/games/quake2", "/usr/local/share/games/quake2"}));
}

TEST_F(InstallPlacesTest, TheFirstPlaceHoldingTheGameIsFoundStoredAndLogged) {
    const std::string game = "/steamapps/common/Quake 2";
    std::string library = tp.dir / "Second Library";
    // A baseq2 without PAK0.PAK is not an installation and is passed over.
    Install("fakehome/.yq2", false); // saved configs only: no installation
    Install("fakehome/Games/quake2");
    Install("fakehome/GOG Games/Quake II");
    // Of the two real installations, the one earlier in the order wins.
    EXPECT_EQ(Found(), home + "/GOG Games/Quake II");
    // Index 2 is the third line logged since the clear, with debug mode on.
    EXPECT_EQ(tp.log.lines.at(2), "Quake2 found in " + home + "/GOG Games/Quake II");

    Install("Second Library" + game);
    SteamLibraries("fakehome/.steam/steam",
                   "\"libraryfolders\"{\"1\"{\"path\" \"" + library + "\"}}");
    // A library listed from the first data folder is searched before every fixed folder.
    EXPECT_EQ(Found(), library + game);

    Install("fakehome/.local/share/Steam" + game);
    // The default game folder under .local/share/Steam is preferred over the library listed in
    // .steam/steam.
    EXPECT_EQ(Found(), home + "/.local/share/Steam" + game);
}

TEST_F(InstallPlacesTest, ADamagedOrHugeLibraryListIsPassedOver) {
    std::string library = tp.dir / "lib";
    Install("lib/steamapps/common/Quake 2");
    Install("fakehome/.yq2");
    std::string huge =
        "\"libraryfolders\"{\"1\"{\"path\" \"" + library + "\"}}" + std::string(2 << 20, ' ');
    SteamLibraries("fakehome/.steam/steam", huge);
    // This list is cut off inside a path and trails braces, so it yields no usable entry.
    SteamLibraries("fakehome/.local/share/Steam",
                   "\"libraryfolders\"{\"1\"{\"path\" \"" + library + std::string(100, '{'));
    // With both lists ignored, the search reaches the fixed .yq2 folder, which holds the game.
    EXPECT_EQ(Found(), home + "/.yq2");
}

} // namespace
} // namespace vel
