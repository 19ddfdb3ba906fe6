#pragma once
// Test doubles for the platform seam, and a Quake 2 folder in a temporary directory.

#include "core/form.h"
#include "core/platform.h"
#include "platform/posix/posix_file_system.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vel::test {

// Raised when the code asks for a dialog the test did not script, so a loop waiting on the
// user cannot run for ever.
struct UnscriptedDialog {
    std::string what;
};

// Each expected box with its exact text, title, buttons and icon, and the answer to give.
class ScriptedDialogs : public Dialogs {
  public:
    ~ScriptedDialogs() override;
    // `defaultButton` (1 = first), when given, is asserted too.
    void ExpectMessage(const std::string& text, const std::string& title, MsgButtons buttons,
                       MsgIcon icon, MsgAnswer answer,
                       std::optional<int> defaultButton = std::nullopt);
    void ExpectBrowse(const std::string& title, const std::string& answer);
    // `proposed`, when given, is asserted as the answer the box offers.
    void ExpectInput(const std::string& prompt, const std::string& title, const std::string& answer,
                     std::optional<std::string> proposed = std::nullopt);
    // File dialogs: the chosen path, or "" for Cancel.
    void ExpectOpen(const std::string& title, const std::string& answer);
    void ExpectSave(const std::string& title, const std::string& answer);
    bool Done() const { return script_.empty(); }

    MsgAnswer MsgBox(const Message& m) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& proposed) override;
    std::string BrowseForFolder(const std::string& title) override;
    std::string BrowseForFolderIn(const std::string& title, const std::string& startDir) override {
        browseStarts.push_back(startDir);
        return BrowseForFolder(title);
    }
    std::string OpenFileDialog(const std::string& title, const std::vector<FileFilter>&,
                               const std::string&) override;
    std::string SaveFileDialog(const std::string& title, const std::vector<FileFilter>&,
                               const std::string&) override;
    void ShowForm(Form& form, bool modal) override;
    void HideForm(Form& form) override;
    void PopupMenu(MenuItem& menu, const Control* anchor = nullptr) override;
    void SetBusy(bool b) override { busy = b; }
    void DoEvents() override {
        ++events;
        if (onDoEvents) onDoEvents();
    }

    std::vector<std::string> shownForms;
    // The folder each folder picker opened in.
    std::vector<std::string> browseStarts;
    // Acts as the user while a window is up (a modal window returns once this has run).
    std::function<void(Form&)> onShowForm;
    // Chooses from a pop-up menu; without it a pop-up fails the test.
    std::function<void(MenuItem&)> onPopupMenu;
    // The control the last pop-up menu was anchored to, if any.
    const Control* popupAnchor = nullptr;
    bool busy = false;
    int events = 0;
    // Acts as the user while pending events run.
    std::function<void()> onDoEvents;

  private:
    struct Step {
        enum Kind { Message, Browse, Input, Open, Save } kind;
        vel::Message message;
        std::string title;
        std::string prompt;
        std::string answerText;
        MsgAnswer answer = MsgAnswer::OK;
        std::optional<int> defaultButton = std::nullopt;
        std::optional<std::string> proposed = std::nullopt;
    };
    Step Next(Step::Kind kind, const std::string& what);
    std::deque<Step> script_;
};

class MemorySettings : public SettingsBackend {
  public:
    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) override;
    void Put(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    void Remove(const std::string&, const std::string& section, const std::string& key) override;
    // The stored value under its exact key text, or nothing.
    std::optional<std::string> Exact(const std::string& section, const std::string& key) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    int puts = 0;

  private:
    std::map<std::string, std::pair<std::string, std::string>> values_;
};

class MemoryLog : public LogSink {
  public:
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class RecordingShell : public Shell {
  public:
    int Open(const std::string& target, const std::string& dir) override {
        opened.push_back({target, dir});
        return openResult;
    }
    bool Start(const std::string& line, const std::string& dir) override {
        started.push_back({line, dir});
        return startResult;
    }
    void SetClipboard(const std::string& text) override { clipboard = text; }
    std::string Clipboard() override { return clipboard; }

    std::vector<std::string> QuakeFolders() override { return quakeFolders; }
    bool LinuxGame() const override { return linuxGame; }
    // The watch of the last game started is kept for the test to tell; without `holdWatch`
    // the game counts as settled at once.
    bool StartGame(const GameStart& game, const std::string& dir, std::string* failure,
                   const GameWatch& watch) override {
        if (!holdWatch) return Shell::StartGame(game, dir, failure, watch);
        lastWatch = watch;
        return Start(game.commandLine, dir);
    }

    std::vector<std::pair<std::string, std::string>> opened, started;
    bool linuxGame = false;
    bool holdWatch = false;
    GameWatch lastWatch;
    std::string clipboard;
    bool startResult = true;
    int openResult = 33;
    std::vector<std::string> quakeFolders;
};

// Keeps every verb handed to the desktop, in order.
class RecordingFileTypes : public FileTypes {
  public:
    std::string ProgramPath() const override { return programPath; }
    std::string Register(const FileTypeVerb& verb) override {
        registered.push_back(verb);
        return failure;
    }
    std::string programPath = "/opt/velmora/velmora";
    std::string failure; // what every registration answers
    std::vector<FileTypeVerb> registered;
};

class FixedClock : public Clock {
  public:
    DateTime Now() override { return now; }
    // The scripted values in turn, over again; 0.25 when none are given.
    double Random() override {
        if (randoms.empty()) return 0.25;
        return randoms[nextRandom++ % randoms.size()];
    }
    // UTC, month/day/year, so that texts do not depend on the machine's zone or locale.
    std::string GeneralDate(std::time_t when) override;
    // Each reading is `tickStep` after the one before: a minute unless a test says otherwise,
    // so two requests never read as one unless a test wants them to.
    std::int64_t Ticks() override { return ticks += tickStep; }
    DateTime now{2026, 12, 13, 9, 30, 5};
    std::int64_t ticks = 0;
    std::int64_t tickStep = 60000;
    std::vector<double> randoms;
    size_t nextRandom = 0;
};

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
    void MakeDir(const std::string& rel) const;
    void WriteFile(const std::string& rel, const std::string& bytes) const;
    std::optional<std::string> ReadFile(const std::string& rel) const;

  private:
    std::string path_;
};

// Everything a launcher needs, with a real file system on a temporary folder that holds
// "home" (the stand-in for C:\) and "start" (the folder the launcher was started in).
struct TestPlatform {
    TestPlatform();
    TempDir dir;
    ScriptedDialogs dialogs;
    PosixFileSystem files;
    MemorySettings settings;
    RecordingShell shell;
    FixedClock clock;
    MemoryLog log;
    RecordingFileTypes fileTypes;
    Platform platform;
    std::string Home() const { return dir / "home"; }
    std::string Start() const { return dir / "start"; }
};

} // namespace vel::test
