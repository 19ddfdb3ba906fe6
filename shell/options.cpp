/*
 * Builds the options window and connects it to the launcher's shared settings in Globals. Wire
 * attaches the handlers. Show runs Form_Load, which lists baseq2's config files and copies every
 * setting into the controls, then shows the window modally. Only OK copies the controls back into
 * Globals, after checking that the chosen config name is safe on the game's command line; Cancel
 * and the close box just hide the window. Picking another Quake 2 folder and clearing the main
 * window's host and command histories act at once, whichever button then closes the window.
 */
#include "shell/options.h"

#include "core/console_value.h"

namespace vel {

namespace {
// Sets caption and tooltip in one call; when no tooltip is given an empty one is passed, so the
// control ends with an empty tooltip.
void Init(Control& c, const std::string& caption, const std::string& tooltip = {}) {
    c.SetCaption(caption);
    c.SetToolTipText(tooltip);
}

// Turns a bool setting into a check box value, 1 ticked and 0 clear; SaveChangedSettings compares
// with 1, so any other box value reads back as false.
int Ticked(bool flag) {
    return flag ? 1 : 0;
}
} // namespace

FrmOptions::FrmOptions() {
    SetName("frmOptions");
    SetCaption("Velmora Options");
    SetVisible(false);

    Add(fraConfigFiles, "fraConfigFiles");
    Init(fraConfigFiles, "Config Files");
    Add(chkAutoCreateAutoexec, "chkAutoCreateAutoexec");
    Init(chkAutoCreateAutoexec, "If no &autoexec.cfg in mod directory, copy autoexec from baseq2");
    Add(lblAlwaysInc, "lblAlwaysInc");
    Init(lblAlwaysInc, "When creating autoexec.cfg always &include this command");
    Add(txtCFGAlwaysInc, "txtCFGAlwaysInc");
    // Offers three ready-made include commands as choices; the text actually used is the stored
    // setting that CheckSettings writes into the box.
    txtCFGAlwaysInc.AddItems(
        {"exec \"..\\baseq2\\autoexec.cfg\"", "exec \"custom.cfg\"", "exec \"user.cfg\""});
    Add(lblAlwaysExec, "lblAlwaysExec");
    Init(lblAlwaysExec, "When running Quake always e&xecute this file");
    Add(cmbCFGAlwaysExec, "cmbCFGAlwaysExec");

    Add(fraMiscOptions, "fraMiscOptions");
    Init(fraMiscOptions, "Misc Options");
    Add(chkAllErrors, "chkAllErrors");
    Init(chkAllErrors, "Check for &errors when Quake is launched");
    // These ticks are only starting values: CheckSettings overwrites every check box from Globals
    // on each Form_Load.
    chkAllErrors.SetValue(1);
    Add(chkJoinFromAddress, "chkJoinFromAddress");
    Init(chkJoinFromAddress, "&Join to server when you double click it in the address book");
    chkJoinFromAddress.SetValue(1);
    Add(chkSaveOnExit, "chkSaveOnExit");
    Init(chkSaveOnExit, "&Save Settings on Exit",
         "Auto save all Velmora settings to the registry when Velmora closes.");
    chkSaveOnExit.SetValue(1);
    Add(cmdClearHostHistory, "cmdClearHostHistory");
    Init(cmdClearHostHistory, "Clear &Hostname History",
         "Clears the contents of the hostname combo box");
    Add(cmdClearComHistory, "cmdClearComHistory");
    Init(cmdClearComHistory, "Clear Co&mmand History",
         "clears the contents of the command line parameters combo box");

    Add(fraMapSettings, "fraMapSettings");
    Init(fraMapSettings, "Map Settings");
    Add(chkDelMapStar, "chkDelMapStar");
    Init(chkDelMapStar, "&Delete all associated (.pts etc) map files when maps are deleted.",
         "This option is usefull if you are making custom maps");
    chkDelMapStar.SetValue(1);
    Add(chkCheckAllMaps, "chkCheckAllMaps");
    Init(chkCheckAllMaps, "&List the maps for a mod when it is selected from the list. This will "
                          "cause a small delay when a new patch is selected");
    Add(chkAddIDMaps, "chkAddIDMaps");
    Init(chkAddIDMaps, "Scan &pak files for maps. This will slightly slow down displaying the "
                       "maps but will add all maps you have to maps list");
    chkAddIDMaps.SetValue(1);

    Add(fraGameProgram, "fraGameProgram");
    Init(fraGameProgram, "&Game program (empty: find it)");
    Add(txtGameProgram, "txtGameProgram");
    Add(lblGameProgramFound, "lblGameProgramFound");
    Add(cmdBrowseGameProgram, "cmdBrowseGameProgram");
    Init(cmdBrowseGameProgram, "&Browse...");

    Add(fraQuakeFolder, "fraQuakeFolder");
    Init(fraQuakeFolder, "&Quake 2 Folder");
    Add(lblQuakeFolder, "lblQuakeFolder");
    Add(cmdBrowseQuakeFolder, "cmdBrowseQuakeFolder");
    Init(cmdBrowseQuakeFolder, "B&rowse...",
         "Another folder is used at once, whichever button then closes this window.");

    Add(cmdOK, "cmdOK");
    Init(cmdOK, "&OK");
    Add(cmdCancel, "cmdCancel");
    Init(cmdCancel, "&Cancel");
}

// Holds references only, so the main window, Globals, Routines and Startup must outlive this
// object.
Options::Options(FrmMain& frm, Globals& g, Routines& r, Startup& startup)
    : frm_(frm), g_(g), r_(r), startup_(startup) {}

// Must run before the window is first shown, or its buttons do nothing. Each lambda captures this,
// so the Options object must stay at one address while the window can fire them. Every edit of the
// program box refreshes the found-program label.
void Options::Wire() {
    FrmOptions& w = frmOptions;
    w.cmdOK.Click = [this] { cmdOK_Click(); };
    w.cmdCancel.Click = [this] { cmdCancel_Click(); };
    w.CloseBox = [this] { Close(); };
    w.cmdClearHostHistory.Click = [this] { cmdClearHostHistory_Click(); };
    w.cmdClearComHistory.Click = [this] { cmdClearComHistory_Click(); };
    w.cmdBrowseGameProgram.Click = [this] { cmdBrowseGameProgram_Click(); };
    w.txtGameProgram.Change = [this] { ShowGameProgram(); };
    w.cmdBrowseQuakeFolder.Click = [this] { cmdBrowseQuakeFolder_Click(); };
}

void Options::ShowQuakeFolder() {
    FileSystem& files = r_.platform().files;
    // The current directory is the Quake 2 folder in use; ShownPath decides how it is displayed.
    frmOptions.lblQuakeFolder.SetCaption(files.ShownPath(files.CurrentDir()));
}

void Options::cmdBrowseQuakeFolder_Click() {
    std::string picked = r_.platform().dialogs.BrowseForFolderIn("Select Quake2 Directory",
                                                                 r_.platform().files.CurrentDir());
    // An empty pick, or one that Startup refuses or fails to switch to, returns here and leaves
    // the window exactly as it was.
    if (picked.empty() || startup_.RefusePickedFolder(picked)) return;
    if (!startup_.UseQuakeFolder(picked)) return;
    // What the window lists from the folder follows it; the player's choice in the box stays.
    std::string exec = frmOptions.cmbCFGAlwaysExec.Text();
    // UpdateCombo resets the box text to the stored setting, so the unsaved text is read first and
    // put back after the list is rebuilt.
    UpdateCombo();
    frmOptions.cmbCFGAlwaysExec.SetText(exec);
    ShowQuakeFolder();
    // The program search depends on the current directory, so the label is recomputed after the
    // folder changes.
    ShowGameProgram();
}

void Options::ShowGameProgram() {
    Platform& p = r_.platform();
    // FindGame gets the default executable name, the current folder and the typed text;
    // ProgramShown turns its answer into the label text.
    frmOptions.lblGameProgramFound.SetCaption(ProgramShown(
        p.shell.FindGame("Quake2.exe", p.files.CurrentDir(), frmOptions.txtGameProgram.Text())));
}

void Options::Show() {
    // Runs first so that the window opens already holding the current settings.
    Form_Load();
    r_.platform().dialogs.ShowForm(frmOptions, true);
}

void Options::Form_Load() {
    r_.platform().dialogs.SetBusy(false);
    r_.WriteLog("Chaning Options...");
    UpdateCombo();
    CheckSettings();
}

void Options::UpdateCombo() {
    // The window is new at each showing, so the list starts empty.
    ComboBox& exec = frmOptions.cmbCFGAlwaysExec;
    exec.Clear();
    for (const DirEntry& e : r_.platform().files.List("baseq2\\*.cfg", false))
        exec.AddItem(e.name);
    exec.AddItem("[none]");
    exec.SetText(g_.AlwaysExecCFG);
}

void Options::CheckSettings() {
    FrmOptions& w = frmOptions;
    w.chkAutoCreateAutoexec.SetValue(Ticked(g_.AutoCreateAutoexec));
    w.chkSaveOnExit.SetValue(Ticked(g_.AlwaysSave));
    w.chkAllErrors.SetValue(Ticked(g_.CheckAllErrors));
    w.chkDelMapStar.SetValue(Ticked(g_.DelAllMapFiles));
    w.chkCheckAllMaps.SetValue(Ticked(g_.CheckForMaps));
    w.chkJoinFromAddress.SetValue(Ticked(g_.AutoJoin));
    w.chkAddIDMaps.SetValue(Ticked(g_.AddIDMaps));
    w.txtCFGAlwaysInc.SetText(g_.AlwaysIncCommand);
    // An empty setting is shown as "[none]". SaveChangedSettings stores the box text unchanged, so
    // after an OK the setting holds "[none]" itself, which this line then shows as it is.
    w.cmbCFGAlwaysExec.SetText(g_.AlwaysExecCFG.empty() ? "[none]" : g_.AlwaysExecCFG);
    w.txtGameProgram.SetText(g_.GameProgram);
    // Both labels are derived from other values, not stored settings, so they are recomputed on
    // every load.
    ShowGameProgram();
    ShowQuakeFolder();
}

// Writes only to Globals in memory; nothing is stored to disk or registry here.
void Options::SaveChangedSettings() {
    FrmOptions& w = frmOptions;
    g_.AutoCreateAutoexec = w.chkAutoCreateAutoexec.Value() == 1;
    g_.AlwaysSave = w.chkSaveOnExit.Value() == 1;
    g_.CheckAllErrors = w.chkAllErrors.Value() == 1;
    g_.DelAllMapFiles = w.chkDelMapStar.Value() == 1;
    g_.CheckForMaps = w.chkCheckAllMaps.Value() == 1;
    g_.AutoJoin = w.chkJoinFromAddress.Value() == 1;
    g_.AddIDMaps = w.chkAddIDMaps.Value() == 1;
    g_.AlwaysIncCommand = w.txtCFGAlwaysInc.Text();
    g_.AlwaysExecCFG = w.cmbCFGAlwaysExec.Text();
    g_.GameProgram = w.txtGameProgram.Text();
}

// UnsafeInStartCommand returns an empty string when the name passes; any other result describes
// the problem and goes into the message.
void Options::cmdOK_Click() {
    // The config is executed by name on the game's command line.
    if (std::string unsafe = UnsafeInStartCommand(frmOptions.cmbCFGAlwaysExec.Text());
        !unsafe.empty()) {
        // On an unsafe name nothing is saved and the window stays open with the exec box focused,
        // so the player can correct it.
        r_.MsgBox(UnsafeValueText("config to execute", unsafe), MsgButtons::OK,
                  MsgIcon::Information, kUnsafeValueTitle);
        frmOptions.SetFocus(frmOptions.cmbCFGAlwaysExec);
        return;
    }
    r_.WriteLog("\tChanges saved");
    SaveChangedSettings();
    r_.DoEvents();
    Close();
}

void Options::cmdCancel_Click() {
    r_.WriteLog("\tchanges canceled");
    Close();
}

// Hides the window without saving; OK after saving, Cancel and the close box all end here.
void Options::Close() {
    r_.platform().dialogs.HideForm(frmOptions);
}

// Acts on the main window at once and only after a Yes; Cancel on the options window does not
// bring the history back.
void Options::cmdClearHostHistory_Click() {
    if (r_.MsgBox("Are you sure want to clear the cboHostName history?", MsgButtons::YesNo,
                  MsgIcon::Question, "Clear cboHostName History") != MsgAnswer::Yes)
        return;
    frm_.cboHostName.Clear();
    frm_.cboHostName.SetText("");
}

void Options::cmdClearComHistory_Click() {
    if (r_.MsgBox("Are you sure want to clear the command line history?", MsgButtons::YesNo,
                  MsgIcon::Question, "Clear Command History") != MsgAnswer::Yes)
        return;
    frm_.cboAddidCommand.Clear();
    frm_.cboAddidCommand.SetText("");
}

void Options::cmdBrowseGameProgram_Click() {
    std::string chosen = r_.platform().dialogs.OpenFileDialog(
        "Select Game Program", {{"Programs", "*"}}, r_.platform().files.CurrentDir());
    // A cancelled dialog leaves the text as it was; a chosen path becomes the setting only when OK
    // is pressed.
    if (!chosen.empty()) frmOptions.txtGameProgram.SetText(chosen);
}

} // namespace vel
