#pragma once
// What the address book window and its windows for adding and editing an alias hold and do
// (ui/address_book_windows.h draws them), and joining a server from the book.

#include "addressbook/address_book_file.h"
#include "addressbook/address_book_forms.h"
#include "addressbook/server_status_display.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"

namespace vel {

class Launching;

class AddressBookEditor {
  public:
    AddressBookEditor(FrmMain& frm, Globals& g, AddressBook& book, Routines& r,
                      AddressBookFile& file, Launching& launching);
    void Wire();

    FrmAddressBook frmAddressBook;
    FrmAliasEntry frmNew{"frmNew", "Add New Alias"};
    FrmAliasEntry frmEditAlias{"frmEditAlias", "Edit Alias"};
    // Each server's answer beside its alias; asks nothing until a network is connected.
    ServerStatusDisplay status;

    void GoAddressBook();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdEdit_Click();
    void lstName_Click();
    void lstName_DblClick();
    void cmdNewOK_Click();
    void AddToAlias();
    void cmdEditOK_Click();

  private:
    // A typed alias or address that would end its console word is refused with a box.
    bool RefusedAsUnsafe(FrmAliasEntry& w);
    void UpdateButtons();
    void FillList();

    FrmMain& frm_;
    Globals& g_;
    AddressBook& book_;
    Routines& r_;
    AddressBookFile& file_;
    Launching& launching_;
    int editIndex_ = -1;
};

} // namespace vel
