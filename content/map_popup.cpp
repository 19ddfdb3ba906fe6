/*
 * Fills the insert button's pop-up menu with the demo and cinematic files found each time it
 * opens, then copies the chosen caption into the map box.
 */
#include "content/map_popup.h"

#include "core/add_to_menu.h"

namespace vel {

void MapPopup::Wire() {
    frm_.cmdInsertMap.Click = [this] { cmdInsertMap_Click(); };
    frm_.mnuMapPopup_DemosList.Click = [this](int i) { mnuMapPopup_DemosList_Click(i); };
    frm_.mnuMapPopup_CinsList.Click = [this](int i) { mnuMapPopup_CinsList_Click(i); };
    // Refresh rebuilds the whole map list from the game directory and baseq2.
    frm_.mnuMapPopup_RefreshMaps.Click = [this] { maps_.UpdateAllMaps(); };
}

void MapPopup::FillMenu() {
    std::vector<std::string> files;
    // FindFiles clears the vector first by default, so it is reused for the cinematics without the
    // demos mixing in.
    maps_.FindFiles("demos\\*.dm2", files);
    AddToMenu("<No .dm2 Files Found>", frm_.mnuMapPopup_DemosList, files);
    maps_.FindFiles("video\\*.cin", files);
    AddToMenu("<No .cin Files Found>", frm_.mnuMapPopup_CinsList, files);
}

void MapPopup::cmdInsertMap_Click() {
    FillMenu();
    frm_.SetFocus(frm_.cboMapName);
    r_.platform().dialogs.PopupMenu(frm_.mnuMapPopup, &frm_.cmdInsertMap);
}

namespace {
// The placeholder of an empty list is disabled: it names no file.
void Choose(ComboBox& box, const MenuItem& item) {
    if (item.Enabled()) box.SetText(item.Caption());
}
} // namespace

void MapPopup::mnuMapPopup_DemosList_Click(int index) {
    Choose(frm_.cboMapName, frm_.mnuMapPopup_DemosList[index]);
}

void MapPopup::mnuMapPopup_CinsList_Click(int index) {
    Choose(frm_.cboMapName, frm_.mnuMapPopup_CinsList[index]);
}

} // namespace vel
