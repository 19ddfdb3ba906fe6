/*
 * Finds the mods, meaning folders of the game directory other than baseq2 that hold a game library
 * or a .pak file. It fills the mods box and the three mod-tab boxes with them. FindPatch only
 * appends, so a refresh clears the box first. Leaving the mods box checks that the folder exists
 * and may rebuild the map list.
 */
#include "content/mod_list.h"

#include "core/shared_routines.h"
#include "core/text.h"

namespace vel {

bool IsModFile(const std::string& name) {
    return MatchesIgnoringCase(name, "game*.dll") || MatchesIgnoringCase(name, "game*.so") ||
           MatchesIgnoringCase(name, "*.pak");
}

void ModList::FindPatch() {
    r_.WriteLog("Listing mods in Quake2 dir...");
    FileSystem& files = r_.platform().files;
    std::vector<std::string> mods;
    for (const DirEntry& e : files.List("*", true)) {
        // baseq2 is skipped in any letter case, as are the . and .. entries.
        if (!e.isDirectory || e.name == "." || e.name == ".." || Lower(e.name) == "baseq2")
            continue;
        // One listing per candidate serves all three patterns.
        for (const DirEntry& f : files.List(e.name + "\\*", false))
            if (IsModFile(f.name)) {
                mods.push_back(e.name);
                // One matching file is enough, and each folder is added only once.
                break;
            }
    }
    frm_.cboPatchName.AddItems(mods);
    DoPatchComboBox();
}

void ModList::DoPatchComboBox() {
    for (ComboBox* c : {&frm_.cboRampartGame, &frm_.cboKORGame, &frm_.cboWarbandGame}) {
        std::string text = c->Text();
        c->Clear();
        c->SetText("");
        c->AddItems(frm_.cboPatchName.Items());
        // Each tab box keeps its typed text across the new list.
        c->SetText(text);
    }
}

void ModList::mnuRMB_Refresh_Patch_Click() {
    std::string text = frm_.cboPatchName.Text();
    frm_.cboPatchName.Clear();
    FindPatch();
    frm_.cboPatchName.SetText(text);
}

void ModList::cboPatchName_LostFocus() {
    // The mod tabs compare the bare name, as the engine takes it.
    std::string text = WithoutTrailingSeparators(Trim(frm_.cboPatchName.Text()));
    frm_.cboPatchName.SetText(text);
    // An empty box skips the check, and the map list may still be rebuilt.
    if (!text.empty() && !r_.FileExists(text)) {
        r_.MsgBox("The " + text +
                      " directory could not be found\r\nPlese check that you have "
                      "correctly installed the mod",
                  MsgButtons::OK, MsgIcon::Information, "Directory Not Found!");
        frm_.SetFocus(frm_.cboPatchName);
        return;
    }
    if (g_.CheckForMaps) maps_.UpdateAllMaps();
}

void ModList::Wire() {
    frm_.cboPatchName.LostFocus = [this] { cboPatchName_LostFocus(); };
}

} // namespace vel
