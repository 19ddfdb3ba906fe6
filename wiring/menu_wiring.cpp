/*
 * Attaches the right-button menu's items to the parts that do their work. A mouse-button release
 * on the main window, or on six of its frames and tabs, passes that button to the menu. The about
 * button gets separate click and right-release actions. One file types handler is shared by the
 * menu item and the welcome window.
 */
#include "wiring/launcher.h"

namespace vel {

void Launcher::WireMenuAndWindows() {
    RightButtonMenu& m = rmbMenu;
    m.mnuRMB_Refresh_Patch.Click = [this] { mods.mnuRMB_Refresh_Patch_Click(); };
    m.mnuRMB_RefreshAllMaps.Click = [this] { maps.UpdateAllMaps(); };
    m.mnuRMB_RefreshMaps.Click = [this] { maps.RefreshBaseMaps(); };
    m.mnuRMB_RefreshPatchMaps.Click = [this] { maps.RefreshPatchMaps(); };
    m.mnuRMBOptions.Click = [this] { options.Show(); };
    m.mnuRMBAddressBook.Click = [this] { addressBookEditor.GoAddressBook(); };
    m.mnu_Exit.Click = [this] { startup.CloseLauncher(); };
    m.mnu_End.Click = [this] { startup.mnu_End_Click(); };

    auto openMenu = [this](MouseButton b) { rmbMenu.MouseUp(b); };
    frmMain.Form_MouseUp = openMenu;
    for (Control* c : std::initializer_list<Control*>{
             &frmMain.ServeTypeFrame, &frmMain.HostFrame, &frmMain.MPSetings,
             &frmMain.fraDeathmatchFlags, &frmMain.Frame1, &frmMain.tabGameType})
        c->MouseUp = openMenu;

    frmMain.cmdAbout.Click = [this] { about.cmdAbout_Click(); };
    frmMain.cmdAbout.MouseUp = [this](MouseButton b) {
        // Only the right button's release opens the text file; a release of any other button does
        // nothing here.
        if (b == MouseButton::Right) documents.ShowTextFile();
    };
}

void Launcher::ConnectFileTypes(const Handler& show) {
    rmbMenu.mnuAssociations.Click = show;
    firstRun.ShowFileTypes = show;
}

} // namespace vel
