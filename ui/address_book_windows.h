#pragma once
// The Qt windows of the address book: the book, and the windows for a new or changed alias.

#include "addressbook/address_book_forms.h"
#include "ui/form_window.h"

namespace vel::ui {

class AddressBookWindow : public FormWindow {
  public:
    AddressBookWindow(FrmAddressBook& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

class AliasEntryWindow : public FormWindow {
  public:
    AliasEntryWindow(FrmAliasEntry& form, Dispatcher& dispatch, QWidget* parent = nullptr);
};

} // namespace vel::ui
