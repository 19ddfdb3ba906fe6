#pragma once
// Start-up's steps, each taken by the part of the launcher that owns it.

#include "core/startup_steps.h"

namespace vel {

class Launcher;

class LauncherSteps final : public StartupSteps {
  public:
    // Only a reference is kept: the launcher's parts are asked for when a step runs.
    explicit LauncherSteps(Launcher& launcher) : l_(launcher) {}

    void LoadAddressBook() override;
    void ReadAliases() override;
    void SaveAddressBook() override;
    void FindPatch() override;
    void RefreshMods() override;
    void FindConf() override;
    void ProcessCommandLine() override;
    void RefreshDMFlags() override;
    void CheckModTabNumbers() override;
    void UpdateAllMaps() override;
    void MultiPlayer(bool on) override;
    void ShowSplash() override;
    void CloseSplash() override;
    void ShowWelcome() override;
    void ShowOptions() override;
    bool ClosingAfterLaunch() override;

  private:
    Launcher& l_;
};

} // namespace vel
