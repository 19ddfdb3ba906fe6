#pragma once
// Start-up with the search for the Quake 2 folder, and the ways the launcher closes.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/settings_store.h"

namespace vel {

class Startup {
  public:
    Startup(FrmMain& frm, Globals& g, Routines& r, SettingsStore& store)
        : frm_(frm), g_(g), r_(r), store_(store) {}

    void Form_Load();
    void CheckForQuake();
    std::string BrowseForFolder(const std::string& title);
    // The first of the platform's usual Quake 2 folders that holds the game, or "".
    std::string FindInstalledQuake();
    // Runs the shutdown once, then ends the program (throws ProgramEnd).
    [[noreturn]] void CloseLauncher();
    [[noreturn]] void Form_Unload();
    // Ends at once: no settings, no address book, no log lines.
    [[noreturn]] void mnu_End_Click();
    void CheckPreviousVersion();
    void CleanUpAfterLoad();
    void NormalForm();

    // Steps of start-up that other parts of the launcher own.
    struct Steps {
        Handler LoadAddressBook;
        Handler FindPatch;
        Handler FindConf;
        Handler ProcessCommandLine;
        Handler SaveAddressBook;
        Handler RefreshDMFlags;
        Handler UpdateAllMaps;
        std::function<void(bool)> MultiPlayer;
        Handler ShowSplash;
        Handler CloseSplash;
        Handler ShowWelcome;
        Handler ShowOptions;
    } steps;

  private:
    void RunLostFocus(Control& c) {
        if (c.LostFocus) c.LostFocus();
    }

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    SettingsStore& store_;
    bool closing_ = false;
};

} // namespace vel
