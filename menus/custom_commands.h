#pragma once
// The insert-command menu of the ">" button, the player's custom commands with their window,
// and the history of the additional parameters box.

#include "configs/config_files.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "menus/frm_edit_user.h"

#include <array>
#include <string>

namespace vel {

class CustomCommands {
  public:
    CustomCommands(FrmMain& frm, Globals& g, Routines& r, ConfigFiles& configs);

    MenuItem mnuRMB_InsertCom{"mnuRMB_InsertCom"};
    MenuItem mnuRMB_AdidCom{"mnuRMB_AdidCom"};
    std::array<MenuItem, 2> mnuRMB_AdidComSub;
    MenuItem mnuRMB_UserComHead{"mnuRMB_UserComHead"};
    MenuItem mnuRMB_EditUserCom{"mnuRMB_EditUserCom"};
    MenuItem mnuRMBspace6{"mnuRMBspace6"};
    FrmEditUser frmEditUser;

    void Wire();

    void cmdInsertCommand_Click();
    // Adds a fixed or custom command to the box unless it is there already.
    void InsertCommand(const std::string& command);
    void CheckPatchName();
    void cboAddidCommand_LostFocus();
    void EditUserCommands();

    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdClearAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

  private:
    void UpdateRemove();

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    ConfigFiles& configs_;
};

} // namespace vel
