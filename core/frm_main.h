#pragma once
// The main window's controls under their names, with their captions, defaults and limits.

#include "core/form.h"

#include <array>

namespace vel {

constexpr int kDMFlagCount = 16;
constexpr int kRampartFlagCount = 10;
constexpr int kKORFlagCount = 6;
constexpr int kKORCTFFlagCount = 4;
constexpr int kUserCommandItems = 21;

class FrmMain : public Form {
  public:
    FrmMain();

    // Map frame
    Frame fraMapName;
    ComboBox cboMapName{"", true};
    Button cmdRenameMap;
    Button cmdDeleteMap;
    Button cmdInsertMap;

    TabStrip tabGameType{"", {"Standard", "Rampart", "KOR", "Warband"}};

    // "Standard" tab
    Frame MPSetings;
    Frame fraPassword;
    CheckBox chkPassword;
    TextBox txtPassword;
    Label lblPasswrdClick;
    Frame HostFrame;
    Label lblHostMessage;
    ComboBox cboHostName;
    Button cmdClearHost;
    std::array<OptionButton, 2> optHost;
    Button cmdAddressBook;
    Frame ServeTypeFrame;
    OptionButton DedicatedServer;
    OptionButton ListenServer;
    Label PlayLabel;
    TextBox txtMaxPlayers;
    ScrollBar MaxPlayScroll;
    Label FragLabel;
    TextBox txtFrag;
    ScrollBar FragScroll;
    Label TimeLabel;
    TextBox txtTime;
    ScrollBar TimeScroll;
    Frame fraDeathmatchFlags;
    std::array<CheckBox, kDMFlagCount> chkDMFlag;
    CheckBox chkExtraDMFlag;
    TextBox txtExtraDMFlag;

    // "Rampart" tab
    ComboBox cboRampartGame;
    CheckBox chkRampartGame;
    Frame fraRampartDMFlags;
    std::array<CheckBox, kRampartFlagCount> chkRampartDMFlags;
    TextBox txtRampMap;
    Button cmdRampEditMaps;
    TextBox txtRampMOTD;
    Button cmbRampEditMOTD;
    ComboBox cboRampartRule{"", false, true};
    TextBox txtRampartMaxTeamSize;
    ScrollBar vsRampartMaxTeamSize;
    TextBox txtRampartMaxNumTeams;
    ScrollBar vsRampartMaxNumTeams;
    TextBox txtMaxRunes;
    ScrollBar vsMaxRunes;
    TextBox txtRampartCountdown;
    ScrollBar vsRampartCount;
    TextBox txtRampartCaptureLimit;
    ScrollBar vsRampartCaptureLimit;
    TextBox txtRampartMaxDelay;
    ScrollBar vsRampartMaxDelay;

    // "KOR" tab
    ComboBox cboKORGame;
    CheckBox chkKORGame;
    Frame Frame1;
    Frame fraKORDMFlags;
    std::array<CheckBox, kKORFlagCount> chkKORDMFlags;
    CheckBox chkKORCTF;
    Frame fraCTFDMFlags;
    std::array<CheckBox, kKORCTFFlagCount> chkKORCTFDMFlags;
    Label lblCaptureLimit;
    TextBox txtKORCaptureLimit;
    ScrollBar vsKORCaptureLimit;
    TextBox txtKOR_MOTD;
    Button cmdKOR_EditMOTD;
    TextBox txtKOR_MapFile;
    Button cmdMAP_EditMaps;

    // "Warband" tab
    ComboBox cboWarbandGame;
    CheckBox chkWarbandGame;
    CheckBox chkWarRandomMaps;
    TextBox txtWarMOTD;
    Button cmdWar_EditMOTD;
    TextBox txtWar_MapsFile;
    Button cmdWar_EditMaps;

    // Rows below the panel
    CheckBox chkMPOptions;
    CheckBox chkCloseOnRun;
    Button cmdAdvancedOptions;
    Frame fraAddidCommands;
    Label lblGameDir;
    ComboBox cboPatchName;
    ComboBox cboAddidCommand;
    Button cmdInsertCommand;
    Button cmdEditConf;
    Button cmdAbout;
    Button cmdRun_Quake;

    // Not seen by the user
    Frame fraCover;
    Button cmdSetFocus;

    // Pop-up menu of the Run button.
    MenuItem mnuRMB_Run;
    MenuItem mnuRMB_RunQuake;
    MenuItem mnuRMB_RunBatchFile;
    MenuItem mnuRMB_Run_ViewComLine;

    // Profile items of the right-button menu; hidden, as they have always been.
    MenuItem mnuRMBspace4;
    MenuItem mnu_Settings_Load;
    MenuItem mnu_Settings_Save;

    // Pop-up menu of the ">" button beside the map box.
    MenuItem mnuMapPopup;
    MenuItem mnuMapPopup_Demos;
    MenuArray mnuMapPopup_DemosList{"mnuMapPopup_DemosList"};
    MenuItem mnuMapPopup_Cins;
    MenuArray mnuMapPopup_CinsList{"mnuMapPopup_CinsList"};
    MenuItem mnuMapPopup_RefreshMaps;
    MenuItem mnuMapPopup_RandomMap;

    // The user's own commands of the insert-command menu.
    std::array<MenuItem, kUserCommandItems> mnuRMB_UserCom;

    // Raised by a mouse button released on the window itself.
    std::function<void(MouseButton)> Form_MouseUp;
    // A file dragged over the window (true: it may be dropped), and the file dropped.
    std::function<bool(const std::string&)> Form_OLEDragOver;
    std::function<void(const std::string&)> Form_OLEDragDrop;
};

// The current game directory, "baseq2" when none is chosen.
std::string PatchName(const FrmMain& frm);

} // namespace vel
