#include "wiring/launcher.h"

namespace vel {

Launcher::Launcher(Platform& p, std::string cmdLine)
    : platform(p), routines(p, globals, std::move(cmdLine)),
      store(frmMain, globals, p.settings, routines), startup(frmMain, globals, routines, store),
      modTabs(
          frmMain, routines, [this] { return flags.DMFlags(); },
          [this] { flags.RefreshDMFlags(); }),
      flags(frmMain, routines, modTabs), multiplayer(frmMain, globals, routines, flags),
      serverConfig(frmMain, routines, flags, modTabs),
      commandLine(frmMain, globals, addressBook, routines, serverConfig, modTabs),
      checks(frmMain, globals, routines, store),
      launching(frmMain, globals, routines, startup, checks, commandLine),
      maps(frmMain, globals, routines, store), mods(frmMain, globals, routines, maps),
      profiles(frmMain, globals, routines, store, startup, flags),
      namedFile(frmMain, routines, startup),
      switches(frmMain, globals, routines, startup, flags, launching, namedFile, profiles),
      addressBookFile(addressBook, routines),
      addressBookWindows(frmMain, globals, addressBook, routines, addressBookFile, launching),
      fileOperations(frmMain, routines),
      mapOperations(frmMain, globals, routines, maps, fileOperations),
      mapPopup(frmMain, routines, maps), configFiles(frmMain, globals, routines),
      customCommands(frmMain, globals, routines, configFiles), fileAssociations(p),
      options(frmMain, globals, routines, startup), rmbMenu(frmMain, routines),
      documents(frmMain, routines), about(routines), firstRun(routines) {
    frmMain.KeyDown = [this](Key k) { return Form_KeyDown(k); };
    frmMain.cmdSetFocus.Click = [this] { cmdSetFocus_Click(); };
    modTabs.Wire();
    flags.Wire();
    multiplayer.Wire();
    launching.Wire();
    mods.Wire();
    mapOperations.Wire();
    mapPopup.Wire();
    startup.steps.FindPatch = [this] { mods.FindPatch(); };
    startup.steps.RefreshMods = [this] { mods.mnuRMB_Refresh_Patch_Click(); };
    startup.steps.LoadAddressBook = [this] { addressBookFile.LoadAddressBook(); };
    startup.steps.ProcessCommandLine = [this] { switches.ProcessCommandLine(); };
    startup.steps.SaveAddressBook = [this] { addressBookFile.SaveAddressBook(); };
    frmMain.mnu_Settings_Load.Click = [this] { profiles.LoadFromFile(); };
    frmMain.mnu_Settings_Save.Click = [this] { profiles.SaveToFile(); };
    startup.steps.UpdateAllMaps = [this] { maps.UpdateAllMaps(); };
    startup.steps.RefreshDMFlags = [this] { flags.RefreshDMFlags(); };
    startup.steps.MultiPlayer = [this](bool on) { multiplayer.MultiPlayer(on); };
    configFiles.Wire();
    customCommands.Wire();
    startup.steps.FindConf = [this] { configFiles.FindConf(); };
    launching.CheckAutoExec = [this] {
        configFiles.CheckAutoExec();
        return true;
    };
    frmMain.Form_OLEDragOver = [](const std::string& path) { return NamedFile::CanDrop(path); };
    frmMain.Form_OLEDragDrop = [this](const std::string& path) { namedFile.DropFile(path); };
    WireMenuAndWindows();
    ConnectFileTypes([this] { ShowFileTypes(); });
}

bool Launcher::Form_KeyDown(Key key) {
    switch (key) {
    case Key::F1:
        documents.ShowTextFile();
        return true;
    case Key::F2:
        mapOperations.cmdRenameMap_Click();
        return true;
    case Key::F5:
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

std::string Launcher::PatchName() const {
    return vel::PatchName(frmMain);
}

} // namespace vel
