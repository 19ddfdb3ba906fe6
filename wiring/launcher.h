#pragma once
// The launcher: the main window's model, the settings, the address book and the routines
// that work on them, wired together once.

#include "addressbook/address_book_editor.h"
#include "addressbook/address_book_file.h"
#include "cmdline/named_file.h"
#include "cmdline/switches.h"
#include "configs/config_files.h"
#include "configs/profile_file.h"
#include "content/file_operations.h"
#include "content/map_list.h"
#include "content/map_operations.h"
#include "content/map_popup.h"
#include "content/mod_list.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/platform.h"
#include "core/routines.h"
#include "core/settings_store.h"
#include "core/startup.h"
#include "launch/deathmatch_flags.h"
#include "launch/launching.h"
#include "launch/multiplayer_panel.h"
#include "launch/prelaunch_checks.h"
#include "launch/quake_command_line.h"
#include "launch/server_config.h"
#include "menus/custom_commands.h"
#include "menus/rmb_menu.h"
#include "modtabs/mod_tabs.h"
#include "shell/about.h"
#include "shell/document_list.h"
#include "shell/file_associations.h"
#include "shell/options.h"
#include "shell/welcome.h"
#include "wiring/launcher_steps.h"

#include <string>

namespace vel {

class Launcher {
  public:
    Launcher(Platform& platform, std::string commandLine);
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    Platform& platform;
    FrmMain frmMain;
    Globals globals;
    AddressBook addressBook;
    Routines routines;
    SettingsStore store;
    LauncherSteps startupSteps;
    Startup startup;
    ModTabs modTabs;
    DeathmatchFlags flags;
    MultiplayerPanel multiplayer;
    ServerConfig serverConfig;
    QuakeCommandLine commandLine;
    PrelaunchChecks checks;
    Launching launching;
    MapList maps;
    ModList mods;
    ProfileFile profiles;
    NamedFile namedFile;
    Switches switches;
    AddressBookFile addressBookFile;
    AddressBookEditor addressBookEditor;
    FileOperations fileOperations;
    MapOperations mapOperations;
    MapPopup mapPopup;
    ConfigFiles configFiles;
    CustomCommands customCommands;
    FileAssociations fileAssociations;
    Options options;
    RightButtonMenu rmbMenu;
    DocumentList documents;
    About about;
    Welcome firstRun;

    // A key seen before the focused control; true when it was consumed.
    bool Form_KeyDown(Key key);
    void cmdSetFocus_Click();
    // The file types window, modal.
    void ShowFileTypes();

    std::string PatchName() const;

  private:
    void WireParts();
    void ConnectParts();
    // "File Associations..." and the welcome window's "Setup File Types" open the file types
    // window.
    void ConnectFileTypes(const Handler& show);
    // The right-button menu, the windows it opens, and where the right button opens it.
    void WireMenuAndWindows();
};

} // namespace vel
