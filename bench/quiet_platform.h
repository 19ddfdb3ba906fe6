/*
 * Bundles a Platform whose file system works on real files under one root while dialogs, shell,
 * clock, log and file types do nothing and answer at once with empty or fixed values.
 * QuietPlatform owns each part and builds platform last from references to them; member order
 * guarantees they exist when platform is constructed. The object must therefore outlive anything
 * still holding platform. Settings answer by key alone and drop whatever is written, so a value
 * set in values before the launcher is built is what it reads.
 */
#pragma once
// A platform for benchmarks: real files under one folder, everything else answers at once and
// shows nothing, so only the launcher's own work is measured.

#include "core/platform.h"
#include "platform/posix/posix_file_system.h"

#include <map>
#include <string>

namespace bench {

struct QuietDialogs : vel::Dialogs {
    // Every message box is answered OK at once.
    vel::MsgAnswer MsgBox(const vel::Message&) override { return vel::MsgAnswer::OK; }
    // Input boxes, folder browsing and file dialogs all return an empty string.
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string BrowseForFolder(const std::string&) override { return {}; }
    std::string OpenFileDialog(const std::string&, const std::vector<vel::FileFilter>&,
                               const std::string&) override {
        return {};
    }
    std::string SaveFileDialog(const std::string&, const std::vector<vel::FileFilter>&,
                               const std::string&) override {
        return {};
    }
    void ShowForm(vel::Form&, bool) override {}
    void HideForm(vel::Form&) override {}
    void PopupMenu(vel::MenuItem&, const vel::Control*) override {}
    void SetBusy(bool) override {}
    void DoEvents() override {}
};

// Keys it holds answer with their value, any other key with the default.
struct StoredSettings : vel::SettingsBackend {
    // Only the key is looked up, so the same key gives the same value under any section or first
    // name.
    std::string Get(const std::string&, const std::string&, const std::string& key,
                    const std::string& fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    // Writes are dropped, so values never changes through the platform.
    void Put(const std::string&, const std::string&, const std::string&,
             const std::string&) override {}
    std::map<std::string, std::string> values;
};

struct QuietShell : vel::Shell {
    // Open always returns 33 and Start always reports success, with nothing started.
    int Open(const std::string&, const std::string&) override { return 33; }
    bool Start(const std::string&, const std::string&) override { return true; }
    void SetClipboard(const std::string&) override {}
    std::string Clipboard() override { return {}; }
};

struct StoppedClock : vel::Clock {
    // Ticks stays 0, Now is a default DateTime and Random is 0, so time and random choices repeat
    // the same way every run.
    std::int64_t Ticks() override { return 0; }
    vel::DateTime Now() override { return {}; }
    double Random() override { return 0; }
    std::string GeneralDate(std::time_t) override { return {}; }
};

struct NoLog : vel::LogSink {
    void AppendLine(const std::string&) override {}
};

struct NoFileTypes : vel::FileTypes {
    std::string ProgramPath() const override { return {}; }
    std::string Register(const vel::FileTypeVerb&) override { return {}; }
};

struct QuietPlatform {
    // Start folder and home are both root, so relative paths and home-based paths resolve under
    // it.
    explicit QuietPlatform(const std::string& root) : files(root, root), root(root) {}
    QuietDialogs dialogs;
    vel::PosixFileSystem files;
    StoredSettings settings;
    QuietShell shell;
    StoppedClock clock;
    NoLog log;
    NoFileTypes fileTypes;
    std::string root;
    // Declared last, so every part it refers to, root included, is already constructed.
    vel::Platform platform{dialogs, files, settings, shell, clock, log, root, fileTypes};
};

} // namespace bench
