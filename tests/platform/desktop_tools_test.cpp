// The launcher's registration as the desktop's own tools read it: xdg-mime, gio, the
// shared-mime-info compiler and desktop-file-validate, on temporary XDG folders.

#include "platform/posix/xdg_file_types.h"
#include "support/fake_game.h"
#include "support/launcher_fixture.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, which RunTool copies so each tool inherits it ahead of the test's own
// variables.
extern char** environ;

namespace vel {
namespace {

// Outcome of one tool run: status is the exit code, or -1 when the spawn failed or the tool did
// not exit normally.
struct ToolResult {
    int status = -1;
    std::string out, err;
};

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program with extra environment, in a folder, and waits for it.
ToolResult RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::string& dir, const std::string& scratch) {
    // The child gets the whole inherited environment with env appended after it, so an entry in
    // env adds a variable, but dropping one from env cannot remove an inherited one.
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    envText.insert(envText.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    // argv and envp point into args and envText, which must outlive the spawn.
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envText)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Output goes to files in the scratch folder, each truncated per run, and is read only after
    // waitpid, so a tool that writes a lot never fills a pipe nobody is reading.
    const std::string out = scratch + "/tool.out", err = scratch + "/tool.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child changes into dir before exec, so relative paths and the tool's own working
    // directory follow it.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    ToolResult r;
    pid_t pid;
    // posix_spawnp searches PATH for argv[0], so tools are named bare.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A tool killed by a signal reports -1, like one that never started.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

// Maps a MIME type to the extension its entries are named by: the map type gives ".bsp", the demo
// type ".dm2", and any other type, the cinematic one included, ".cin".
std::string Extension(const std::string& type) {
    return type == "application/x-quake2-map"    ? ".bsp"
           : type == "application/x-quake2-demo" ? ".dm2"
                                                 : ".cin";
}

// Runs the desktop tools against XDG folders inside the test's temporary directory; the
// system-wide search folders point there too, so only what registration wrote is found.
struct DesktopToolsTest : test::LauncherTest {
    std::string data = tp.dir / "data", config = tp.dir / "config";
    // XDG_CURRENT_DESKTOP=GNOME sends xdg-utils down their GNOME path through gio; the third test
    // removes it to get the generic path.
    std::vector<std::string> env = {"XDG_DATA_HOME=" + data,
                                    "XDG_CONFIG_HOME=" + config,
                                    "XDG_DATA_DIRS=" + tp.dir / "nodata",
                                    "XDG_CONFIG_DIRS=" + tp.dir / "noconfig",
                                    "XDG_STATE_HOME=" + tp.dir / "state",
                                    "XDG_CURRENT_DESKTOP=GNOME",
                                    "QT_QPA_PLATFORM=offscreen"};

    // Registers every type as a user would: the form hook has to be set before ShowFileTypes,
    // which shows the form, and it then presses Associate on it.
    void RegisterEverything(const std::string& program) {
        XdgFileTypes xdg(program, data, config, "/usr/bin:/bin");
        Platform p{tp.dialogs, tp.files, tp.settings, tp.shell, tp.clock, tp.log, "", xdg};
        Launcher registrar(p, "");
        tp.dialogs.onShowForm = [&](Form&) {
            registrar.fileAssociations.frmFileTypes.cmdAssociate.PressFromUser();
        };
        registrar.ShowFileTypes();
    }
    // Tools run in dir, or in the temporary directory when none is given; their output files go to
    // the temporary directory either way.
    ToolResult Run(const std::vector<std::string>& args, const std::string& dir = {}) {
        return RunTool(args, env, dir.empty() ? tp.dir.path() : dir, tp.dir.path());
    }
    // Opens a file with the desktop's default for its type, as a double click in the file
    // manager does, and waits for the game.
    std::optional<test::GameRecord> Open(const std::vector<std::string>& opener,
                                         const std::string& file, const std::string& dir,
                                         const std::string& game) {
        std::vector<std::string> args = opener;
        args.push_back(file);
        ToolResult r = Run(args, dir);
        // A zero status only shows the opener handed the file on; the record is what proves the
        // program got it.
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // The program starts detached; a busy machine may take a while.
        for (int tries = 0; tries < 6; ++tries)
            if (auto record = test::WaitForRecord(game)) return record;
        // After six waits with no record the open counts as failed; every caller ASSERTs on the
        // result.
        return std::nullopt;
    }
};

// Checks each part of the registration with the tool that reads it: globs and header matching
// through xdg-mime query filetype, defaults through query default, the entries through
// desktop-file-validate, and the MIME package through update-mime-database.
TEST_F(DesktopToolsTest, TheToolsFindTheTypesTheDefaultAndAValidEntry) {
    RegisterEverything(tp.dir / "My Games/velmora");
    tp.dir.WriteFile("maps/arena.bsp", std::string("IBSP\x26\0\0\0", 8));
    // noname has no extension, so only its header can make it a map; q1 starts with a different
    // header and must not be taken for one.
    tp.dir.WriteFile("maps/noname", std::string("IBSP\x26\0\0\0", 8));
    tp.dir.WriteFile("maps/q1", std::string("\x1d\0\0\0", 4));
    tp.dir.WriteFile("maps/intro.cin", "cin");
    tp.dir.WriteFile("maps/duel.dm2", "dm2");
    struct Case {
        const char* file;
        const char* type;
    } cases[] = {{"arena.bsp", "application/x-quake2-map"},
                 {"noname", "application/x-quake2-map"}, // by its header alone
                 {"intro.cin", "video/x-quake2-cinematic"},
                 {"duel.dm2", "application/x-quake2-demo"}};
    for (const Case& c : cases) {
        ToolResult r = Run({"xdg-mime", "query", "filetype", tp.dir / "maps/" + c.file});
        // The answer must be exactly the type followed by one newline.
        EXPECT_EQ(r.out, std::string(c.type) + "\n") << c.file << r.err;
    }
    EXPECT_NE(Run({"xdg-mime", "query", "filetype", tp.dir / "maps/q1"}).out,
              "application/x-quake2-map\n");
    // Each type's default must be its open entry, e.g. the map type expects DesktopId(".bsp",
    // "open").
    for (const char* type :
         {"application/x-quake2-map", "application/x-quake2-demo", "video/x-quake2-cinematic"})
        EXPECT_EQ(Run({"xdg-mime", "query", "default", type}).out,
                  XdgFileTypes::DesktopId(Extension(type), "open") + "\n");
    // Three extensions times two verbs gives six entries; each must pass with no output at all, so
    // even a printed hint fails the test.
    for (const char* ext : {".bsp", ".dm2", ".cin"})
        for (const char* verb : {"open", "Velmora"}) {
            std::string entry = XdgFileTypes::DesktopId(ext, verb);
            ToolResult r = Run({"desktop-file-validate", data + "/applications/" + entry});
            EXPECT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_EQ(r.out + r.err, "") << entry;
        }
    ToolResult compiled = Run({"update-mime-database", "-V", data + "/mime"});
    EXPECT_EQ(compiled.status, 0);
    // "arning" matches both "Warning" and "warning".
    EXPECT_EQ(compiled.err.find("arning"), std::string::npos) << compiled.err;
}

// Five names through three openers: gio open and xdg-open go through the type's default, while gio
// launch starts the map's open entry directly. The program path carries $ and backquotes, and the
// names carry quotes, blanks, a leading dash, shell separators, % and a byte that is not UTF-8;
// each must arrive as one unchanged first argument.
TEST_F(DesktopToolsTest, AnyFileNameReachesTheProgramAsOneArgumentThroughEveryOpener) {
    std::string program = tp.dir / "My $Games/vel`mora`";
    std::filesystem::create_directories(tp.dir / "My $Games");
    test::WriteFakeGame(program);
    RegisterEverything(program);
    const std::vector<std::string> openers[] = {
        {"gio", "open"},
        {"xdg-open"},
        {"gio", "launch", data + "/applications/velmora-bsp-open.desktop"}};
    for (const auto& opener : openers)
        for (const std::string name : {"a map.bsp", "it's \"q2\" $HOME `id` 100%.bsp", "-dash.bsp",
                                       "semi;colon & bar|.bsp", "caf\xE9.bsp"}) {
            SCOPED_TRACE(opener[0] + " " + name);
            // Clears the previous run's record so the wait can only find this open's.
            std::filesystem::remove(program + ".record");
            tp.dir.WriteFile("dl/" + name, "IBSP");
            auto record = Open(opener, tp.dir / "dl/" + name, tp.dir.path(), program);
            ASSERT_TRUE(record);
            // The file's full path comes first, then the fixed switches the entry adds.
            EXPECT_EQ(record->args,
                      (std::vector<std::string>{tp.dir / "dl/" + name, "/go:now", "/end",
                                                "/dontsave", "/nomap", "/delfile", "/mod:"}));
        }
}

// A window manager without a desktop: xdg-open reads the entry itself, splitting Exec at
// blanks, and the program path has none here.
TEST_F(DesktopToolsTest, XdgOpensOwnParserStartsTheRegisteredEntryOnTheFile) {
    // Runs through sh because command -v is a shell builtin; a missing mimetype then shows as a
    // non-zero status.
    if (Run({"sh", "-c", "command -v mimetype"}).status != 0)
        GTEST_SKIP() << "xdg-open without a desktop needs mimetype (libfile-mimeinfo-perl)";
    std::string program = tp.dir / "bin/velmora";
    std::filesystem::create_directories(tp.dir / "bin");
    test::WriteFakeGame(program);
    RegisterEverything(program);
    // With no desktop name, xdg-open takes its generic path and reads the default and Exec itself.
    env.erase(std::remove(env.begin(), env.end(), "XDG_CURRENT_DESKTOP=GNOME"), env.end());
    env.push_back("DISPLAY=:velmora-none"); // xdg-open looks up defaults only with a display
    tp.dir.WriteFile("dl/my map.bsp", "IBSP");
    // env -u also removes these variables where they come from the inherited environment, which
    // RunTool keeps ahead of the test's own.
    auto record = Open({"env", "-u", "XDG_CURRENT_DESKTOP", "-u", "DESKTOP_SESSION", "-u",
                        "GNOME_DESKTOP_SESSION_ID", "-u", "KDE_FULL_SESSION", "xdg-open"},
                       tp.dir / "dl/my map.bsp", tp.dir.path(), program);
    ASSERT_TRUE(record);
    // The blank in "my map.bsp" must not split the file name, even though Exec is split at blanks.
    EXPECT_EQ(record->args, (std::vector<std::string>{tp.dir / "dl/my map.bsp", "/go:now", "/end",
                                                      "/dontsave", "/nomap", "/delfile", "/mod:"}));
}

// Runs the real launcher as the registered program: it copies the map into baseq2/maps under a
// lower-case name, writes a server config that loads it, deletes the download and starts the game
// in the Quake 2 folder.
TEST_F(DesktopToolsTest, TheOpenEntryStartsTheLauncherWhichCopiesTheMapAndStartsTheGame) {
    RegisterEverything(VELMORA_BINARY);
    std::string q2 = tp.dir / "Games/Quake 2";
    std::filesystem::create_directories(q2 + "/baseq2/maps");
    test::WriteFakeGame(q2 + "/quake2.exe");
    tp.dir.WriteFile("My Downloads/Big Arena.bsp", "IBSP&map");
    auto record =
        Open({"gio", "open"}, tp.dir / "My Downloads/Big Arena.bsp", q2, q2 + "/quake2.exe");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->workingDir, q2);
    // No mod: the game runs baseq2, hosting the copied map.
    EXPECT_EQ(record->args,
              (std::vector<std::string>{"+set", "deathmatch", "1", "+set", "listen", "1", "+set",
                                        "maxclients", "32", "+exec", "VelServer.cfg"}));
    // value_or("") turns a missing config into a failed find rather than a crash.
    std::string config = tp.dir.ReadFile("Games/Quake 2/baseq2/VelServer.cfg").value_or("");
    // The map line has CRLF ends and the lower-cased name in quotes.
    EXPECT_NE(config.find("\r\nmap \"big arena\"\r\n"), std::string::npos) << config;
    EXPECT_EQ(tp.dir.ReadFile("Games/Quake 2/baseq2/maps/big arena.bsp"), "IBSP&map");
    EXPECT_FALSE(std::filesystem::exists(tp.dir / "My Downloads/Big Arena.bsp")); // /delfile
}

} // namespace
} // namespace vel
