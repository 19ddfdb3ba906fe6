#pragma once
// The general right-button menu of the main window: the game directories, the list refreshes,
// the other windows and the two ways out. Its items hand over to the routines that own them.

#include "core/frm_main.h"
#include "core/routines.h"

namespace vel {

class RightButtonMenu {
  public:
    RightButtonMenu(FrmMain& frm, Routines& r);
    RightButtonMenu(const RightButtonMenu&) = delete;
    void Wire();
    RightButtonMenu& operator=(const RightButtonMenu&) = delete;

    MenuItem mnuRMB;
    MenuItem mnuRMB_OpenDir;
    MenuItem mnuRMB_OpenBaseDir;
    MenuItem mnuRMBspace0;
    MenuItem mnuRMB_Refresh;
    MenuItem mnuRMB_Refresh_Patch;
    MenuItem mnuRMB_RefreshAllMaps;
    MenuItem mnuRMB_RefreshMaps;
    MenuItem mnuRMB_RefreshPatchMaps;
    MenuItem mnuRMBspace60;
    MenuItem mnuRMBOptions;
    MenuItem mnuRMBAddressBook;
    MenuItem mnuAssociations;
    MenuItem mnuRMBspace5;
    MenuItem mnu_Exit;
    MenuItem mnu_End;

    // Sets the captions and the items shown for the current game directory, then pops up.
    void ShowRMBMenu();
    // For the right-button release of the window and of the frames that open the menu.
    void MouseUp(MouseButton button) {
        if (button == MouseButton::Right) ShowRMBMenu();
    }
    void mnuRMB_OpenDir_Click();
    void mnuRMB_OpenBaseDir_Click();

  private:
    // The shell shows the folder; false when it is no folder or the shell could not open it.
    bool OpenFolder(const std::string& dir);

    FrmMain& frm_;
    Routines& r_;
};

} // namespace vel
