#pragma once
// What start-up and a change of Quake 2 folder ask of the parts of the launcher that own them.
// Every step must be given: a launcher that forgets one does not compile.

namespace vel {

class StartupSteps {
  public:
    virtual void LoadAddressBook() = 0;
    // Only what turns a host name into its address: a launch-now start saves no book.
    virtual void ReadAliases() = 0;
    virtual void SaveAddressBook() = 0;
    virtual void FindPatch() = 0;
    // The mods listed anew, the one chosen kept (another Quake 2 folder).
    virtual void RefreshMods() = 0;
    virtual void FindConf() = 0;
    virtual void ProcessCommandLine() = 0;
    virtual void RefreshDMFlags() = 0;
    // The mod tabs' number boxes, checked as when the player leaves them.
    virtual void CheckModTabNumbers() = 0;
    virtual void UpdateAllMaps() = 0;
    virtual void MultiPlayer(bool on) = 0;
    virtual void ShowSplash() = 0;
    virtual void CloseSplash() = 0;
    virtual void ShowWelcome() = 0;
    virtual void ShowOptions() = 0;
    // A launch asked to close the launcher, which waits only for its game's start to end.
    virtual bool ClosingAfterLaunch() = 0;

  protected:
    ~StartupSteps() = default;
};

} // namespace vel
