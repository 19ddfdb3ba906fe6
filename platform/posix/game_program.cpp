/*
 * Finds the program that starts the game and starts it detached. FindGameIn splits the command
 * line and takes, in turn, the Game Program setting, an absolute first word, another named first
 * word, or, for quake2.exe, native engines in the Quake 2 folder and then on PATH before the
 * Windows program through wine. Search writes into the caller's GameStart and records each
 * rejected file with its reason in tried. FindGameProgram adds why the program was taken.
 * SpawnDetached starts it in its own session, sends its output through a pump into a private file,
 * and reaps both processes on detached threads that share one Ending.
 */
#include "platform/posix/game_program.h"

#include "core/text.h"
#include "platform/command_split.h"
#include "platform/posix/names_in_any_case.h"
#include "platform/posix/output_pump.h"
#include "platform/posix/replace_file.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vel {

namespace {
// The kind of a candidate file; only Native and Windows can be started.
enum class Kind { Missing, Folder, NotRunnable, Windows, Native };

Kind Examine(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    if (!S_ISREG(st.st_mode)) return Kind::NotRunnable;
    char magic[2] = {};
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ssize_t n = ::read(fd, magic, 2);
        ::close(fd);
        // The "MZ" test comes before the execute bits, so a Windows program marked executable is
        // still run through wine.
        if (n == 2 && magic[0] == 'M' && magic[1] == 'Z') return Kind::Windows;
    }
    // A native program needs an execute bit in its mode and execute permission for this user.
    if ((st.st_mode & 0111) != 0 && ::access(path.c_str(), X_OK) == 0) return Kind::Native;
    return Kind::NotRunnable;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Paths of the folder's entries named `name` in any letter case, the exact spelling first.
std::vector<std::string> InAnyCase(const std::string& dir, const std::string& name) {
    std::vector<std::string> paths;
    for (const auto& f : NamesInAnyCase(dir, name))
        paths.push_back(Join(dir, f));
    return paths;
}

std::vector<std::string> PathFolders(const std::string& searchPath) {
    std::vector<std::string> dirs;
    size_t start = 0;
    // With "<=" the empty piece after a final ":" is visited too, then dropped as not absolute:
    // "/usr/bin:/bin/:" gives "/usr/bin" and "/bin".
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string dir = searchPath.substr(start, end - start);
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        // An empty or relative entry would search the launcher's own folder; a folder listed
        // twice is searched (and told) once.
        if (!dir.empty() && dir[0] == '/' && std::find(dirs.begin(), dirs.end(), dir) == dirs.end())
            dirs.push_back(dir);
        start = end + 1;
    }
    return dirs;
}

const char* Why(Kind k) {
    switch (k) {
    case Kind::Missing:
        return "not found";
    case Kind::Folder:
        return "a folder";
    case Kind::NotRunnable:
        return "not executable";
    case Kind::Windows:
        return "a Windows program, and wine is not on PATH";
    case Kind::Native:
        break;
    }
    return "";
}

// Collects into the caller's GameStart: program, arguments (wine puts the Windows file first) and
// the reasons in tried. The PATH folders are read once, at construction.
class Search {
  public:
    Search(GameStart& result, const std::string& searchPath)
        : result_(result), path_(PathFolders(searchPath)) {}

    // Takes the file when it can be started (a Windows program through wine); otherwise the
    // reason goes to the places tried.
    bool Take(const std::string& file, bool windowsAllowed = true) {
        Kind k = Examine(file);
        if (k == Kind::Native) {
            result_.program = file;
            return true;
        }
        if (k == Kind::Windows && windowsAllowed) {
            std::string wine = Wine();
            if (!wine.empty()) {
                result_.program = wine;
                // The Windows file becomes wine's first argument, ahead of the command line's own.
                result_.arguments.insert(result_.arguments.begin(), file);
                return true;
            }
        }
        result_.tried.push_back(
            file + ": " + (k == Kind::Windows && !windowsAllowed ? "a Windows program" : Why(k)));
        return false;
    }
    // The first file that exists decides; the others are only looked at.
    bool TakeFirstExisting(const std::vector<std::string>& files) {
        for (const auto& f : files) {
            // A folder or an unrunnable file met first ends the search as a failure, even when a
            // later candidate could be started.
            if (Examine(f) != Kind::Missing) return Take(f);
            result_.tried.push_back(f + ": not found");
        }
        return false;
    }
    std::vector<std::string> OnPath(const std::string& name) const {
        std::vector<std::string> files;
        for (const auto& dir : path_)
            files.push_back(Join(dir, name));
        return files;
    }
    bool TakeFromPath(const std::string& name) {
        for (const auto& f : OnPath(name))
            if (Take(f, false)) return true;
        return false;
    }

  private:
    std::string Wine() const {
        for (const auto& f : OnPath("wine"))
            if (Examine(f) == Kind::Native) return f;
        return {};
    }

    GameStart& result_;
    std::vector<std::string> path_;
};

// A name in the Quake 2 folder (any letter case), then on PATH when it is a bare name.
std::vector<std::string> NameCandidates(const std::string& name, const std::string& quakeDir,
                                        const Search& search) {
    // Example: "bin/q2" with quakeDir "/g" looks in "/g/bin" for "q2" and not on PATH; "q2pro"
    // looks in "/g", then in each PATH folder. With no match in any case the exact path is kept,
    // so it shows in tried as not found.
    size_t slash = name.rfind('/');
    std::string dir = slash == std::string::npos ? quakeDir : Join(quakeDir, name.substr(0, slash));
    std::string last = name.substr(slash == std::string::npos ? 0 : slash + 1);
    std::vector<std::string> files = InAnyCase(dir, last);
    if (files.empty()) files.push_back(Join(dir, last));
    if (slash == std::string::npos)
        for (const auto& f : search.OnPath(name))
            files.push_back(f);
    return files;
}
} // namespace

namespace {
std::string BaseName(const std::string& path) {
    // With no "/" rfind gives npos, and npos + 1 wraps to 0: the whole string.
    return path.substr(path.rfind('/') + 1);
}

// Why the program found was taken, as the player reads it.
std::string WhyTaken(const GameStart& found, const std::string& quakeDir, bool chosen, bool named) {
    if (found.program.empty()) return "";
    if (chosen) return "the Game Program setting";
    if (named) return "named by the command line";
    std::string folder = found.program.substr(0, found.program.rfind('/'));
    std::string inQuake =
        folder == quakeDir || folder + "/" == quakeDir ? " in the Quake 2 folder" : " on PATH";
    // The wine case: the file Take put first names the Windows program, reported when it lies
    // under quakeDir.
    if (BaseName(found.program) == "wine" && !found.arguments.empty() &&
        found.arguments[0].rfind(quakeDir, 0) == 0)
        return "wine for " + BaseName(found.arguments[0]) + " in the Quake 2 folder";
    return BaseName(found.program) + inQuake;
}
} // namespace

GameStart FindGameProgram(const std::string& commandLine, const std::string& quakeDir,
                          const std::string& chosenProgram, const std::string& searchPath) {
    GameStart result = FindGameIn(commandLine, quakeDir, chosenProgram, searchPath);
    std::vector<std::string> words = SplitCommandLine(commandLine);
    std::string first = words.empty() ? "" : words[0];
    // The first word is split again to tell whether the command line named quake2.exe or some
    // other program.
    first.erase(std::remove(first.begin(), first.end(), '"'), first.end());
    result.why =
        WhyTaken(result, quakeDir, !chosenProgram.empty(), !EqualIgnoringCase(first, "quake2.exe"));
    return result;
}

GameStart FindGameIn(const std::string& commandLine, const std::string& quakeDir,
                     const std::string& chosenProgram, const std::string& searchPath) {
    GameStart result{commandLine, {}, {}, {}, {}};
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) {
        result.tried.push_back("an empty command line names no program");
        return result;
    }
    std::string first = words[0];
    first.erase(std::remove(first.begin(), first.end(), '"'), first.end());
    // The arguments are the words after the first, their quotes kept.
    result.arguments.assign(words.begin() + 1, words.end());
    Search search(result, searchPath);

    // The setting replaces the first word; the arguments still come from the command line.
    if (!chosenProgram.empty()) {
        if (chosenProgram[0] == '/')
            search.Take(chosenProgram);
        else
            search.TakeFirstExisting(NameCandidates(chosenProgram, quakeDir, search));
        return result;
    }
    if (!first.empty() && first[0] == '/') {
        search.Take(first);
        return result;
    }
    if (!EqualIgnoringCase(first, "quake2.exe")) {
        search.TakeFirstExisting(NameCandidates(first, quakeDir, search));
        return result;
    }

    std::vector<std::string> exes = InAnyCase(quakeDir, "quake2.exe");
    if (exes.empty()) result.tried.push_back(Join(quakeDir, "quake2.exe") + ": not found");
    for (const auto& exe : exes)
        if (search.Take(exe, false)) return result;
    const char* engines[] = {"quake2", "q2pro", "yquake2"};
    for (const char* engine : engines) {
        std::vector<std::string> files = InAnyCase(quakeDir, engine);
        if (files.empty()) result.tried.push_back(Join(quakeDir, engine) + ": not found");
        for (const auto& f : files)
            if (search.Take(f, false)) return result;
    }
    for (const char* engine : engines)
        if (search.TakeFromPath(engine)) return result;
    for (const auto& exe : exes)
        if (Examine(exe) == Kind::Windows && search.Take(exe)) return result;
    return result;
}

namespace {
// The output file, made new and private: a temporary file renamed over the old one, so a link
// or another user's file at that name is never written through.
int OpenOutput(const std::string& path) {
    std::string folder = path.substr(0, path.rfind('/'));
    // A true result from MakePrivateFolders ends it with -1.
    if (MakePrivateFolders(folder)) return -1;
    std::string temp = path + ".new" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The rename replaces whatever held the name, a link included, without writing through it; any
    // failure closes and removes the temporary file and gives -1.
    if (fd < 0 || ::fchmod(fd, 0600) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return -1;
    }
    return fd;
}

// Shared by the reaper threads and the watcher; every field is read and written under lock.
struct Ending {
    std::mutex lock;
    std::condition_variable changed;
    bool ended = false;
    int status = 0;
    std::chrono::steady_clock::time_point at;
    // True when no pump runs, so a watcher has nothing to wait for.
    bool pumped = true; // all the output the game wrote is in the file
};

// Waits for a child on a thread of its own, so no zombie stays behind while the launcher runs
// on, and records its end under the lock.
void ReapAside(pid_t pid, std::shared_ptr<Ending> ending, void (*record)(Ending&, int status)) {
    std::thread([pid, ending, record] {
        int status = 0;
        // waitpid is retried when a signal interrupts it.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard<std::mutex> hold(ending->lock);
        record(*ending, status);
        ending->changed.notify_all();
    }).detach();
}

std::string Tail(const std::string& path, size_t count) {
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Only the last count bytes are read: a 100000-byte file with count 65536 is read from
        // 34464.
        off_t from = std::max<off_t>(0, st.st_size - static_cast<off_t>(count));
        bytes.resize(static_cast<size_t>(st.st_size - from));
        ssize_t n = ::pread(fd, bytes.data(), bytes.size(), from);
        // A failed read leaves nothing.
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    ::close(fd);
    return bytes;
}
} // namespace

std::vector<std::string> LastLines(const std::string& path, size_t most) {
    std::string text = Tail(path, 64 * 1024);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Lines ending "\r\n" lose the "\r" too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    // Trailing empty lines are dropped: "a\nb\n\n" gives "a" and "b".
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    // With most 15 and 20 lines the first 5 go. The first line kept may be partial when the 64 KiB
    // read began mid-line.
    if (lines.size() > most) lines.erase(lines.begin(), lines.end() - static_cast<long>(most));
    return lines;
}

bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDir, std::string* failure,
                   const std::string& outputFile, std::function<void(const GameEnd*)> watched,
                   double watchSeconds, std::int64_t maxOutput) {
    if (program.empty()) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Where the output would be kept is no reason not to play: without it the game starts all
    // the same, and its end is told without a file.
    std::string kept = outputFile;
    // With no file the game still starts; kept is cleared so its end report names no file.
    int output = kept.empty() ? -1 : OpenOutput(kept);
    std::optional<OutputPump> pump;
    if (output >= 0) {
        pump = StartOutputPump(output, maxOutput);
        ::close(output);
    }
    if (!pump) kept.clear();
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    if (pump) {
        posix_spawn_file_actions_adddup2(&actions, pump->gameOutput, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pump->gameOutput, STDERR_FILENO);
    }
    sigset_t none;
    sigemptyset(&none);
    // The game starts with no signals blocked, whatever the launcher's threads block.
    posix_spawnattr_setsigmask(&attr, &none);
    // Its own session: the game outlives the launcher and the terminal it came from.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    auto started = std::chrono::steady_clock::now();
    // posix_spawn returns its error number instead of setting errno, hence strerror(rc).
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The pump ends once the game (and all it started) closed these.
    if (pump) ::close(pump->gameOutput);
    auto ending = std::make_shared<Ending>();
    // The pump is reaped even when the spawn below fails.
    if (pump) {
        ending->pumped = false;
        ReapAside(pump->pid, ending, [](Ending& e, int) { e.pumped = true; });
    }
    if (rc != 0) {
        if (failure) *failure = std::strerror(rc);
        return false;
    }
    ReapAside(pid, ending, [](Ending& e, int status) {
        e.ended = true;
        e.status = status;
        e.at = std::chrono::steady_clock::now();
    });
    if (!watched) return true;
    // The watcher waits until watchSeconds after the start; a game still running then, or one that
    // exited with status 0, is reported with nullptr.
    std::thread([ending, started, watched, outputFile = kept, watchSeconds] {
        std::unique_lock<std::mutex> hold(ending->lock);
        auto until = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(watchSeconds));
        bool ended = ending->changed.wait_until(hold, until, [&] { return ending->ended; });
        int status = ending->status;
        auto endedAt = ending->at;
        hold.unlock();
        if (ended) {
            // Whatever the game wrote is in the file before anyone is told, unless something
            // it started still holds its output.
            hold.lock();
            // At most 2 seconds for the pump to finish, so a process the game left behind holding
            // the output cannot hold up the report.
            ending->changed.wait_for(hold, std::chrono::seconds(2), [&] { return ending->pumped; });
            hold.unlock();
        }
        bool bad = ended && (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status)));
        if (!bad) return watched(nullptr);
        GameEnd end;
        // Seconds from just before the spawn to the reaper's recording of the end.
        end.seconds = std::chrono::duration<double>(endedAt - started).count();
        if (WIFSIGNALED(status))
            end.signal = WTERMSIG(status);
        else
            end.exitStatus = WEXITSTATUS(status);
        end.outputFile = outputFile;
        if (!outputFile.empty()) end.lastLines = LastLines(outputFile, 15);
        watched(&end);
    }).detach();
    return true;
}

} // namespace vel
