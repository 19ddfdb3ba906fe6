/*
 * Fills the document list from the game folder and its docs sub-folder, then either opens the
 * single match at once or shows the list modally for the player to pick from. The list's own
 * events keep the Display button enabled only while an item is selected, and Enter presses Display
 * as a click would. Each entry is stored relative to the game folder ("readme.txt" or
 * "docs\readme.txt"), so OpenDocument can rebuild its full path.
 */
#include "shell/document_list.h"

namespace vel {

namespace {
constexpr int kShellFailed = 32; // the shell counts results above this as success
} // namespace

FrmSelectTextFile::FrmSelectTextFile() {
    SetName("frmSelectTextFile");
    SetCaption("Select File To View");
    SetVisible(false);
    Add(lstTextFiles, "lstTextFiles");
    Add(cmdDisplay, "cmdDisplay");
    cmdDisplay.SetCaption("Display");
    Add(cmdClose, "cmdClose");
    cmdClose.SetCaption("Close");
}

DocumentList::DocumentList(FrmMain& frm, Routines& r) : frm_(frm), r_(r) {}

void DocumentList::Wire() {
    FrmSelectTextFile& w = frmSelectTextFile;
    w.lstTextFiles.Click = [this] { UpdateDisplayButton(); };
    w.lstTextFiles.GotFocus = [this] { UpdateDisplayButton(); };
    w.lstTextFiles.LostFocus = [this] { UpdateDisplayButton(); };
    w.lstTextFiles.DblClick = [this] { ShowSelectedFile(); };
    w.cmdDisplay.Click = [this] { ShowSelectedFile(); };
    w.cmdClose.Click = [this] {
        r_.WriteLog("..closing doc file list");
        r_.platform().dialogs.HideForm(frmSelectTextFile);
    };
    w.KeyDown = [this](Key k) {
        if (k != Key::Enter) return false;
        frmSelectTextFile.cmdDisplay.PressFromUser();
        return true;
    };
}

void DocumentList::UpdateDisplayButton() {
    frmSelectTextFile.cmdDisplay.SetEnabled(frmSelectTextFile.lstTextFiles.ListIndex() >= 0);
}

void DocumentList::ShowTextFile() {
    Dialogs& dialogs = r_.platform().dialogs;
    // A window still open from an earlier call is hidden before its list is refilled.
    if (frmSelectTextFile.Visible()) dialogs.HideForm(frmSelectTextFile);
    ListBox& list = frmSelectTextFile.lstTextFiles;
    list.Clear();
    bool found = AddAllDocFiles("");
    // The call comes first in the expression, so the docs folder is searched even when the first
    // search already found files.
    found = AddAllDocFiles("docs\\") || found;
    if (!found) {
        r_.MsgBox("No Document files found", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // With one file, for example only readme.txt, the window is skipped and that file opens at
    // once.
    if (list.ListCount() == 1) {
        OpenDocument(list.List(0));
        return;
    }
    r_.WriteLog("Showing list of doc files...");
    UpdateDisplayButton();
    dialogs.ShowForm(frmSelectTextFile, true);
    frm_.SetEnabled(true);
}

bool DocumentList::AddAllDocFiles(const std::string& DocPath) {
    bool found = false;
    for (const char* pattern : {"*.txt", "*.htm*", "*.doc", "*.wri"})
        found = AddDocFiles(DocPath, pattern) || found;
    return found;
}

bool DocumentList::AddDocFiles(const std::string& FilePath, const std::string& FileType) {
    // FilePath is empty or ends in a backslash, so folder + FileType reads as PatchName's folder,
    // then "docs\", then a pattern such as "*.txt".
    std::string folder = PatchName(frm_) + "\\" + FilePath;
    bool added = false;
    for (const DirEntry& e : r_.platform().files.List(folder + FileType, false)) {
        frmSelectTextFile.lstTextFiles.AddItem(FilePath + e.name);
        added = true;
    }
    return added;
}

void DocumentList::ShowSelectedFile() {
    ListBox& list = frmSelectTextFile.lstTextFiles;
    // Without a selection, Enter or a double-click does nothing.
    if (list.ListIndex() < 0) return;
    r_.WriteLog("\tdisplaying " + list.Text());
    OpenDocument(list.Text());
}

void DocumentList::OpenDocument(const std::string& entry) {
    // The path goes to the desktop as one name, so it needs no quotes around it.
    std::string path = PatchName(frm_) + "\\" + entry;
    if (r_.ShellOpen(path, r_.platform().files.CurrentDir()) <= kShellFailed)
        r_.MsgBox("No program could open '" + r_.platform().files.ShownPath(path) + "'.",
                  MsgButtons::OK, MsgIcon::Exclamation);
}

} // namespace vel
