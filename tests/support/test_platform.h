#pragma once
// The platform doubles with scripted dialogs for tests, and a Quake 2 folder in a temporary
// directory.

#include "core/platform.h"
#include "doubles/platform_doubles.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vel::test {

// Raised when the code asks for a dialog the test did not script, so a loop waiting on the
// user cannot run for ever.
struct UnscriptedDialog {
    std::string what;
};

// Each expected box with its exact text, title, buttons and icon, and the answer to give; an
// unexpected box or pop-up menu fails the test.
class ScriptedDialogs : public doubles::QuietDialogs {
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
    std::string OpenFileDialog(const std::string& title, const std::vector<FileFilter>&,
                               const std::string&) override;
    std::string SaveFileDialog(const std::string& title, const std::vector<FileFilter>&,
                               const std::string&) override;
    // Without `onPopupMenu` a pop-up fails the test.
    void PopupMenu(MenuItem& menu, const Control* anchor = nullptr) override;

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

using doubles::FixedClock;
using doubles::MemoryLog;
using doubles::MemorySettings;
using doubles::RecordingFileTypes;
using doubles::RecordingShell;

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

// Made before the platform, so that its file system starts in folders that exist.
struct TestFolders {
    TestFolders();
    TempDir dir;
};

// Everything a launcher needs, with a real file system on a temporary folder that holds
// "home" (the stand-in for C:\) and "start" (the folder the launcher was started in).
struct TestPlatform : TestFolders, doubles::PlatformDouble<ScriptedDialogs> {
    TestPlatform();
    std::string Home() const { return dir / "home"; }
    std::string Start() const { return dir / "start"; }
};

} // namespace vel::test
