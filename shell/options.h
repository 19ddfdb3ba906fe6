#pragma once
// What the options window holds and does (ui/options_window.h draws it): the launcher-wide
// settings, edited in memory until the shutdown stores them, and the clearing of the main window's
// two history lists.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/startup.h"

namespace vel {

class FrmOptions : public Form {
  public:
    FrmOptions();

    Frame fraConfigFiles;
    CheckBox chkAutoCreateAutoexec;
    Label lblAlwaysInc;
    ComboBox txtCFGAlwaysInc;
    Label lblAlwaysExec;
    ComboBox cmbCFGAlwaysExec{"", true};
    Frame fraMiscOptions;
    CheckBox chkAllErrors;
    CheckBox chkJoinFromAddress;
    CheckBox chkSaveOnExit;
    Button cmdClearHostHistory;
    Button cmdClearComHistory;
    Frame fraMapSettings;
    CheckBox chkDelMapStar;
    CheckBox chkCheckAllMaps;
    CheckBox chkAddIDMaps;
    // The program started for the game on Linux.
    Frame fraGameProgram;
    TextBox txtGameProgram;
    // Which program a launch will start and why.
    Label lblGameProgramFound;
    Button cmdBrowseGameProgram;
    // The Quake 2 folder in use, and the way to choose another.
    Frame fraQuakeFolder;
    Label lblQuakeFolder;
    Button cmdBrowseQuakeFolder;
    Button cmdOK; // Esc presses it too
    Button cmdCancel;

    // The window's close box: it goes without changing anything.
    Handler CloseBox;
};

class Options {
  public:
    Options(FrmMain& frm, Globals& g, Routines& r, Startup& startup);
    void Wire();

    FrmOptions frmOptions;

    // Fills the window from the current settings and shows it modally.
    void Show();
    void Form_Load();
    void UpdateCombo();
    void CheckSettings();
    void SaveChangedSettings();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdClearHostHistory_Click();
    void cmdClearComHistory_Click();
    void cmdBrowseGameProgram_Click();
    void ShowGameProgram();
    // Another Quake 2 folder takes effect at once, whichever button then closes the window.
    void cmdBrowseQuakeFolder_Click();
    void ShowQuakeFolder();

  private:
    void Close();

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    Startup& startup_;
};

} // namespace vel
