/*
 * Tests how FindGameProgram turns the game's command line, the Quake 2 folder, a chosen program
 * and a PATH string into a GameStart (the program, its arguments, and each place tried with why it
 * failed), and how SpawnDetached then runs that. Each start is judged by what the program itself
 * recorded: its arguments and its working directory. The later tests watch a started game. The
 * callback reports a GameEnd with exit status, signal, time and last output lines from another
 * thread, and Watched carries it back. The output file is held to a size, even through the
 * separate velmora_spawn_game helper after that helper has exited.
 */
#include "platform/posix/game_program.h"
#include "support/fake_game.h"
#include "support/test_platform.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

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
    // Writes the bytes of a Windows program with no execute bit.
    void WindowsProgram(const std::string& path) const {
        std::ofstream(path, std::ios::binary) << "MZ\x90\0PE";
    }
    // A script with no execute bit: present but not runnable.
    void Plain(const std::string& path) const { std::ofstream(path) << "#!/bin/sh\n"; }
    // bin stands in for the whole PATH.
    GameStart Find(const std::string& line, const std::string& chosen = "") const {
        return FindGameProgram(line, q2, chosen, bin);
    }
    // Starts what was found and gives what the program got.
    test::GameRecord Started(const GameStart& game) const {
        // The program runs with the Quake 2 folder as its working directory.
        EXPECT_TRUE(SpawnDetached(game.program, game.arguments, q2));
        auto record = test::WaitForRecord(game.program);
        EXPECT_TRUE(record.has_value()) << game.program;
        // On failure an empty record is returned, so the comparisons after it still run and
        // report.
        return record.value_or(test::GameRecord{});
    }
};

// Each test gets one GameFolders as its base; the table test builds a fresh one per case so the
// setups never mix.
struct GameProgramTest : ::testing::Test, GameFolders {};

TEST_F(GameProgramTest, TheOrderOfPlacesWithTheWordsAndFolderTheProgramGets) {
    struct Case {
        const char* what;
        std::function<void(GameFolders&)> setUp;
        std::string line, chosen; // a chosen path starting with "/" is in the temporary folder
        std::string program;      // relative to the temporary folder
        Words args;               // what the program got; "@" starts a path in the Quake 2 folder
    };
    // The first word names the game and the rest is passed on word by word with its quotes kept,
    // so "\"my mod\"" stays one word with its quote marks.
    const std::string line = "Quake2.exe +set game \"my mod\" +exec VelServer.cfg";
    const Words args{"+set", "game", "\"my mod\"", "+exec", "VelServer.cfg"};
    const std::vector<Case> cases = {
        {"a wrapper quake2.exe wins over a native engine beside it",
         [](GameFolders& t) {
             // A quake2.exe that runs is taken before a native quake2, whatever the case of its
             // name.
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
             // Of the engine names, q2pro is tried before yquake2, and both match in any case.
             t.Program(t.q2 + "/YQuake2");
             t.Program(t.q2 + "/Q2Pro");
         },
         line, "", "Quake 2 \"gold\"/Q2Pro", args},
        {"q2pro only on PATH", [](GameFolders& t) { t.Program(t.bin + "/q2pro"); }, line, "",
         "bin/q2pro", args},
        {"a Windows quake2.exe through wine on PATH",
         [](GameFolders& t) {
             // In the folder, a Windows quake2.exe is run by wine from PATH, with the exe's full
             // path as wine's first argument.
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
        // A chosen value beginning with "/" is placed in this case's temporary folder, e.g.
        // "/engines/my engine" becomes t.dir + "/engines/my engine"; a bare name like "q2pro-beta"
        // is passed as it is.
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
    // A quoted absolute path is used as given, even though the Quake 2 folder holds its own
    // quake2; the game still starts in the Quake 2 folder.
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
    // A folder listed twice on PATH is tried once.
    GameStart game =
        FindGameProgram("Quake2.exe +map base1", q2, "", bin + "::relative:" + bin + "/");
    EXPECT_EQ(game.program, "");
    // The Quake 2 folder is searched for quake2.exe, quake2, q2pro and yquake2, then PATH for the
    // last three, each with the reason it failed.
    EXPECT_EQ(game.tried, (Words{q2 + "/quake2.exe: not executable", q2 + "/quake2: not found",
                                 q2 + "/q2pro: a folder", q2 + "/yquake2: not found",
                                 bin + "/quake2: a Windows program", bin + "/q2pro: not found",
                                 bin + "/yquake2: not found"}));
    // SpawnDetached refuses an empty program.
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
    // A chosen program that fails is reported first in tried, and nothing is chosen in its place,
    // though quake2.exe would run.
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
    // No shell read the value, so the touch never ran.
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// What a watched start tells, from another thread, and the file its output went to.
struct Watched {
    std::mutex lock;
    std::condition_variable told;
    bool done = false;
    std::optional<GameEnd> end;
    // The callback gets nullptr when there is no end to report; done is set either way, and
    // notify_all wakes Wait under the same lock.
    std::function<void(const GameEnd*)> Callback() {
        return [this](const GameEnd* e) {
            std::lock_guard<std::mutex> hold(lock);
            if (e) end = *e;
            done = true;
            told.notify_all();
        };
    }
    bool Wait() {
        std::unique_lock<std::mutex> hold(lock);
        // Gives up after 20 seconds; false then means the callback never came.
        return told.wait_for(hold, std::chrono::seconds(20), [this] { return done; });
    }
};

TEST_F(GameProgramTest, AWatchedGameThatQuitsAtOnceIsToldWithTheEndOfItsOutput) {
    // The velmora folder under state does not exist yet; the start must make it, with the 0700
    // mode checked at the end.
    std::string output = dir / "state/velmora/game-output.log";
    dir.MakeDir("state");
    std::ofstream(dir / "state/velmora-old") << "x";
    struct Case {
        std::string script;
        int status, signal;
        Words lines;
    };
    std::string many = "i=1; while [ $i -le 20 ]; do echo line $i; i=$((i+1)); done; ";
    for (const Case& c : {Case{"echo 'Error: Couldn'\\''t add required directory x' >&2; exit 1",
                               1,
                               0,
                               {"Error: Couldn't add required directory x"}},
                          Case{many + "exit 3", 3, 0, {}},
                          Case{"printf 'crash\\r\\n'; kill -SEGV $$", 0, 11, {"crash"}}}) {
        // Each case rewrites the same script, so the cases run one after another.
        std::ofstream(q2 + "/quake2") << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(q2 + "/quake2", static_cast<std::filesystem::perms>(0755));
        Watched w;
        ASSERT_TRUE(SpawnDetached(q2 + "/quake2", {}, q2, nullptr, output, w.Callback()));
        ASSERT_TRUE(w.Wait());
        ASSERT_TRUE(w.end.has_value()) << c.script;
        EXPECT_EQ(w.end->exitStatus, c.status);
        EXPECT_EQ(w.end->signal, c.signal);
        EXPECT_LT(w.end->seconds, 10);
        EXPECT_EQ(w.end->outputFile, output);
        Words expected = c.lines;
        if (expected.empty())
            for (int i = 6; i <= 20; ++i)
                expected.push_back("line " + std::to_string(i));
        EXPECT_EQ(w.end->lastLines, expected) << c.script;
        // The output file is readable by its owner only.
        EXPECT_EQ(std::filesystem::status(output).permissions(),
                  static_cast<std::filesystem::perms>(0600));
    }
    EXPECT_EQ(std::filesystem::status(dir / "state/velmora").permissions(),
              static_cast<std::filesystem::perms>(0700));
}

TEST_F(GameProgramTest, AGoodStartAndAGameStillRunningAreSettled) {
    std::string output = dir / "out/game-output.log";
    for (const char* script : {"echo fine; exit 0", "sleep 3"}) {
        std::ofstream(q2 + "/quake2") << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(q2 + "/quake2", static_cast<std::filesystem::perms>(0755));
        // An old output is replaced, never appended to.
        std::filesystem::create_directories(dir / "out");
        std::ofstream(output) << "old run\n";
        Watched w;
        // With 0.5 as the last argument, a clean exit and a game still running are both reported
        // with a null end.
        ASSERT_TRUE(SpawnDetached(q2 + "/quake2", {}, q2, nullptr, output, w.Callback(), 0.5));
        ASSERT_TRUE(w.Wait());
        EXPECT_FALSE(w.end.has_value()) << script;
        // The old run's line is gone; "fine" is kept, and the sleeping game wrote nothing.
        EXPECT_EQ(LastLines(output, 15), script[0] == 'e' ? Words{"fine"} : Words{}) << script;
    }
}

// The launcher closes on run; the game then writes far beyond the size. The file keeps its
// newest bytes all along, and the game writes to its end, never stopped by the pipe.
TEST_F(GameProgramTest, TheOutputIsKeptToItsSizeAfterTheLauncherHasEnded) {
    // The exact text seq 1 300000 prints: 1988895 bytes, well above both sizes kept, 1048576 and
    // 100000.
    std::string numbers;
    for (int i = 1; i <= 300000; ++i)
        numbers += std::to_string(i) + "\n";
    struct Case {
        std::size_t most;
        std::size_t fileLimit; // 0: none; else every file write beyond it fails, as on a full disk
    };
    // 1 MiB, 100000 bytes, and 1 MiB with a 4096-byte file limit.
    for (const Case& c : {Case{1u << 20, 0}, Case{100000, 0}, Case{1u << 20, 4096}}) {
        std::string output = dir / "state/game-output.log";
        std::filesystem::remove(output);
        std::filesystem::remove(q2 + "/quake2.done");
        std::filesystem::remove(q2 + "/quake2.go");
        // It waits (at most 10 s) until the launcher is gone, then writes its numbers and how
        // that went.
        std::ofstream(q2 + "/quake2")
            << "#!/bin/sh\ni=0\nwhile [ ! -e \"$0.go\" ] && [ $i -lt 200 ]; do\n"
               "sleep 0.05; i=$((i+1)); done\n"
               "seq 1 300000\necho \"seq $?\" > \"$0.new\" && mv \"$0.new\" \"$0.done\"\n";
        std::filesystem::permissions(q2 + "/quake2", static_cast<std::filesystem::perms>(0755));
        // The helper takes the output file, the size kept and the file limit, then the game
        // program.
        std::vector<std::string> words{"velmora_spawn_game", output, std::to_string(c.most),
                                       std::to_string(c.fileLimit), q2 + "/quake2"};
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t launcher = 0;
        ASSERT_EQ(
            ::posix_spawn(&launcher, VELMORA_SPAWN_GAME, nullptr, nullptr, argv.data(), environ),
            0);
        int status = -1;
        ASSERT_EQ(::waitpid(launcher, &status, 0), launcher);
        ASSERT_EQ(status, 0) << "the launcher ends at once";
        // The helper has already ended, so all the game's output is written after it is gone.
        std::ofstream(q2 + "/quake2.go") << "";
        std::uintmax_t largest = 0;
        auto size = [&] {
            std::error_code none;
            std::uintmax_t now = std::filesystem::file_size(output, none);
            // A missing file counts 0 toward the largest size seen.
            largest = std::max(largest, none ? 0 : now);
            return now;
        };
        // Polls every 50 ms for up to 30 s, keeping the largest size seen along the way.
        for (int i = 0; i < 600 && !std::filesystem::exists(q2 + "/quake2.done"); ++i) {
            size();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::ifstream done(q2 + "/quake2.done");
        std::string how;
        std::getline(done, how);
        // "seq 0" means no write failed, so the output never stopped the game.
        EXPECT_EQ(how, "seq 0") << c.most << " " << c.fileLimit;
        // With a file limit, the content is not compared; the check is only that the file never
        // grew past the limit.
        if (c.fileLimit) {
            size();
            EXPECT_LE(largest, c.fileLimit);
            continue;
        }
        // Once the game's output has ended, the file is its newest bytes, as many as it keeps.
        std::string expected = numbers.substr(numbers.size() - c.most), kept;
        // The content may still be catching up after seq ends, so it is reread for up to 10 s.
        for (int i = 0; i < 200 && kept != expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            size();
            std::ifstream in(output, std::ios::binary);
            kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // EXPECT_TRUE keeps a failure from printing megabytes; only the size is printed.
        EXPECT_TRUE(kept == expected) << c.most << ": " << kept.size() << " bytes";
        // No size seen at any poll exceeded the amount kept.
        EXPECT_LE(largest, c.most);
        EXPECT_EQ(std::filesystem::status(output).permissions(),
                  static_cast<std::filesystem::perms>(0600));
    }
}

// Where the game's output would be kept is no reason not to play (a state folder left to root
// by one sudo run): the game starts, and its end is told without a file it never had.
TEST_F(GameProgramTest, AnOutputThatCannotBeMadeStillStartsTheGame) {
    // A plain file named "file" makes the output path under it impossible to create.
    std::ofstream(dir / "file") << "x";
    std::ofstream(q2 + "/quake2") << "#!/bin/sh\necho oops; exit 2\n";
    std::filesystem::permissions(q2 + "/quake2", static_cast<std::filesystem::perms>(0755));
    std::string failure;
    Watched w;
    ASSERT_TRUE(SpawnDetached(q2 + "/quake2", {}, q2, &failure, dir / "file/game-output.log",
                              w.Callback()));
    ASSERT_TRUE(w.Wait());
    ASSERT_TRUE(w.end.has_value());
    EXPECT_EQ(w.end->exitStatus, 2);
    // With no output file, the end has an empty outputFile and no lines; failure stays empty
    // because the start itself succeeded.
    EXPECT_EQ(w.end->outputFile, "");
    EXPECT_TRUE(w.end->lastLines.empty());
    EXPECT_EQ(failure, "");
}

} // namespace
} // namespace vel
