/*
 * Connects the address book window and its two alias-entry windows to the book and to the main
 * window. Wire sets every handler; GoAddressBook fills lstName from the book and shows the window.
 * Adding, removing and editing change book_.entries and AddressCount, keep lstName row for row
 * with the entries, mark the file changed and tell status. editIndex_ carries the row chosen in
 * cmdEdit_Click over to cmdEditOK_Click. A double-click hands an alias to the main window to join.
 */
#include "addressbook/address_book_editor.h"

#include "core/console_value.h"
#include "launch/launching.h"

namespace vel {

AddressBookEditor::AddressBookEditor(FrmMain& frm, Globals& g, AddressBook& book, Routines& r,
                                     AddressBookFile& file, Launching& launching)
    : status(frmAddressBook, frm, book, r), frm_(frm), g_(g), book_(book), r_(r), file_(file),
      launching_(launching) {}

void AddressBookEditor::Wire() {
    FrmAddressBook& w = frmAddressBook;
    w.cmdAdd.Click = [this] { cmdAdd_Click(); };
    w.cmdRemove.Click = [this] { cmdRemove_Click(); };
    w.cmdEdit.Click = [this] { cmdEdit_Click(); };
    // Close only hides the window. GoAddressBook rebuilds the list from the book the next time it
    // opens.
    w.cmdClose.Click = [this] { r_.platform().dialogs.HideForm(frmAddressBook); };
    w.lstName.Click = [this] { lstName_Click(); };
    w.lstName.DblClick = [this] { lstName_DblClick(); };
    w.cmdRefresh.Click = [this] { status.Refresh(); };

    frmNew.cmdOK.Click = [this] { cmdNewOK_Click(); };
    frmNew.cmdCancel.Click = [this] {
        r_.WriteLog("\tnew alias canceled");
        r_.platform().dialogs.HideForm(frmNew);
    };
    // Enter walks from the alias to the address and on to OK, without pressing it.
    frmNew.KeyDown = [this](Key k) {
        if (k != Key::Enter) return false;
        if (frmNew.ActiveControl() == &frmNew.txtNewName) {
            frmNew.SetFocus(frmNew.txtNewAddress);
            return true;
        }
        if (frmNew.ActiveControl() == &frmNew.txtNewAddress) {
            frmNew.SetFocus(frmNew.cmdOK);
            return true;
        }
        return false;
    };
    frmEditAlias.cmdOK.Click = [this] { cmdEditOK_Click(); };
    frmEditAlias.cmdCancel.Click = [this] {
        r_.WriteLog("...Changes canceled");
        r_.platform().dialogs.HideForm(frmEditAlias);
    };
    // cmdEdit_Click also calls this itself before showing the window, so the address box has the
    // caret when the edit window opens.
    frmEditAlias.GotFocus = [this] {
        r_.WriteLog("Editing alias...");
        frmEditAlias.SetFocus(frmEditAlias.txtNewAddress);
    };
    frm_.cmdAddressBook.Click = [this] { GoAddressBook(); };
}

// Remove and Edit are enabled only while a row is selected. ListIndex is negative when no row is.
void AddressBookEditor::UpdateButtons() {
    bool selected = frmAddressBook.lstName.ListIndex() >= 0;
    frmAddressBook.cmdRemove.SetEnabled(selected);
    frmAddressBook.cmdEdit.SetEnabled(selected);
}

// Row k of lstName is entries[k] for every k below AddressCount. The other handlers index entries
// by the list index and depend on this. The address box is cleared because no row is selected
// after the list is refilled.
void AddressBookEditor::FillList() {
    std::vector<std::string> aliases;
    for (int k = 0; k < book_.AddressCount; ++k)
        aliases.push_back(book_.entries[static_cast<size_t>(k)].Alias);
    frmAddressBook.lstName.SetItems(aliases);
    frmAddressBook.txtAddress.SetText("");
}

void AddressBookEditor::GoAddressBook() {
    FillList();
    UpdateButtons();
    status.Refresh();
    r_.platform().dialogs.ShowForm(frmAddressBook, true);
}

// The range check keeps a list index that has no entry from reading the book. The address box then
// keeps its old text.
void AddressBookEditor::lstName_Click() {
    int i = frmAddressBook.lstName.ListIndex();
    if (i >= 0 && i < book_.AddressCount)
        frmAddressBook.txtAddress.SetText(book_.entries[static_cast<size_t>(i)].Address);
    UpdateButtons();
    status.ShowSelected();
}

void AddressBookEditor::cmdAdd_Click() {
    // AddToAlias writes into entries[AddressCount], and this limit keeps that slot inside the
    // book. A book read from the file may hold more than kMaxEntries entries. In that case adding
    // is refused as well, and the box shows the current count.
    if (book_.AddressCount >= AddressBookFile::kMaxEntries) {
        r_.MsgBox("Sorry, maximum number of etries (" + std::to_string(book_.AddressCount) +
                      ") reached",
                  MsgButtons::OK, MsgIcon::Information, "Maximum entries reached.");
        return;
    }
    r_.WriteLog("Adding new alias...");
    frmNew.txtNewName.SetText("");
    frmNew.txtNewAddress.SetText("");
    frmNew.SetFocus(frmNew.txtNewName);
    r_.platform().dialogs.ShowForm(frmNew, true);
    UpdateButtons();
}

// The checks run in order: empty alias, empty address, then unsafe text. Each refusal leaves
// frmNew open with focus on the box at fault. The window hides only after the entry is stored.
void AddressBookEditor::cmdNewOK_Click() {
    if (frmNew.txtNewName.Text().empty()) {
        r_.MsgBox("You must enter an alias for this address!", MsgButtons::OK, MsgIcon::Critical,
                  "No Alias!");
        frmNew.SetFocus(frmNew.txtNewName);
        return;
    }
    if (frmNew.txtNewAddress.Text().empty()) {
        r_.MsgBox("You must enter an address!", MsgButtons::OK, MsgIcon::Critical, "No Address!");
        frmNew.SetFocus(frmNew.txtNewAddress);
        return;
    }
    if (RefusedAsUnsafe(frmNew)) return;
    AddToAlias();
    r_.platform().dialogs.HideForm(frmNew);
}

// The new entry takes the first free slot, and its row is appended, so slot and row stay equal.
// For example, with 3 entries it fills slot 3 and row 3, and the count becomes 4. An alias already
// in the book is stored again as a second entry.
void AddressBookEditor::AddToAlias() {
    auto& slot = book_.entries[static_cast<size_t>(book_.AddressCount)];
    slot.Alias = frmNew.txtNewName.Text();
    slot.Address = frmNew.txtNewAddress.Text();
    frmAddressBook.lstName.AddItem(slot.Alias);
    ++book_.AddressCount;
    file_.MarkChanged();
    status.BookChanged();
    r_.WriteLog("\tnew alias saved");
}

void AddressBookEditor::cmdRemove_Click() {
    ListBox& list = frmAddressBook.lstName;
    int i = list.ListIndex();
    if (i < 0 || i >= book_.AddressCount) {
        r_.MsgBox("You must select and alias to remove", MsgButtons::OK, MsgIcon::Information,
                  "No Alias Selected!");
        return;
    }
    const std::string alias = book_.entries[static_cast<size_t>(i)].Alias;
    // Only a No answer keeps the entry.
    if (r_.MsgBox("Are you sure you want to remove\r\n" + alias + " from your address book?",
                  MsgButtons::YesNo, MsgIcon::Question, "Remove " + alias + "?") == MsgAnswer::No)
        return;
    list.RemoveItem(i);
    // Every later slot moves down one place, and the last slot is emptied. For example, removing
    // row 1 of 3 moves entry 2 to slot 1, and the count drops to 2, so the list and the book stay
    // row for row.
    for (int k = i; k + 1 < kAddressSlots; ++k)
        book_.entries[static_cast<size_t>(k)] = book_.entries[static_cast<size_t>(k + 1)];
    book_.entries[kAddressSlots - 1] = AddressEntry{};
    --book_.AddressCount;
    file_.MarkChanged();
    frmAddressBook.txtAddress.SetText("");
    // Clearing the selection disables Remove and Edit through UpdateButtons.
    list.SetListIndex(-1);
    UpdateButtons();
    status.BookChanged();
}

void AddressBookEditor::cmdEdit_Click() {
    // editIndex_ is kept for cmdEditOK_Click. When no entry is selected, the edit window does not
    // open.
    editIndex_ = frmAddressBook.lstName.ListIndex();
    if (editIndex_ < 0 || editIndex_ >= book_.AddressCount) return;
    const AddressEntry& e = book_.entries[static_cast<size_t>(editIndex_)];
    frmEditAlias.txtNewName.SetText(e.Alias);
    frmEditAlias.txtNewAddress.SetText(e.Address);
    if (frmEditAlias.GotFocus) frmEditAlias.GotFocus();
    r_.platform().dialogs.ShowForm(frmEditAlias, true);
}

// The alias can reach the game as the host name, the address as the server to join: neither
// may end its console word, nor the address its command.
bool AddressBookEditor::RefusedAsUnsafe(FrmAliasEntry& w) {
    // The alias is checked as a console value and the address as part of the start command. The
    // alias comes first, so when both are unsafe only the alias is reported and focused.
    for (auto [box, what] : {std::pair<TextBox*, const char*>{&w.txtNewName, "alias"},
                             std::pair<TextBox*, const char*>{&w.txtNewAddress, "address"}}) {
        std::string unsafe = box == &w.txtNewAddress ? UnsafeInStartCommand(box->Text())
                                                     : UnsafeInValue(box->Text());
        if (unsafe.empty()) continue;
        r_.MsgBox(UnsafeValueText(what, unsafe), MsgButtons::OK, MsgIcon::Information,
                  kUnsafeValueTitle);
        w.SetFocus(*box);
        return true;
    }
    return false;
}

void AddressBookEditor::cmdEditOK_Click() {
    if (RefusedAsUnsafe(frmEditAlias)) return;
    // When editIndex_ names no entry, the window still closes and logs the changes as accepted,
    // and nothing is stored.
    if (editIndex_ >= 0 && editIndex_ < book_.AddressCount) {
        AddressEntry& e = book_.entries[static_cast<size_t>(editIndex_)];
        e.Alias = frmEditAlias.txtNewName.Text();
        e.Address = frmEditAlias.txtNewAddress.Text();
        file_.MarkChanged();
        // The list shows the new alias in the entry's place.
        std::vector<std::string> items = frmAddressBook.lstName.Items();
        items[static_cast<size_t>(editIndex_)] = e.Alias;
        frmAddressBook.lstName.SetItems(items);
        // Selecting the row again puts the edited address into the address box.
        frmAddressBook.lstName.SetListIndex(editIndex_);
        frmAddressBook.txtAddress.SetText(e.Address);
        status.BookChanged();
    }
    r_.WriteLog("...Changes accepted");
    r_.platform().dialogs.HideForm(frmEditAlias);
}

// The main window receives the alias, not the address, as its host name, and optHost[1] is
// selected. With AutoJoin set the game starts at once; otherwise focus moves to the run button.
void AddressBookEditor::lstName_DblClick() {
    int i = frmAddressBook.lstName.ListIndex();
    if (i < 0 || i >= book_.AddressCount) return;
    r_.platform().dialogs.HideForm(frmAddressBook);
    frm_.cboHostName.SetText(book_.entries[static_cast<size_t>(i)].Alias);
    frm_.optHost[1].SetValue(true);
    status.Joined(i);
    frm_.SetFocus(frm_.cboHostName);
    if (g_.AutoJoin)
        launching_.cmdRun_Quake_Click();
    else
        frm_.SetFocus(frm_.cmdRun_Quake);
    r_.DoEvents();
}

} // namespace vel
