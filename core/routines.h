#pragma once
// Shared routines that reach the platform: the activity log, file tests, the program's own
// command line, message boxes with the application title, and the shell.

#include "core/controls.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/program_switches.h"

#include <string>

namespace vel {

class Routines {
  public:
    // The command line is read once, here.
    Routines(Platform& platform, const Globals& globals, std::string_view commandLine)
        : p_(platform), g_(globals), switches_(commandLine) {}

    const ProgramSwitches& Switches() const { return switches_; }
    Platform& platform() { return p_; }

    void WriteLog(const std::string& text);
    bool FileExists(const std::string& path);
    void EnsureFile(const std::string& path);
    bool SwitchGiven(const std::string& sw) const { return switches_.Given(sw); }
    // The value of the first switch with this key, in lower case ("" when not given). Names of
    // files and folders and the extra parameters keep their case: they are read from Switches().
    std::string SwitchValue(const std::string& key) const;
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
    ProgramSwitches switches_;
};

} // namespace vel
