/*
 * Builds every part of the launcher over one shared main-window model, globals, routines and
 * settings store, then attaches the handlers that make the parts work. Members are constructed in
 * their declaration order in the header, not in the order written in the initializer list. So a
 * part may only be handed references to parts declared before it. After construction the class
 * also answers the main window's function keys and its hidden focus button.
 */
#include "wiring/launcher.h"

namespace vel {

// modTabs reaches flags only through lambdas, and launching reaches configFiles and modTabs the
// same way, because those members are built later. None of these lambdas may run inside this
// initializer list.
Launcher::Launcher(Platform& p, std::string cmdLine)
    : platform(p), routines(p, globals, std::move(cmdLine)),
      store(frmMain, globals, p.settings, routines), startupSteps(*this),
      startup(frmMain, globals, routines, store, startupSteps),
      modTabs(
          frmMain, routines, [this] { return flags.DMFlags(); },
          [this] { flags.RefreshDMFlags(); }),
      flags(frmMain, routines, modTabs),
      multiplayer(frmMain, globals, routines, flags, addressBook),
      serverConfig(frmMain, globals, addressBook, routines, flags, modTabs),
      commandLine(frmMain, globals, addressBook, routines, flags, modTabs),
      checks(frmMain, globals, routines, store),
      launching(
          frmMain, globals, routines, startup, checks, commandLine, serverConfig,
          [this] { configFiles.CheckAutoExec(); },
          [this] { modTabs.CheckNumbersFor(PatchName()); }),
      maps(frmMain, globals, routines, store), mods(frmMain, globals, routines, maps),
      profiles(frmMain, globals, routines, store, startup, flags),
      namedFile(frmMain, routines, startup),
      switches(frmMain, globals, routines, startup, flags, launching, namedFile, profiles),
      addressBookFile(addressBook, routines),
      addressBookEditor(frmMain, globals, addressBook, routines, addressBookFile, launching),
      fileOperations(frmMain, routines),
      mapOperations(frmMain, globals, routines, maps, fileOperations),
      mapPopup(frmMain, routines, maps), configFiles(frmMain, globals, routines),
      customCommands(frmMain, globals, routines, configFiles), fileAssociations(p),
      options(frmMain, globals, routines, startup), rmbMenu(frmMain, routines),
      documents(frmMain, routines), about(routines), firstRun(routines) {
    // Handlers are attached only here, after every member exists, so each handler may capture any
    // part.
    WireParts();
    ConnectParts();
}

// Each part attaches the handlers of its own windows and of the main window's controls it
// owns; no two parts set the same handler.
void Launcher::WireParts() {
    checks.Wire();
    addressBookEditor.Wire();
    fileAssociations.Wire();
    options.Wire();
    rmbMenu.Wire();
    documents.Wire();
    about.Wire();
    firstRun.Wire();
    modTabs.Wire();
    flags.Wire();
    multiplayer.Wire();
    launching.Wire();
    mods.Wire();
    mapOperations.Wire();
    mapPopup.Wire();
    configFiles.Wire();
    customCommands.Wire();
}

// What joins one part to another, and the main window's own keys.
void Launcher::ConnectParts() {
    frmMain.KeyDown = [this](Key k) { return Form_KeyDown(k); };
    frmMain.cmdSetFocus.Click = [this] { cmdSetFocus_Click(); };
    frmMain.mnu_Settings_Load.Click = [this] { profiles.LoadFromFile(); };
    frmMain.mnu_Settings_Save.Click = [this] { profiles.SaveToFile(); };
    frmMain.Form_OLEDragOver = [](const std::string& path) { return NamedFile::CanDrop(path); };
    frmMain.Form_OLEDragDrop = [this](const std::string& path) { namedFile.DropFile(path); };
    WireMenuAndWindows();
    ConnectFileTypes([this] { ShowFileTypes(); });
}

// F1 opens the documents and F2 runs the rename-map button's action. F5 rescans mods and then all
// maps. A key with no case returns false so that it reaches the focused control.
bool Launcher::Form_KeyDown(Key key) {
    switch (key) {
    case Key::F1:
        documents.ShowTextFile();
        return true;
    case Key::F2:
        mapOperations.cmdRenameMap_Click();
        return true;
    case Key::F5:
        // During the rescan the window is disabled and marked busy. The two states are undone in
        // reverse order once mods and maps are both refreshed.
        platform.dialogs.SetBusy(true);
        frmMain.SetEnabled(false);
        mods.mnuRMB_Refresh_Patch_Click();
        maps.UpdateAllMaps();
        frmMain.SetEnabled(true);
        platform.dialogs.SetBusy(false);
        return true;
    case Key::F10:
        startup.CloseLauncher();
    default:
        return false;
    }
}

void Launcher::cmdSetFocus_Click() {
    // Enter in the additional parameters box records its text in the history.
    bool inCommands = frmMain.ActiveControl() == &frmMain.cboAddidCommand;
    frmMain.SetFocus(frmMain.cmdRun_Quake);
    if (inCommands) customCommands.CheckPatchName();
}

void Launcher::ShowFileTypes() {
    fileAssociations.Show();
}

// The call is qualified with vel:: because this member's name hides the free function of the same
// name.
std::string Launcher::PatchName() const {
    return vel::PatchName(frmMain);
}

} // namespace vel
