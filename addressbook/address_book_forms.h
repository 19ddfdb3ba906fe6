#pragma once
// The address book's windows: the book itself, and the two entry windows for a new alias and
// for changing one.

#include "core/form.h"

#include <array>

namespace vel {

class FrmAddressBook : public Form {
  public:
    FrmAddressBook() {
        SetName("frmAddressBook");
        SetCaption("Velmora Address Book");
        SetVisible(false);
        Add(fraAlias, "fraAlias");
        fraAlias.SetCaption("Address Alias");
        Add(lstName, "lstName");
        Add(Label1, "Label1");
        Label1.SetCaption("Address For Current Alias");
        Add(txtAddress, "txtAddress");
        Add(cmdAdd, "cmdAdd");
        cmdAdd.SetCaption("&Add");
        Add(cmdRemove, "cmdRemove");
        cmdRemove.SetCaption("&Remove");
        Add(cmdEdit, "cmdEdit");
        cmdEdit.SetCaption("Edit");
        Add(cmdClose, "cmdClose");
        cmdClose.SetCaption("&Close");
        Add(fraGap2[0], "fraGap2(0)");
        Add(fraGap2[1], "fraGap2(1)");
        // Each server's answer: a line per alias, the selected one's details, and asking again.
        Add(lstStatus, "lstStatus");
        Add(lblStatus, "lblStatus");
        Add(cmdRefresh, "cmdRefresh");
        cmdRefresh.SetCaption("Re&fresh");
        cmdRefresh.SetToolTipText("Ask every server in the book for its status again");
    }
    Frame fraAlias;
    ListBox lstName;
    Label Label1;
    TextBox txtAddress; // read-only
    Button cmdAdd;
    Button cmdRemove;
    Button cmdEdit;
    Button cmdClose;
    std::array<Frame, 2> fraGap2;
    ListBox lstStatus; // ping and players beside each alias of lstName, row for row
    Label lblStatus;
    Button cmdRefresh;
};

// frmNew and frmEditAlias share their controls.
class FrmAliasEntry : public Form {
  public:
    FrmAliasEntry(const char* name, const char* caption) {
        SetName(name);
        SetCaption(caption);
        SetVisible(false);
        Add(lblAlias, "lblAlias");
        lblAlias.SetCaption("Alias :");
        Add(txtNewName, "txtNewName");
        Add(lblAddress, "lblAddress");
        lblAddress.SetCaption("Address :");
        Add(txtNewAddress, "txtNewAddress");
        Add(cmdOK, "cmdOK");
        cmdOK.SetCaption("&OK");
        Add(cmdCancel, "cmdCancel");
        cmdCancel.SetCaption("&Cancel");
    }
    Label lblAlias;
    TextBox txtNewName;
    Label lblAddress;
    TextBox txtNewAddress;
    Button cmdOK;
    Button cmdCancel;
};

} // namespace vel
