#pragma once
// Stand-ins for the platform seam, shared by the tests, the fuzz targets and the benchmarks so
// that a change of the seam is made once: real files under given folders, everything else in
// memory. Each answers at once and shows nothing; what a test may look at afterwards is kept.
// Free of Qt and of any test framework, as the fuzz targets are built without either.

#include "core/form.h"
#include "core/platform.h"
#include "core/text.h"
#include "platform/posix/posix_file_system.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vel::doubles {

// Questions are answered No, every other box OK; pickers and input boxes as cancelled.
// Windows shown are noted, and the hooks act as the user where a caller needs one.
class QuietDialogs : public Dialogs {
  public:
    MsgAnswer MsgBox(const Message& m) override {
        return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel
                   ? MsgAnswer::No
                   : MsgAnswer::OK;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string BrowseForFolder(const std::string&) override { return {}; }
    std::string BrowseForFolderIn(const std::string& title, const std::string& startDir) override {
        browseStarts.push_back(startDir);
        return BrowseForFolder(title);
    }
    std::string OpenFileDialog(const std::string&, const std::vector<FileFilter>&,
                               const std::string&) override {
        return {};
    }
    std::string SaveFileDialog(const std::string&, const std::vector<FileFilter>&,
                               const std::string&) override {
        return {};
    }
    void ShowForm(Form& form, bool modal) override {
        shownForms.push_back(form.Caption() + (modal ? " (modal)" : ""));
        form.SetVisible(true);
        if (onShowForm) onShowForm(form);
    }
    void HideForm(Form& form) override { form.SetVisible(false); }
    // Nothing is chosen unless `onPopupMenu` chooses.
    void PopupMenu(MenuItem& menu, const Control* anchor = nullptr) override {
        popupAnchor = anchor;
        if (onPopupMenu) onPopupMenu(menu);
    }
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
    // Chooses from a pop-up menu.
    std::function<void(MenuItem&)> onPopupMenu;
    // The control the last pop-up menu was anchored to, if any.
    const Control* popupAnchor = nullptr;
    bool busy = false;
    int events = 0;
    // Acts as the user while pending events run.
    std::function<void()> onDoEvents;
};

// Sections and keys are found without regard to case, as in the real stores; the application
// name is not kept apart.
class MemorySettings : public SettingsBackend {
  public:
    std::string Get(const std::string&, const std::string& section, const std::string& key,
                    const std::string& fallback) override {
        auto it = values_.find(Slot(section, key));
        return it == values_.end() ? fallback : it->second.second;
    }
    void Put(const std::string&, const std::string& section, const std::string& key,
             const std::string& value) override {
        ++puts;
        Set(section, key, value);
    }
    void Remove(const std::string&, const std::string& section, const std::string& key) override {
        values_.erase(Slot(section, key));
    }
    // The stored value under its exact key text, or nothing.
    std::optional<std::string> Exact(const std::string& section, const std::string& key) const {
        auto it = values_.find(Slot(section, key));
        if (it == values_.end() || it->second.first != key) return std::nullopt;
        return it->second.second;
    }
    // Stores a value without counting it as a put; the first spelling of a key is kept.
    void Set(const std::string& section, const std::string& key, const std::string& value) {
        auto& slot = values_[Slot(section, key)];
        if (slot.first.empty()) slot.first = key;
        slot.second = value;
    }
    int puts = 0;

  private:
    static std::string Slot(const std::string& section, const std::string& key) {
        return Lower(section) + "\n" + Lower(key);
    }
    // Lower-cased section and key -> the key as first written, and its value.
    std::map<std::string, std::pair<std::string, std::string>> values_;
};

// Keeps the lines in order, or none when `keep` is off (runs repeated many thousand times).
class MemoryLog : public LogSink {
  public:
    void AppendLine(const std::string& line) override {
        if (keep) lines.push_back(line);
    }
    std::vector<std::string> lines;
    bool keep = true;
};

// Opens and starts nothing; notes each request and answers that it worked.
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
    std::string EngineHome() override { return engineHome; }
    // The watch of the last game started is kept for the caller to tell; without `holdWatch`
    // the game counts as settled at once.
    bool StartGame(const GameStart& game, const std::string& dir, std::string* failure,
                   const GameWatch& watch) override {
        if (!holdWatch) return Shell::StartGame(game, dir, failure, watch);
        lastWatch = watch;
        return Start(game.commandLine, dir);
    }

    std::vector<std::pair<std::string, std::string>> opened, started;
    bool linuxGame = false;
    std::string engineHome;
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
    std::string GeneralDate(std::time_t when) override {
        std::tm t{};
        gmtime_r(&when, &t);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d/%d/%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
        std::string text = buf;
        if (t.tm_hour || t.tm_min || t.tm_sec) {
            std::snprintf(buf, sizeof buf, " %d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
            text += buf;
        }
        return text;
    }
    // Each reading is `tickStep` after the one before: a minute unless a caller says otherwise,
    // so two requests never read as one unless a test wants them to.
    std::int64_t Ticks() override { return ticks += tickStep; }
    DateTime now{2026, 12, 13, 9, 30, 5};
    std::int64_t ticks = 0;
    std::int64_t tickStep = 60000;
    std::vector<double> randoms;
    size_t nextRandom = 0;
};

// The whole seam over a real file system: relative paths start in `startDir`, "C:\" stands
// for `homeDir`. `DialogsDouble` is QuietDialogs or one built on it.
template <class DialogsDouble> struct PlatformDouble {
    PlatformDouble(const std::string& startDir, const std::string& homeDir,
                   const std::string& programDir)
        : files(startDir, homeDir), platform{dialogs, files, settings,   shell,
                                             clock,   log,   programDir, fileTypes} {}
    PlatformDouble(const PlatformDouble&) = delete;
    PlatformDouble& operator=(const PlatformDouble&) = delete;

    DialogsDouble dialogs;
    PosixFileSystem files;
    MemorySettings settings;
    RecordingShell shell;
    FixedClock clock;
    MemoryLog log;
    RecordingFileTypes fileTypes;
    Platform platform;
};

// Everything in one folder, nothing kept in the log: for runs that repeat many thousand times
// and want only the launcher's own work.
struct QuietPlatform : PlatformDouble<QuietDialogs> {
    explicit QuietPlatform(const std::string& folder) : PlatformDouble(folder, folder, folder) {
        log.keep = false;
    }
};

} // namespace vel::doubles
