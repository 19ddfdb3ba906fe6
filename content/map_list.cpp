/*
 * Builds the map box's list from loose .bsp files under maps and from the map entries of pak0.pak
 * to pak9.pak, first in the game directory and then in baseq2. Each filler collects the names into
 * a vector and hands them to the box in one call. The box is disabled and the busy state set while
 * this runs, and the sort setting is applied afterwards.
 */
#include "content/map_list.h"

#include "content/pak_directory.h"
#include "core/shared_routines.h"
#include "core/text.h"

namespace vel {

void MapList::Busy(bool on) {
    frm_.cboMapName.SetEnabled(!on);
    r_.platform().dialogs.SetBusy(on);
}

void MapList::AddLooseMaps(const std::string& dir, std::vector<std::string>& maps) {
    for (const DirEntry& e : r_.platform().files.List(dir + "\\maps\\*.bsp", false)) {
        size_t at = Find(e.name, ".BSP", true);
        // The name is cut where ".BSP" is found. When it is found at 0, as for a file named just
        // ".bsp", nothing is added.
        if (at != std::string::npos && at > 0) maps.push_back(e.name.substr(0, at));
    }
}

void MapList::GetMapsFromPak(const std::string& DirName, std::vector<std::string>& maps) {
    std::vector<std::string> raw;
    // Archives missing among pak0 to pak9 add nothing.
    for (int n = 0; n <= 9; ++n)
        ScanPakFile(r_.platform().files, DirName + "\\pak" + std::to_string(n) + ".pak", raw);
    for (const std::string& name : raw)
        if (name.size() >= 5) maps.push_back(name.substr(0, name.size() - 4));
}

void MapList::UpdateAllMaps() {
    r_.WriteLog("Listing maps...");
    Busy(true);
    std::string text = frm_.cboMapName.Text();
    frm_.cboMapName.Clear();
    std::string patch = PatchName(frm_);
    // Collected first and added in one go: the box keeps itself sorted.
    std::vector<std::string> maps;
    AddLooseMaps(patch, maps);
    if (g_.AddIDMaps) GetMapsFromPak(patch, maps);
    // The comparison ignores case, so baseq2 is not listed twice when it is also the game
    // directory.
    if (Lower(patch) != "baseq2") {
        AddLooseMaps("baseq2", maps);
        if (g_.AddIDMaps) GetMapsFromPak("baseq2", maps);
    }
    frm_.cboMapName.AddItems(maps);
    SortMaps();
    frm_.cboMapName.SetText(text);
    Busy(false);
}

bool MapList::AddMaps(const std::string& DirToUse) {
    if (r_.SwitchGiven("/go:now") || r_.SwitchGiven("/nomap")) return false;
    Busy(true);
    std::string dir = Trim(DirToUse);
    std::vector<std::string> maps;
    AddLooseMaps(dir, maps);
    if (!r_.SwitchGiven("/nopak") && g_.AddIDMaps) GetMapsFromPak(dir, maps);
    frm_.cboMapName.AddItems(maps);
    // ListCount counts the whole box, not just this call's names; the refresh callers clear the
    // box first, so it reflects this directory. baseq2 always counts as found.
    bool result = Lower(dir) == "baseq2" || frm_.cboMapName.ListCount() > 0;
    Busy(false);
    return result;
}

void MapList::RefreshBaseMaps() {
    frm_.cboMapName.Clear();
    frm_.cboMapName.SetText("");
    AddMaps("baseq2");
    SortMaps();
}

void MapList::RefreshPatchMaps() {
    frm_.cboMapName.Clear();
    frm_.cboMapName.SetText("");
    if (!AddMaps(PatchName(frm_))) AddMaps("baseq2");
    SortMaps();
}

void MapList::SortMaps() {
    if (Trim(store_.Get(kSortMaps)) != "1") return;
    SortList(frm_.cboMapName, true);
}

void MapList::FindFiles(const std::string& SearchString, std::vector<std::string>& AddWhere,
                        bool ClearFirst) {
    if (ClearFirst) AddWhere.clear();
    std::string patch = PatchName(frm_);
    for (DirEntry& e : r_.platform().files.List(patch + "\\" + SearchString, false))
        AddWhere.push_back(std::move(e.name));
    if (Lower(patch) != "baseq2")
        for (DirEntry& e : r_.platform().files.List("baseq2\\" + SearchString, false))
            AddWhere.push_back(std::move(e.name));
}

} // namespace vel
