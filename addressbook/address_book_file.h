#pragma once
// "BrkAddress.brk" in the Quake 2 folder: a count line, then alias and address lines.

#include "core/globals.h"
#include "core/routines.h"

namespace vel {

class AddressBookFile {
  public:
    AddressBookFile(AddressBook& book, Routines& r) : book_(book), r_(r) {}

    void LoadAddressBook();
    // The entries read only to turn a host name into its address (a launch-now start): the book
    // is not taken as read, so it is never saved, and damage is not told.
    void ReadAliases();
    void SaveAddressBook();
    // The windows changed the book in this run.
    void MarkChanged() { changed_ = true; }

    static constexpr int kMaxEntries = 127;

  private:
    // Fills the book from the file; true when the file could not be read whole.
    bool ReadBook();

    AddressBook& book_;
    Routines& r_;
    // Saving is only for a book that was read and changed in this run.
    bool loaded_ = false;
    bool changed_ = false;
};

} // namespace vel
