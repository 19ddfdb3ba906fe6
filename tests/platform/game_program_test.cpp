#include "platform/posix/game_program.h"
#include "support/fake_game.h"
#include "support/test_platform.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace vel {
namespace {

using Words = std::vector<std::string>;

// A Quake 2 folder with a blank and a quote in its name, and a folder standing for PATH.
struct GameFolders {
    test::TempDir dir;
    std::string q2 = dir / "Quake 2 \"gold\"";
    std::string bin = dir / "bin";
    GameFolders() {
        dir.MakeDir("Quake 2 \"gold\"/baseq2");
        dir.MakeDir("bin");
    }
    void Program(const std::string& path) const { test::WriteFakeGame(path); }
    void WindowsProgram(const std::string& path) const {
        std::ofstream(path, std::ios::binary) << "MZ\x90\0PE";
    }
    void Plain(const std::string& path) const { std::ofstream(path) << "#!/bin/sh\n"; }
    GameStart Find(const std::string& line, const std::string& chosen = "") const {
        return FindGameProgram(line, q2, chosen, bin);
    }
    // Starts what was found and gives what the program got.
    test::GameRecord Started(const GameStart& game) const {
        EXPECT_TRUE(SpawnDetached(game.program, game.arguments, q2));
        auto record = test::WaitForRecord(game.program);
        EXPECT_TRUE(record.has_value()) << game.program;
        return record.value_or(test::GameRecord{});
    }
};

struct GameProgramTest : ::testing::Test, GameFolders {};

TEST_F(GameProgramTest, TheOrderOfPlacesWithTheWordsAndFolderTheProgramGets) {
    struct Case {
        const char* what;
        std::function<void(GameFolders&)> setUp;
        std::string line, chosen; // a chosen path starting with "/" is in the temporary folder
        std::string program;      // relative to the temporary folder
        Words args;               // what the program got; "@" starts a path in the Quake 2 folder
    };
    const std::string line = "Quake2.exe +set game \"my mod\" +exec VelServer.cfg";
    const Words args{"+set", "game", "\"my mod\"", "+exec", "VelServer.cfg"};
    const std::vector<Case> cases = {
        {"a wrapper quake2.exe wins over a native engine beside it",
         [](GameFolders& t) {
             t.Program(t.q2 + "/QUAKE2.EXE");
             t.Program(t.q2 + "/quake2");
         },
         line, "", "Quake 2 \"gold\"/QUAKE2.EXE", args},
        {"quake2 in the folder",
         [](GameFolders& t) {
             t.Plain(t.q2 + "/quake2.exe"); // a quake2.exe that cannot run is passed over
             t.Program(t.q2 + "/quake2");
             t.Program(t.bin + "/quake2");
         },
         line, "", "Quake 2 \"gold\"/quake2", args},
        {"an engine name in any letter case, the first of the three names",
         [](GameFolders& t) {
             t.Program(t.q2 + "/YQuake2");
             t.Program(t.q2 + "/Q2Pro");
         },
         line, "", "Quake 2 \"gold\"/Q2Pro", args},
        {"q2pro only on PATH", [](GameFolders& t) { t.Program(t.bin + "/q2pro"); }, line, "",
         "bin/q2pro", args},
        {"a Windows quake2.exe through wine on PATH",
         [](GameFolders& t) {
             t.WindowsProgram(t.q2 + "/Quake2.exe");
             t.Program(t.bin + "/wine");
         },
         line, "", "bin/wine",
         Words{"@/Quake2.exe", "+set", "game", "\"my mod\"", "+exec", "VelServer.cfg"}},
        {"the setting wins over everything",
         [](GameFolders& t) {
             t.Program(t.q2 + "/quake2.exe");
             t.Program(t.dir / "engines/my engine");
         },
         line, "/engines/my engine", "engines/my engine", args},
        {"the setting as a name found on PATH",
         [](GameFolders& t) {
             t.Program(t.q2 + "/quake2.exe");
             t.Program(t.bin + "/q2pro-beta");
         },
         line, "q2pro-beta", "bin/q2pro-beta", args},
        {"a first word in quotes", [](GameFolders& t) { t.Program(t.q2 + "/quake2.exe"); },
         "\"Quake2.exe\" +set a 1", "", "Quake 2 \"gold\"/quake2.exe", Words{"+set", "a", "1"}},
        {"another program named by the line is looked for as named",
         [](GameFolders& t) { t.Program(t.bin + "/q2pro"); }, "q2pro +map base1", "", "bin/q2pro",
         Words{"+map", "base1"}},
        {"bytes that are not UTF-8 reach the game as they are",
         [](GameFolders& t) { t.Program(t.q2 + "/quake2.exe"); },
         "Quake2.exe +set hostname \"Caf\xE9\" +map caf\xE9", "", "Quake 2 \"gold\"/quake2.exe",
         Words{"+set", "hostname", "\"Caf\xE9\"", "+map", "caf\xE9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolders t;
        std::filesystem::create_directories(t.dir / "engines");
        c.setUp(t);
        std::string chosen = c.chosen.rfind('/', 0) == 0 ? t.dir.path() + c.chosen : c.chosen;
        GameStart game = t.Find(c.line, chosen);
        EXPECT_EQ(game.program, t.dir / c.program);
        test::GameRecord got = t.Started(game);
        EXPECT_EQ(got.workingDir, t.q2);
        Words expected = c.args;
        for (auto& word : expected)
            if (word.rfind('@', 0) == 0) word = t.q2 + word.substr(1);
        EXPECT_EQ(got.args, expected);
    }
}

TEST_F(GameProgramTest, TheAbsolutePathOfTheGameIsHonouredInQuotes) {
    Program(q2 + "/quake2");
    dir.MakeDir("Q2 Two");
    Program(dir / "Q2 Two/quake2.exe");
    GameStart game = Find("\"" + dir / "Q2 Two/quake2.exe\" +set a 1");
    EXPECT_EQ(game.program, dir / "Q2 Two/quake2.exe");
    test::GameRecord got = Started(game);
    EXPECT_EQ(got.args, (Words{"+set", "a", "1"}));
    EXPECT_EQ(got.workingDir, q2);
}

TEST_F(GameProgramTest, NothingFoundNamesEveryPlaceTried) {
    Plain(q2 + "/quake2.exe");
    dir.MakeDir("Quake 2 \"gold\"/q2pro");
    WindowsProgram(bin + "/quake2"); // a Windows program on PATH is not an engine
    GameStart game = FindGameProgram("Quake2.exe +map base1", q2, "", bin + "::relative");
    EXPECT_EQ(game.program, "");
    EXPECT_EQ(game.tried, (Words{q2 + "/quake2.exe: not executable", q2 + "/quake2: not found",
                                 q2 + "/q2pro: a folder", q2 + "/yquake2: not found",
                                 bin + "/quake2: a Windows program", bin + "/q2pro: not found",
                                 bin + "/yquake2: not found"}));
    EXPECT_FALSE(SpawnDetached(game.program, game.arguments, q2));
}

TEST_F(GameProgramTest, AGameProgramThatCannotRunIsRefusedWithTheReason) {
    Program(q2 + "/quake2.exe"); // never a way round the player's choice
    Plain(dir / "not executable");
    WindowsProgram(dir / "game.exe");
    dir.MakeDir("a folder");
    struct Case {
        std::string chosen, tried;
    };
    for (const Case& c : std::vector<Case>{
             {dir / "missing", dir / "missing: not found"},
             {dir / "a folder", dir / "a folder: a folder"},
             {dir / "not executable", dir / "not executable: not executable"},
             {dir / "game.exe", dir / "game.exe: a Windows program, and wine is not on PATH"},
             {"q2pro", q2 + "/q2pro: not found"},
         }) {
        SCOPED_TRACE(c.chosen);
        GameStart game = Find("Quake2.exe +map base1", c.chosen);
        EXPECT_EQ(game.program, "");
        ASSERT_FALSE(game.tried.empty());
        EXPECT_EQ(game.tried[0], c.tried);
    }
    // A name with characters a shell would read is only ever a file name.
    GameStart odd = Find("Quake2.exe", "x; touch " + dir / "pwned");
    EXPECT_EQ(odd.program, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

} // namespace
} // namespace vel
