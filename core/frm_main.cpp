/*
 * Builds the main window's model. The constructor registers each control with the form under its
 * designed name, so Find and Controls reach it, then gives it its caption, tooltip and starting
 * value. Indexed families, such as the deathmatch and mod flag boxes, take captions and tooltips
 * position by position from the constant tables below and their names from Indexed. Menus are set
 * up last: the pop-ups get their entries, the map pop-up's submenus show menu arrays through
 * placeholders, and the user command items start hidden. PatchName reads the game folder box with
 * a default.
 */
#include "core/frm_main.h"

#include <string>

namespace vel {

namespace {
// One deathmatch flag box as designed: its caption, its starting value for CheckBox::SetValue (0
// or 1 in this table) and its tooltip.
struct DMFlagDefault {
    const char* caption;
    int value;
    const char* tooltip;
};

// Row i configures chkDMFlag(i) in the constructor, so the order of rows is the order of the
// boxes.
constexpr DMFlagDefault kDMFlags[kDMFlagCount] = {
    {"Enable Health", 1, "Allow health powerups in the game."},
    {"Enable Powerups", 1, "Allow special powerups in the game."},
    {"Weapons Stay", 0, "When weapons are collected they do not dissapear."},
    {"Falling Damage", 1, "Causes players to be harmed from falling"},
    {"Instant Powerups", 1, "Automaticly use powerups when they are collected."},
    {"Same MAP", 0, "When any of the limits are reached the same map is used for the next game"},
    {"Skin Teams", 0, "Enable teamplay using skins"},
    {"Model Teams", 0, "Enable teamplay using model's"},
    {"Freindly Fire", 0, "Players cannot hurt their teammates (no friendly fire)."},
    {"Spawn Farthest", 0,
     "When a player respawns they are placed at the deathmatch start farthest away from the "
     "other players"},
    {"Force Respawn", 0, "Forces players to instantly respawn after they are killed"},
    {"Enable Armour", 1, "Allow armour powerups in the game"},
    {"Allow Exit", 0, "Alow players to exit the map."},
    {"Infinite Ammo", 0, "Give each player unlimited ammo."},
    {"Drop Quad", 0,
     "If a player is killed with the Quad Dammage, it is droped so other players can pick it "
     "up."},
    {"Fixed FOV", 0, "Fix's the FOV to 90 so players can't use zoom type commands."},
};

// Captions and tooltips are parallel arrays: entry i of each goes to chkRampartDMFlags(i).
constexpr const char* kRampartFlags[kRampartFlagCount] = {
    "Random Map Cycling", "Fast Weapon Switch", "Half Damage", "Force Join", "Weak Power Armour",
    "No Target ID",       "No Jetpack",         "CTF Tech",    "Joust",      "Lock Teams"};
// An empty string sets no tooltip: a new control's tooltip is already empty, and SetToolTipText
// skips an equal value.
constexpr const char* kRampartFlagTips[kRampartFlagCount] = {
    "Maps are cycled randomly",
    "Fast switching weapons",
    "Everyone takes half normal damage",
    "Players are automatically placed in the team with least players",
    "All Power Shield's are replaced by the Power Screen",
    "Disables target ID",
    "Disables jetpack",
    "Allows CTF techs",
    "Automatically set the battlesuits' left arm to a melee class weapon.",
    ""};

// The same parallel layout feeds the chkKORDMFlags boxes; only the last box has tooltip text.
constexpr const char* kKORFlags[kKORFlagCount] = {"Random Map Cycling",    "Fast Weapon Switch",
                                                  "Disable Nukes",         "Enable Grapple",
                                                  "Disable Rhino Support", "Spawn With Nuke"};
constexpr const char* kKORFlagTips[kKORFlagCount] = {
    "", "", "", "", "", "Give a spawning player one free nuke."};

// The CTF flag boxes take captions only, so Init leaves their tooltips empty.
constexpr const char* kKORCTFFlags[kKORCTFFlagCount] = {"Automatically Join A Team",
                                                        "Can't Harm Teammates Armour",
                                                        "Disable Tech Powerups", "Weapons Stay"};

// Shared by the three "use mod options" check boxes.
constexpr const char* kUseModOptions = "When this mod is selected use these additonal options";

// Builds the name the form's indexing rule expects: Indexed("chkDMFlag", 3) gives "chkDMFlag(3)".
std::string Indexed(const char* name, int i) {
    return std::string(name) + "(" + std::to_string(i) + ")";
}

// Sets caption and tooltip together; with no tooltip given, the control's tooltip ends up empty.
void Init(Control& c, const std::string& caption, const std::string& tooltip = {}) {
    c.SetCaption(caption);
    c.SetToolTipText(tooltip);
}

// The range goes in before the value, because ScrollBar::SetValue refuses a value outside the
// current range and SetRange does not move the value. Passing the larger bound as min makes the up
// arrow count upwards: MaxPlayScroll at 8 with range 256..2 steps up to 9.
void Spinner(ScrollBar& s, int min, int max, int value) {
    s.SetRange(min, max);
    s.SetValue(value);
}
} // namespace

// Each control is added before it is set up, so its name is the registered one from the start. The
// form keeps pointers to these members.
FrmMain::FrmMain() {
    SetCaption("Velmora - Marrow Edition");

    Add(fraMapName, "fraMapName");
    Init(fraMapName, "Map", "Click to selectet a random map");
    Add(cboMapName, "cboMapName");
    Add(cmdRenameMap, "cmdRenameMap");
    Init(cmdRenameMap, "&Rename", "Rename current map");
    Add(cmdDeleteMap, "cmdDeleteMap");
    Init(cmdDeleteMap, "&Delete", "Delete current map");
    Add(cmdInsertMap, "cmdInsertMap");
    Init(cmdInsertMap, ">", "Click for a popup menu of Maps, Demos & Movies");

    Add(tabGameType, "tabGameType");

    Add(MPSetings, "MPSetings");
    Init(MPSetings, "Multiplayer Settings");
    Add(fraPassword, "fraPassword");
    Add(chkPassword, "chkPassword");
    Init(chkPassword, "Password", "Toggle whether or not clients need a password to join server");
    Add(txtPassword, "txtPassword");
    Init(txtPassword, "", "Enter the passrowd needed to connect to server");
    Add(lblPasswrdClick, "lblPasswrdClick");
    Add(HostFrame, "HostFrame");
    Init(HostFrame, "Hostname");
    Add(lblHostMessage, "lblHostMessage");
    Init(lblHostMessage, "Join A Game At");
    Add(cboHostName, "cboHostName");
    Add(cmdClearHost, "cmdClearHost");
    Init(cmdClearHost, "", "Clear The Hostname");
    Add(optHost[0], "optHost(0)");
    Init(optHost[0], "Host Game", "Select whether you want to host or join a game");
    Add(optHost[1], "optHost(1)");
    Init(optHost[1], "Join Game");
    // Grouping comes before the first selection, so a later SetValue(true) on either button clears
    // the other. optHost(0), "Host Game", starts selected.
    OptionButton::Group({&optHost[0], &optHost[1]});
    optHost[0].SetValue(true);
    Add(cmdAddressBook, "cmdAddressBook");
    Init(cmdAddressBook, "&Open Address Book", "Opens the address book");
    Add(ServeTypeFrame, "ServeTypeFrame");
    Init(ServeTypeFrame, "Sever Type");
    Add(DedicatedServer, "DedicatedServer");
    Init(DedicatedServer, "Dedicated", "Run dedicated server");
    Add(ListenServer, "ListenServer");
    Init(ListenServer, "Listen", "Run listen server");
    // Dedicated and Listen form a second, separate group; Listen starts selected.
    OptionButton::Group({&DedicatedServer, &ListenServer});
    ListenServer.SetValue(true);

    // Label and box share one tooltip, so hovering either explains the field.
    const char* playersTip = "Enter the maximum number of players allowed to join the game";
    Add(PlayLabel, "PlayLabel");
    Init(PlayLabel, "Max Clients", playersTip);
    Add(txtMaxPlayers, "txtMaxPlayers");
    Init(txtMaxPlayers, "", playersTip);
    // The text and the spinner start in step: text "8" and spinner value 8.
    txtMaxPlayers.SetText("8");
    Add(MaxPlayScroll, "MaxPlayScroll");
    // With min 256 and max 2, the up arrow raises the count towards 256 and the down arrow lowers
    // it towards 2.
    Spinner(MaxPlayScroll, 256, 2, 8);
    const char* fragTip = "Enter the frag limit of the game";
    Add(FragLabel, "FragLabel");
    Init(FragLabel, "Frag Limit (0=none)", fragTip);
    Add(txtFrag, "txtFrag");
    Init(txtFrag, "", fragTip);
    txtFrag.SetText("0");
    Add(FragScroll, "FragScroll");
    // Range 32767..0 with value 0: the spinner starts at its low end, and the up arrow raises the
    // frag limit.
    Spinner(FragScroll, 32767, 0, 0);
    const char* timeTip = "Enter the time limit of the game";
    Add(TimeLabel, "TimeLabel");
    Init(TimeLabel, "Time Limit (0=none)", timeTip);
    Add(txtTime, "txtTime");
    Init(txtTime, "", timeTip);
    txtTime.SetText("0");
    Add(TimeScroll, "TimeScroll");
    Spinner(TimeScroll, 32767, 0, 0);

    Add(fraDeathmatchFlags, "fraDeathmatchFlags");
    Init(fraDeathmatchFlags, "Deathmatch Flags", "Select the options for deathmatch");
    // Each of the kDMFlagCount boxes is registered as chkDMFlag(i) and takes row i of kDMFlags,
    // including its starting tick.
    for (int i = 0; i < kDMFlagCount; ++i) {
        Add(chkDMFlag[i], Indexed("chkDMFlag", i));
        Init(chkDMFlag[i], kDMFlags[i].caption, kDMFlags[i].tooltip);
        // The table's values, 0 or 1, lie inside the 0..2 that CheckBox::SetValue accepts, so none
        // is refused.
        chkDMFlag[i].SetValue(kDMFlags[i].value);
    }
    Add(chkExtraDMFlag, "chkExtraDMFlag");
    Add(txtExtraDMFlag, "txtExtraDMFlag");
    Init(txtExtraDMFlag, "", "Enter a value to add to the DMFlags value");
    txtExtraDMFlag.SetText("0");
    // The extra flag box starts greyed, and Form::SetFocus will not give it the focus while it
    // stays so.
    txtExtraDMFlag.SetEnabled(false);

    Add(cboRampartGame, "cboRampartGame");
    cboRampartGame.SetText("Rampart");
    Add(chkRampartGame, "chkRampartGame");
    Init(chkRampartGame, kUseModOptions);
    // This mod's options start in use, as do those of the two other mod panels below.
    chkRampartGame.SetValue(1);
    Add(fraRampartDMFlags, "fraRampartDMFlags");
    Init(fraRampartDMFlags, "Rampart DMFlags :");
    // These flag boxes start unticked: they are only named and captioned.
    for (int i = 0; i < kRampartFlagCount; ++i) {
        Add(chkRampartDMFlags[i], Indexed("chkRampartDMFlags", i));
        Init(chkRampartDMFlags[i], kRampartFlags[i], kRampartFlagTips[i]);
    }
    Add(txtRampMap, "txtRampMap");
    txtRampMap.SetText("maps");
    Add(cmdRampEditMaps, "cmdRampEditMaps");
    Init(cmdRampEditMaps, "Edit File");
    Add(txtRampMOTD, "txtRampMOTD");
    txtRampMOTD.SetText("motd");
    Add(cmbRampEditMOTD, "cmbRampEditMOTD");
    Init(cmbRampEditMOTD, "Edit File");
    Add(cboRampartRule, "cboRampartRule");
    Init(cboRampartRule, "", "Select the game type");
    // AddItems appends all five in one revision; a sorted box would reorder them
    // case-insensitively.
    cboRampartRule.AddItems({"Deathmatch", "Duel", "Elimination", "Capture", "CTF"});
    // One number field as designed: its text box and starting text, and its spinner with the bound
    // used as min, its value and its name.
    struct NumberBox {
        TextBox& text;
        const char* textName;
        const char* value;
        ScrollBar& spin;
        const char* spinName;
        int min, spinValue;
    };
    // Each row registers both controls and sets them up the same way. vsRampartMaxNumTeams, for
    // one, gets range 5..0 and starts at 5, its top.
    for (NumberBox n : {
             NumberBox{txtRampartMaxTeamSize, "txtRampartMaxTeamSize", "0", vsRampartMaxTeamSize,
                       "vsRampartMaxTeamSize", 256, 8},
             NumberBox{txtRampartMaxNumTeams, "txtRampartMaxNumTeams", "5", vsRampartMaxNumTeams,
                       "vsRampartMaxNumTeams", 5, 5},
             NumberBox{txtMaxRunes, "txtMaxRunes", "20", vsMaxRunes, "vsMaxRunes", 256, 8},
             NumberBox{txtRampartCountdown, "txtRampartCountdown", "5", vsRampartCount,
                       "vsRampartCount", 256, 8},
             NumberBox{txtRampartCaptureLimit, "txtRampartCaptureLimit", "0", vsRampartCaptureLimit,
                       "vsRampartCaptureLimit", 256, 8},
             NumberBox{txtRampartMaxDelay, "txtRampartMaxDelay", "30", vsRampartMaxDelay,
                       "vsRampartMaxDelay", 256, 8},
             NumberBox{txtKORCaptureLimit, "txtKORCaptureLimit", "0", vsKORCaptureLimit,
                       "vsKORCaptureLimit", 256, 8},
         }) {
        Add(n.text, n.textName);
        n.text.SetText(n.value);
        Add(n.spin, n.spinName);
        // Max is 0 in every row, so each spinner counts down to 0 and up to its row's min.
        Spinner(n.spin, n.min, 0, n.spinValue);
    }
    // Only these two number boxes get a tooltip; the loop sets none.
    txtRampartMaxTeamSize.SetToolTipText("The max number of players for each team (0=no limit)");
    txtKORCaptureLimit.SetToolTipText("CTC Capture Limit");

    Add(lblCaptureLimit, "lblCaptureLimit");
    Init(lblCaptureLimit, "Capture Limit");
    Add(cboKORGame, "cboKORGame");
    cboKORGame.SetText("KOR");
    Add(chkKORGame, "chkKORGame");
    Init(chkKORGame, kUseModOptions);
    chkKORGame.SetValue(1);
    // Frame1 is only registered; it gets no caption here.
    Add(Frame1, "Frame1");
    Add(fraKORDMFlags, "fraKORDMFlags");
    Init(fraKORDMFlags, "KOR DMFlags :");
    for (int i = 0; i < kKORFlagCount; ++i) {
        Add(chkKORDMFlags[i], Indexed("chkKORDMFlags", i));
        Init(chkKORDMFlags[i], kKORFlags[i], kKORFlagTips[i]);
    }
    Add(chkKORCTF, "chkKORCTF");
    Init(chkKORCTF, "Enable CTF");
    Add(fraCTFDMFlags, "fraCTFDMFlags");
    Init(fraCTFDMFlags, "",
         "Setup the extra DMFlags. These will be used as well as those in the Deathmatch section.");
    for (int i = 0; i < kKORCTFFlagCount; ++i) {
        Add(chkKORCTFDMFlags[i], Indexed("chkKORCTFDMFlags", i));
        Init(chkKORCTFDMFlags[i], kKORCTFFlags[i]);
    }
    Add(txtKOR_MOTD, "txtKOR_MOTD");
    txtKOR_MOTD.SetText("motd");
    Add(cmdKOR_EditMOTD, "cmdKOR_EditMOTD");
    Init(cmdKOR_EditMOTD, "Edit File");
    Add(txtKOR_MapFile, "txtKOR_MapFile");
    txtKOR_MapFile.SetText("maps");
    Add(cmdMAP_EditMaps, "cmdMAP_EditMaps");
    Init(cmdMAP_EditMaps, "Edit File");

    Add(cboWarbandGame, "cboWarbandGame");
    cboWarbandGame.SetText("Cinder");
    Add(chkWarbandGame, "chkWarbandGame");
    Init(chkWarbandGame, kUseModOptions);
    chkWarbandGame.SetValue(1);
    Add(chkWarRandomMaps, "chkWarRandomMaps");
    Init(chkWarRandomMaps, "Random Map Cycle");
    Add(txtWarMOTD, "txtWarMOTD");
    txtWarMOTD.SetText("motd");
    Add(cmdWar_EditMOTD, "cmdWar_EditMOTD");
    Init(cmdWar_EditMOTD, "Edit File");
    Add(txtWar_MapsFile, "txtWar_MapsFile");
    txtWar_MapsFile.SetText("maps");
    Add(cmdWar_EditMaps, "cmdWar_EditMaps");
    Init(cmdWar_EditMaps, "Edit File");

    Add(chkMPOptions, "chkMPOptions");
    Init(chkMPOptions, "&Multiplayer Game", "Select whether or not to use the multiplayer options");
    chkMPOptions.SetValue(1);
    Add(chkCloseOnRun, "chkCloseOnRun");
    Init(chkCloseOnRun, "&Close On Run", "Close program when Quake2 is executed");
    chkCloseOnRun.SetValue(1);
    Add(cmdAdvancedOptions, "cmdAdvancedOptions");
    Init(cmdAdvancedOptions, "Advanced >>", "More server options");
    // The Advanced button starts hidden, and this constructor never shows it again.
    cmdAdvancedOptions.SetVisible(false);
    Add(fraAddidCommands, "fraAddidCommands");
    Init(fraAddidCommands, "Additonal Command Line Paramaters ");
    Add(lblGameDir, "lblGameDir");
    Init(lblGameDir, "Game dir");
    Add(cboPatchName, "cboPatchName");
    Add(cboAddidCommand, "cboAddidCommand");
    Add(cmdInsertCommand, "cmdInsertCommand");
    Init(cmdInsertCommand, ">", "Shows inset command menu");
    Add(cmdEditConf, "cmdEditConf");
    Init(cmdEditConf, "Edit Config",
         "Edit config file. Press the right mouse button for a list of other config files found");
    Add(cmdAbout, "cmdAbout");
    Init(cmdAbout, "About",
         "Displays help. Right click to view any text/html/doc files for the current patch");
    Add(cmdRun_Quake, "cmdRun_Quake");
    Init(cmdRun_Quake, "Run &Quake2",
         "Start Quake2 with the current settings. Right click for extra options");

    // fraCover is registered hidden.
    Add(fraCover, "fraCover");
    fraCover.SetVisible(false);
    Add(cmdSetFocus, "cmdSetFocus");

    // The run pop-up is a menu item whose children are its entries; AddMenuEntries names, captions
    // and appends them in this order.
    mnuRMB_Run.SetName("mnuRMB_Run");
    mnuRMB_Run.SetCaption("Run Quake Popup menu");
    AddMenuEntries(mnuRMB_Run,
                   {{mnuRMB_RunQuake, "mnuRMB_RunQuake", "Run Quake2"},
                    {mnuRMB_RunBatchFile, "mnuRMB_RunBatchFile", "Create Batch File..."},
                    {mnuRMB_Run_ViewComLine, "mnuRMB_Run_ViewComLine", "View Command Line..."}});

    // These three are named and captioned like entries but start hidden and join no parent here.
    // mnuRMBspace4's caption "-" makes MenuItem::Separator true.
    for (MenuEntry e : {MenuEntry{mnuRMBspace4, "mnuRMBspace4", "-"},
                        MenuEntry{mnu_Settings_Load, "mnu_Settings_Load", "&Load Profile..."},
                        MenuEntry{mnu_Settings_Save, "mnu_Settings_Save", "&Save Profile..."}}) {
        e.item.SetName(e.name);
        e.item.SetCaption(e.caption);
        e.item.SetVisible(false);
    }

    // The map pop-up gets a name but no caption here, only its four entries.
    mnuMapPopup.SetName("mnuMapPopup");
    AddMenuEntries(mnuMapPopup,
                   {{mnuMapPopup_Demos, "mnuMapPopup_Demos", "Demos"},
                    {mnuMapPopup_Cins, "mnuMapPopup_Cins", "Cins"},
                    {mnuMapPopup_RefreshMaps, "mnuMapPopup_RefreshMaps", "Refresh Maps List"},
                    {mnuMapPopup_RandomMap, "mnuMapPopup_RandomMap", "Choose Random Map"}});
    // Each submenu's only child is its array's placeholder, whose array pointer shows the array's
    // loaded items in its place, in order.
    mnuMapPopup_Demos.children.push_back(&mnuMapPopup_DemosList.Placeholder());
    mnuMapPopup_Cins.children.push_back(&mnuMapPopup_CinsList.Placeholder());

    // Every user command item starts hidden with the caption "UserCommand".
    for (int i = 0; i < kUserCommandItems; ++i) {
        mnuRMB_UserCom[i].SetName(Indexed("mnuRMB_UserCom", i));
        mnuRMB_UserCom[i].SetCaption("UserCommand");
        mnuRMB_UserCom[i].SetVisible(false);
        // A command name holding "&" then shows as typed, not as an access key.
        mnuRMB_UserCom[i].nameCaption = true;
    }
}

// An empty game folder box means "baseq2"; any other text is returned unchanged, with no trimming.
std::string PatchName(const FrmMain& frm) {
    const std::string& t = frm.cboPatchName.Text();
    return t.empty() ? "baseq2" : t;
}

} // namespace vel
