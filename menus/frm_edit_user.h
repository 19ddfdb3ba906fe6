#pragma once
// The window where the player keeps the custom commands of the insert-command menu.

#include "core/form.h"

namespace vel {

class FrmEditUser : public Form {
  public:
    FrmEditUser() {
        SetName("frmEditUser");
        SetCaption("Edit Custom Commands");
        SetVisible(false);
        Add(lstUserMenu, "lstUserMenu");
        Add(cmdAdd, "cmdAdd");
        cmdAdd.SetCaption("Add");
        Add(cmdRemove, "cmdRemove");
        cmdRemove.SetCaption("Remove");
        Add(cmdClearAll, "cmdClearAll");
        cmdClearAll.SetCaption("Clear All");
        Add(fraLine, "fraLine");
        Add(cmdOK, "cmdOK");
        cmdOK.SetCaption("OK");
        Add(cmdCancel, "cmdCancel");
        cmdCancel.SetCaption("Cancel");
    }
    ListBox lstUserMenu;
    Button cmdAdd;
    Button cmdRemove;
    Button cmdClearAll;
    Frame fraLine; // the thin line between "Clear All" and "OK"
    Button cmdOK;
    Button cmdCancel;
};

} // namespace vel
