/*
 * Gives fuzz targets a launcher Platform that needs no user. Dialogs answer at once with fixed
 * values, settings live in a map, and the shell, clock, log and file-type parts do nothing or
 * return constants. Only the file system is real, rooted in one temporary folder that is made on
 * first use and shared by every call in the process. A target builds one FuzzPlatform and passes
 * its platform member to the code under test.
 */
#pragma once
// A launcher platform for fuzz targets: real files in a private temporary folder, dialogs that
// answer at once, settings in memory, nothing shown and nothing started.

#include "core/platform.h"
#include "platform/posix/posix_file_system.h"

#include <cstdlib>
#include <map>
#include <string>

namespace vel::fuzz {

class QuietDialogs : public Dialogs {
  public:
    MsgAnswer MsgBox(const Message& m) override {
        // A question offering Yes and No, with or without Cancel, gets No; any other box gets OK.
        return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel
                   ? MsgAnswer::No
                   : MsgAnswer::OK;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string BrowseForFolder(const std::string&) override { return {}; }
    std::string OpenFileDialog(const std::string&, const std::vector<FileFilter>&,
                               const std::string&) override {
        return {};
    }
    std::string SaveFileDialog(const std::string&, const std::vector<FileFilter>&,
                               const std::string&) override {
        return {};
    }
    void ShowForm(Form&, bool) override {}
    void HideForm(Form&) override {}
    void PopupMenu(MenuItem&, const Control*) override {}
    void SetBusy(bool) override {}
    void DoEvents() override {}
};

class MemorySettings : public SettingsBackend {
  public:
    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) override {
        // The three names are joined with backslashes, so app "A", section "S", key "K" are stored
        // under "A\S\K"; a Get for a key never Put returns the fallback.
        auto it = values_.find(app + "\\" + section + "\\" + key);
        return it == values_.end() ? fallback : it->second;
    }
    void Put(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override {
        values_[app + "\\" + section + "\\" + key] = value;
    }

  private:
    std::map<std::string, std::string> values_;
};

class NoShell : public Shell {
  public:
    // Nothing is opened or started: Open returns 33 and Start returns true whatever the arguments.
    int Open(const std::string&, const std::string&) override { return 33; }
    bool Start(const std::string&, const std::string&) override { return true; }
    void SetClipboard(const std::string&) override {}
    std::string Clipboard() override { return {}; }
};

class StillClock : public Clock {
  public:
    DateTime Now() override { return {}; }
    double Random() override { return 0.5; }
    // Fixed answers keep runs repeatable: Now is a default DateTime, Random is 0.5 and Ticks is 0.
    std::string GeneralDate(std::time_t) override { return "2026-12-13"; }
    std::int64_t Ticks() override { return 0; }
};

class NoLog : public LogSink {
  public:
    void AppendLine(const std::string&) override {}
};

class NoFileTypes : public FileTypes {
  public:
    std::string ProgramPath() const override { return {}; }
    std::string Register(const FileTypeVerb&) override { return {}; }
};

// One folder for the whole run: the fuzzer calls the target many thousand times.
inline const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/velmora-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place; if it fails, files go straight into /tmp.
        return std::string(::mkdtemp(name) ? name : "/tmp");
    }();
    return folder;
}

struct FuzzPlatform {
    QuietDialogs dialogs;
    PosixFileSystem files{Folder(), Folder()};
    MemorySettings settings;
    NoShell shell;
    StillClock clock;
    NoLog log;
    NoFileTypes fileTypes;
    // Declared last, so every member it refers to is already constructed when it is built.
    Platform platform{dialogs, files, settings, shell, clock, log, Folder(), fileTypes};
};

} // namespace vel::fuzz
