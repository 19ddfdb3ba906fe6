#pragma once
// The options window: the launcher-wide settings, edited in memory until the shutdown stores
// them, and the clearing of the main window's two history lists.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"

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
    Button cmdOK; // Esc presses it too
    Button cmdCancel;

    // The window's close box: it goes without changing anything.
    Handler CloseBox;
};

class OptionsWindow {
  public:
    OptionsWindow(FrmMain& frm, Globals& g, Routines& r);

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

  private:
    void Close();

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
};

} // namespace vel
