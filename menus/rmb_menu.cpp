/*
 * Builds the main window's right-button menu tree in the constructor, reusing the main window's
 * profile items in place. ShowRMBMenu adapts the captions and visibility to the game folder chosen
 * at that moment, then pops the menu up. Wire connects only the two open-folder items. Both
 * resolve their folder through OpenFolder, which checks that the folder exists before asking the
 * shell to show it.
 */
#include "menus/rmb_menu.h"

#include "core/text.h"

namespace vel {

namespace {
constexpr int kShellFailed = 32; // the shell counts results above this as success
}

RightButtonMenu::RightButtonMenu(FrmMain& frm, Routines& r) : frm_(frm), r_(r) {
    mnuRMB.SetName("mnuRMB");
    AddMenuEntries(mnuRMB, {{mnuRMB_OpenDir, "mnuRMB_OpenDir", "Open Game Directory"},
                            {mnuRMB_OpenBaseDir, "mnuRMB_OpenBaseDir", "Open 'baseq2' Directory"},
                            {mnuRMBspace0, "mnuRMBspace(0)", "-"},
                            {mnuRMB_Refresh, "mnuRMB_Refresh", "Refresh/Display"},
                            {mnuRMBspace60, "mnuRMBspace60", "-"},
                            {mnuRMBOptions, "mnuRMBOptions", "&Options..."},
                            {mnuRMBAddressBook, "mnuRMBAddressBook", "&Address Book..."},
                            {mnuAssociations, "mnuAssociations", "File Associations..."},
                            // The profile items keep the main window's names, captions and hiding.
                            {frm.mnuRMBspace4, nullptr, nullptr},
                            {frm.mnu_Settings_Load, nullptr, nullptr},
                            {frm.mnu_Settings_Save, nullptr, nullptr},
                            {mnuRMBspace5, "mnuRMBspace5", "-"},
                            {mnu_Exit, "mnu_Exit", "E&xit"},
                            {mnu_End, "mnu_End", "&Exit Without Saving"}});
    AddMenuEntries(mnuRMB_Refresh,
                   {{mnuRMB_Refresh_Patch, "mnuRMB_Refresh_Patch", "Mods List"},
                    {mnuRMB_RefreshAllMaps, "mnuRMB_RefreshAllMaps", "All Maps"},
                    {mnuRMB_RefreshMaps, "mnuRMB_RefreshMaps", "Maps in 'baseq2'"},
                    {mnuRMB_RefreshPatchMaps, "mnuRMB_RefreshPatchMaps", "Maps In 'Patch Name'"}});
}

void RightButtonMenu::Wire() {
    mnuRMB_OpenDir.Click = [this] { mnuRMB_OpenDir_Click(); };
    mnuRMB_OpenBaseDir.Click = [this] { mnuRMB_OpenBaseDir_Click(); };
}

// For example, a patch of "rampart" gives "Open 'rampart' Directory" and "Maps in 'rampart'", and
// all three folder items are shown. "BaseQ2" hides them, because the comparison is made in lower
// case.
void RightButtonMenu::ShowRMBMenu() {
    std::string patch = PatchName(frm_);
    mnuRMB_OpenDir.nameCaption = true;
    mnuRMB_RefreshPatchMaps.nameCaption = true;
    mnuRMB_OpenDir.SetCaption("Open '" + patch + "' Directory");
    bool modChosen = Lower(patch) != "baseq2";
    // The caption is only updated when a mod is chosen, because the item is hidden otherwise.
    if (modChosen) mnuRMB_RefreshPatchMaps.SetCaption("Maps in '" + patch + "'");
    for (MenuItem* item : {&mnuRMB_RefreshPatchMaps, &mnuRMB_RefreshAllMaps, &mnuRMB_OpenDir})
        item->SetVisible(modChosen);
    // An item whose window does not exist yet is shown greyed rather than doing nothing.
    mnuAssociations.SetEnabled(static_cast<bool>(mnuAssociations.Click));
    r_.DoEvents();
    r_.platform().dialogs.PopupMenu(mnuRMB);
}

// Folder paths like "baseq2" are passed as given, with the current directory handed to the shell
// alongside.
bool RightButtonMenu::OpenFolder(const std::string& dir) {
    FileSystem& files = r_.platform().files;
    // Listing a folder with a trailing separator gives "." only for a folder that exists.
    if (files.List(dir + "\\", true).empty()) return false;
    // A shell result of 32 or below counts as a failure, which the caller reports.
    return r_.ShellOpen(dir, files.CurrentDir()) > kShellFailed;
}

void RightButtonMenu::mnuRMB_OpenDir_Click() {
    // The patch name is read again at click time, so it follows the box as it is now.
    std::string patch = PatchName(frm_);
    if (!OpenFolder(patch))
        r_.MsgBox("Unables to open the directory '" + patch + "'", MsgButtons::OK,
                  MsgIcon::Information, "Cant Open Game Dir!");
}

void RightButtonMenu::mnuRMB_OpenBaseDir_Click() {
    if (!OpenFolder("baseq2"))
        r_.MsgBox("Unables to open the 'baseq2' directory", MsgButtons::OK, MsgIcon::Information,
                  "Cant Open baseq2 Dir!");
}

} // namespace vel
