#pragma once
// Shared routines that reach the platform: the activity log, file tests, the program's own
// command line, message boxes with the application title, and the shell.

#include "core/controls.h"
#include "core/globals.h"
#include "core/platform.h"

#include <string>

namespace vel {

class Routines {
  public:
    Routines(Platform& platform, const Globals& globals, std::string commandLine)
        : p_(platform), g_(globals), commandLine_(std::move(commandLine)) {}

    const std::string& CommandLine() const { return commandLine_; }
    Platform& platform() { return p_; }

    void WriteLog(const std::string& text);
    bool FileExists(const std::string& path);
    void EnsureFile(const std::string& path);
    bool SwitchGiven(const std::string& sw) const;
    std::string ReplaceText(const std::string& text, const std::string& find,
                            const std::string& replacement);
    int ShellOpen(const std::string& file, const std::string& workingDir = {});
    // ShellOpen of a text file; when no program on the desktop opens it, the player is told how
    // to set one up. A missing file is not reported.
    int OpenTextFile(const std::string& file);

    // A box without a title of its own shows the application title.
    MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                     const std::string& title = {}, int defaultButton = 1);
    void DoEvents(int times = 1);
    // The current date and time as the log lines show it.
    std::string NowText();

  private:
    Platform& p_;
    const Globals& g_;
    std::string commandLine_;
};

} // namespace vel
