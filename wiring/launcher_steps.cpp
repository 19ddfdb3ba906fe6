/*
 * Implements each start-up step by forwarding it to the one launcher part that owns the work,
 * found through the stored launcher reference. startupSteps is declared before most of those
 * parts. Because of that, no step may run until the Launcher constructor has finished.
 */
#include "wiring/launcher_steps.h"

#include "wiring/launcher.h"

namespace vel {

void LauncherSteps::LoadAddressBook() {
    l_.addressBookFile.LoadAddressBook();
}
void LauncherSteps::ReadAliases() {
    l_.addressBookFile.ReadAliases();
}
void LauncherSteps::SaveAddressBook() {
    l_.addressBookFile.SaveAddressBook();
}
void LauncherSteps::FindPatch() {
    l_.mods.FindPatch();
}
// This is the same action as the right-button menu's refresh-patch item and the F5 key's first
// step.
void LauncherSteps::RefreshMods() {
    l_.mods.mnuRMB_Refresh_Patch_Click();
}
void LauncherSteps::FindConf() {
    l_.configFiles.FindConf();
}
void LauncherSteps::ProcessCommandLine() {
    l_.switches.ProcessCommandLine();
}
void LauncherSteps::RefreshDMFlags() {
    l_.flags.RefreshDMFlags();
}

void LauncherSteps::CheckModTabNumbers() {
    l_.modTabs.CheckNumbers();
}
void LauncherSteps::UpdateAllMaps() {
    l_.maps.UpdateAllMaps();
}
void LauncherSteps::MultiPlayer(bool on) {
    l_.multiplayer.MultiPlayer(on);
}
void LauncherSteps::ShowSplash() {
    l_.about.ShowSplash();
}
void LauncherSteps::CloseSplash() {
    l_.about.CloseSplash();
}
void LauncherSteps::ShowWelcome() {
    l_.firstRun.Show();
}
void LauncherSteps::ShowOptions() {
    l_.options.Show();
}
bool LauncherSteps::ClosingAfterLaunch() {
    return l_.launching.ClosingAfterWatch();
}

} // namespace vel
