#pragma once
// "BrkAddress.brk" in the Quake 2 folder: a count line, then alias and address lines.

#include "core/globals.h"
#include "core/routines.h"

namespace vel {

class AddressBookFile {
  public:
    AddressBookFile(AddressBook& book, Routines& r) : book_(book), r_(r) {}

    void LoadAddressBook();
    void SaveAddressBook();
    // The windows changed the book in this run.
    void MarkChanged() { changed_ = true; }

    static constexpr int kMaxEntries = 127;

  private:
    AddressBook& book_;
    Routines& r_;
    // Saving is only for a book that was read in this run, and a file that could not be read
    // whole is only replaced once the player has changed the book.
    bool loaded_ = false;
    bool damaged_ = false;
    bool changed_ = false;
};

} // namespace vel
