#pragma once
// Start-up with the search for the Quake 2 folder, and the ways the launcher closes.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/settings_store.h"
#include "core/startup_steps.h"

#include <optional>

namespace vel {

class Startup {
  public:
    Startup(FrmMain& frm, Globals& g, Routines& r, SettingsStore& store, StartupSteps& steps)
        : frm_(frm), g_(g), r_(r), store_(store), steps_(steps) {}

    void Form_Load();
    void CheckForQuake();
    std::string BrowseForFolder(const std::string& title);
    // A folder the player picked for Quake 2: nothing when it holds baseq2, else the player's
    // answer to the message that says it does not.
    std::optional<MsgAnswer> RefusePickedFolder(const std::string& picked);
    // Makes a folder that holds baseq2 the Quake 2 folder: stored as a picked folder is, and
    // what start-up reads from the folder read again from it. False when it cannot be entered.
    bool UseQuakeFolder(const std::string& folder);
    // A start-up launch whose window comes back after all (its game quit at once) does what it
    // left out: a launch-now start reads the folder's lists and address book, and a launch that
    // closed the launcher checks the mod tabs' numbers; the window is then whole.
    void LoadWhatTheLaunchLeftOut();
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

  private:
    // The folder ("" for the current one) holds a baseq2 folder.
    bool HoldsBaseq2(const std::string& folder);
    // What start-up reads from the Quake 2 folder besides the settings, read (again).
    void ReadQuakeFolder();
    // The "Edit Config" button names the folder's config, or is greyed without one.
    void SetUpEditConfig();
    // A mod that is not in the Quake 2 folder is no longer chosen.
    void DropMissingMod();
    void RunLostFocus(Control& c) {
        if (c.LostFocus) c.LostFocus();
    }

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    SettingsStore& store_;
    StartupSteps& steps_;
    bool closing_ = false;
    bool modTabNumbersUnchecked_ = false;
};

} // namespace vel
