#pragma once
// The seam between the launcher's logic and the machine it runs on. The logic reaches the
// user interface, files, settings, shell and clock only through these interfaces.

#include <cctype>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vel {

class Control;
class Control;
class Form;
class MenuItem;

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgAnswer { OK, Cancel, Yes, No };

struct Message {
    std::string text;
    std::string title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1; // 1 = first button
};

struct FileFilter {
    std::string description;
    std::string pattern; // "*.vel"
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual MsgAnswer MsgBox(const Message& m) = 0;
    // Cancel gives the empty text.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& proposed) = 0;
    // The chosen folder's full path, or the empty text when cancelled.
    virtual std::string BrowseForFolder(const std::string& title) = 0;
    // The same, opening in the given folder where the picker can.
    virtual std::string BrowseForFolderIn(const std::string& title, const std::string& startDir) {
        (void)startDir;
        return BrowseForFolder(title);
    }
    // The chosen file, or the empty text when cancelled.
    virtual std::string OpenFileDialog(const std::string& title, const std::vector<FileFilter>& f,
                                       const std::string& startDir) = 0;
    virtual std::string SaveFileDialog(const std::string& title, const std::vector<FileFilter>& f,
                                       const std::string& startDir) = 0;
    virtual void ShowForm(Form& form, bool modal) = 0;
    virtual void HideForm(Form& form) = 0;
    // Shows a pop-up menu of the given items; nothing is returned, the chosen item's Click runs.
    // With an anchor the menu opens at that control's right edge, level with its top; without
    // one, at the mouse pointer.
    virtual void PopupMenu(MenuItem& menu, const Control* anchor = nullptr) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual void DoEvents() = 0;
};

// Who may use a file the launcher writes. Everyone: a new file as the umask allows, an existing
// one keeps its permissions. OwnerOnly (it holds a secret): private to the player, an existing
// file too. Runnable: a program anyone may run (0755 less the umask), given before the file
// appears under its name; OwnerRunnable the same for a program holding a secret, which only
// the player may read and run.
enum class NewFileAccess { Everyone, OwnerOnly, Runnable, OwnerRunnable };

struct DirEntry {
    std::string name;
    bool isDirectory = false;
};

// Paths follow the launcher's Windows texts: "\" and "/" both separate, existing names are
// found without regard to case, and relative paths start at the file system's own current
// directory.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Entries matching the last component ("*", "?" without regard to case); directories only
    // when asked. A path ending in a separator lists the folder itself ("." first).
    virtual std::vector<DirEntry> List(const std::string& pattern, bool includeDirectories) = 0;
    virtual std::string CurrentDir() const = 0;
    virtual bool ChangeDir(const std::string& path) = 0;
    virtual bool Copy(const std::string& from, const std::string& to) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Delete(const std::string& path) = 0;
    virtual bool MakeDir(const std::string& path) = 0;
    virtual std::optional<std::time_t> ModifiedTime(const std::string& path) = 0;
    virtual std::optional<std::int64_t> FileSize(const std::string& path) = 0;
    // Whole file as bytes; nothing when it cannot be read.
    virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
    virtual std::optional<std::string> ReadBytes(const std::string& path, std::int64_t offset,
                                                 std::int64_t count) = 0;
    // Replaces the file whole; a file nobody may write is left as it is and fails.
    virtual bool WriteAll(const std::string& path, const std::string& bytes,
                          NewFileAccess access = NewFileAccess::Everyone) = 0;
    // Why the last WriteAll failed, in the system's words.
    virtual std::string LastWriteFailure() const { return {}; }
    virtual bool Append(const std::string& path, const std::string& bytes) = 0;
    // Creates an empty file; false when the name exists already, so nothing is truncated.
    virtual bool CreateNew(const std::string& path) = 0;
    // Copies to a name that must not exist yet; an existing target is never replaced.
    virtual bool CopyNew(const std::string& from, const std::string& to) = 0;
    // The path as the operating system names it (existing components resolved).
    virtual std::string NativePath(const std::string& path) const = 0;
    // Which file the path names now (device and number), not followed through a link; empty
    // when nothing is there. Equal texts are the very same file.
    virtual std::string Identity(const std::string& path) {
        auto when = ModifiedTime(path);
        return when ? NativePath(path) : std::string();
    }
    // True where names that differ only in letter case are different files.
    virtual bool CaseSensitiveNames() const { return false; }
    // True where names such as "con" or "lpt1" stand for devices and cannot name a file.
    virtual bool DeviceNamesReserved() const { return true; }
    // A path as messages show it to the player: the system's own separators and home folder.
    virtual std::string ShownPath(const std::string& path) const { return path; }
    // The drive a path lies on, as failure messages name it: its letter, upper-cased.
    virtual std::string DriveName(const std::string& path) const {
        return path.empty()
                   ? path
                   : std::string(
                         1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))));
    }
};

class SettingsBackend {
  public:
    virtual ~SettingsBackend() = default;
    virtual std::string Get(const std::string& app, const std::string& section,
                            const std::string& key, const std::string& fallback) = 0;
    virtual void Put(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
    // Takes a key out of its section; a key that is not there is no fault.
    virtual void Remove(const std::string& app, const std::string& section,
                        const std::string& key) {
        (void)app, (void)section, (void)key;
    }
    // Between Begin and End, puts are kept and written once at End.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    // Why the last write of the store failed, in the system's words; empty once one works.
    virtual std::string WriteFailure() const { return {}; }
    // Why the stored settings could not be read; such a store is never written over.
    virtual std::string ReadFailure() const { return {}; }
    // Where the store is kept, as the player would look for it.
    virtual std::string Location() const { return {}; }
};

inline constexpr int kShellNoProgram = 31;

// What a game command line starts: the program by its absolute path and the words after it.
struct GameStart {
    std::string commandLine;            // the line it was found for
    std::string program;                // empty when nothing to start was found
    std::vector<std::string> arguments; // quotes kept, as the game reads them
    std::vector<std::string> tried;     // each place passed over, with the reason
    std::string why;                    // why this program: "quake2 in the Quake 2 folder"
};

// How a watched game ended soon after its start.
struct GameEnd {
    double seconds = 0;                 // after its start
    int exitStatus = 0;                 // its status when it exited
    int signal = 0;                     // the signal that ended it, or 0
    std::vector<std::string> lastLines; // the end of its output
    std::string outputFile;             // where its whole output is kept, as the player reads it
};

// What the launcher is told of a game it started, on the window's thread.
struct GameWatch {
    // It ended within the watched seconds with a failing status or by a signal.
    std::function<void(const GameEnd&)> endedBadly;
    // It is still running at the end of the watched seconds, or ended well within them.
    std::function<void()> settled;
};

// Which program a launch starts and why, as the windows show it; empty where the platform
// chooses none.
inline std::string ProgramShown(const GameStart& game) {
    if (!game.program.empty()) return "Starts " + game.program + " (" + game.why + ")";
    return game.tried.empty() ? "" : "No program to start the game was found";
}

class Shell {
  public:
    virtual ~Shell() = default;
    // The shell's result number; above 32 means it worked, as the Windows shell counts.
    // kShellNoProgram: nothing on the desktop can open the file.
    virtual int Open(const std::string& target, const std::string& workingDir) = 0;
    virtual bool Start(const std::string& commandLine, const std::string& workingDir) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string Clipboard() = 0;

    // The program a game command line starts in that folder; `chosenProgram` (the player's
    // setting, empty to find it) stands for the line's first word. Where the shell starts a
    // command line as one text, nothing is looked up here.
    virtual GameStart FindGame(const std::string& commandLine, const std::string& workingDir,
                               const std::string& chosenProgram) {
        (void)workingDir, (void)chosenProgram;
        return GameStart{commandLine, {}, {}, {}, {}};
    }
    // Starts the game without waiting for it; `failure` gets why not, in the system's words.
    // Where the game cannot be watched it counts as settled at once.
    virtual bool StartGame(const GameStart& game, const std::string& workingDir,
                           std::string* failure = nullptr, const GameWatch& watch = {}) {
        (void)failure;
        if (!Start(game.commandLine, workingDir)) return false;
        if (watch.settled) watch.settled();
        return true;
    }
    // True where a batch file is a POSIX shell script rather than a Windows batch file.
    virtual bool ScriptsAreShell() const { return false; }
    // True where the game is a Linux engine: it has no CD drive, takes "/" paths and finds
    // files only by their exact letter case.
    virtual bool LinuxGame() const { return false; }
    // Folders where players keep Quake 2, most likely first.
    virtual std::vector<std::string> QuakeFolders() { return {}; }
    // Where the game writes its console log besides its own folder: a native engine keeps it
    // under the player's home. Empty when there is no such place.
    virtual std::string EngineHome() { return {}; }
};

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() = 0;
    virtual double Random() = 0; // in [0, 1)
    // A moment as the user reads dates: the short date, then the time unless it is midnight.
    virtual std::string GeneralDate(std::time_t when) = 0;
    // Milliseconds from some moment, never going back: for telling how long ago something was.
    virtual std::int64_t Ticks() = 0;
};

// Where the activity log goes; failures are swallowed.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void AppendLine(const std::string& line) = 0;
};

// One verb of a file type, as the desktop is to register it.
struct FileTypeVerb {
    std::string className, title, extension, verb, command, icon;
    bool operator==(const FileTypeVerb&) const = default;
};

class FileTypes {
  public:
    virtual ~FileTypes() = default;
    // The program the desktop is to start, as a registered command names it.
    virtual std::string ProgramPath() const = 0;
    // Empty when the verb is registered; otherwise why not, for the player. Whatever was
    // registered before stays whole.
    virtual std::string Register(const FileTypeVerb& verb) = 0;
};

struct Platform {
    Dialogs& dialogs;
    FileSystem& files;
    SettingsBackend& settings;
    Shell& shell;
    Clock& clock;
    LogSink& log;
    std::string programDir; // the launcher's own folder
    FileTypes& fileTypes;
};

} // namespace vel
