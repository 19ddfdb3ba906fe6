#pragma once
// Checks made before the Run button starts the game, with the window that deals with an old
// console log.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/settings_store.h"
#include "launch/launch_forms.h"

#include <ctime>
#include <string>
#include <vector>

namespace vel {

class PrelaunchChecks {
  public:
    PrelaunchChecks(FrmMain& frm, Globals& g, Routines& r, SettingsStore& store);
    void Wire();

    bool CheckOKRun();

    FrmLogFound frmLogFound;
    // Shows the old-log window modally unless there is no old log; true when the launch may go
    // on.
    bool ShowLogFound();
    void GetDefLogName();
    void SetCaptions();
    void cdmDelete_Click();
    void cmdRename_Click();
    void cmdMove_Click();

  private:
    bool Checks();
    // Where a console log lies that the launch would have the game write over; empty if none.
    std::vector<std::string> OldLogFolders();
    std::string OldLog() const { return g_.ConsoleLogDir + "\\qconsole.log"; }
    void Close();

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    SettingsStore& store_;
    std::string defaultLogName_;
    // The old-log window's answer: the launch goes on.
    bool launchGoesOn_ = true;
};

// A date in the system's short date format.
std::string ShortDateText(std::time_t t);

} // namespace vel
