#include "core/startup.h"

#include "core/program_end.h"
#include "core/text.h"

namespace vel {

void Startup::Form_Load() {
    g_.LaunchNow = false;
    g_.DebugMode = r_.SwitchGiven("/debug");
    r_.WriteLog(std::string("Entering debug mode - ") + kAppTitle + " " + kVersion + " - " +
                r_.NowText());
    if (r_.Switches().GoSays("now")) {
        g_.InterfaceShown = false;
        g_.LaunchNow = true;
        r_.WriteLog("/go:now... hiding interface");
    } else {
        g_.InterfaceShown = true;
    }
    if (g_.InterfaceShown) steps_.ShowSplash();

    frm_.SetCaption(kAppTitle);
    r_.platform().dialogs.SetBusy(true);
    frm_.fraCover.SetVisible(true);
    g_.EditCfgName = "";
    CheckForQuake();
    if (!g_.LaunchNow) SetUpEditConfig();

    store_.LoadStuff();
    store_.TellIfUnreadable();
    if (!g_.LaunchNow)
        steps_.LoadAddressBook();
    else
        steps_.ReadAliases();
    if (!g_.LaunchNow) steps_.FindPatch();
    RunLostFocus(frm_.txtMaxPlayers);
    RunLostFocus(frm_.txtFrag);
    RunLostFocus(frm_.txtTime);
    if (g_.InterfaceShown) {
        steps_.RefreshDMFlags();
        r_.DoEvents(2);
    }
    if (!g_.LaunchNow) steps_.UpdateAllMaps();
    steps_.ProcessCommandLine();

    CheckPreviousVersion();
    CleanUpAfterLoad();
    NormalForm();
    if (g_.InterfaceShown) steps_.CloseSplash();
    // A launch that closed the launcher shows nothing more while its game is watched; the
    // window is whole for when the game quits at once.
    if (g_.InterfaceShown && !steps_.ClosingAfterLaunch()) {
        if (g_.FirstRun == 1) {
            r_.WriteLog("first run of Velmroa, showing welcome window");
            r_.platform().dialogs.SetBusy(false);
            steps_.ShowWelcome();
            steps_.ShowOptions();
        }
        r_.platform().dialogs.ShowForm(frm_, false);
        frm_.SetFocus(frm_.cmdRun_Quake);
    }
    r_.platform().dialogs.SetBusy(false);
}

void Startup::CheckForQuake() {
    std::string path;
    bool pathExists = false;
    bool searched = false, asked = false;
    for (bool firstPass = true;; firstPass = false) {
        r_.WriteLog(firstPass ? "finding quake2..." : "#Quake2 not in specifide folder...");
        if (const SwitchWord* given = r_.Switches().Find("/path:")) {
            r_.WriteLog("\t/path: used");
            path = given->value;
            if (!path.empty() && path.back() == '\\') path.pop_back();
            // A file exists too, but cannot be started in.
            if (given->whole && r_.FileExists(path) && r_.platform().files.ChangeDir(path)) {
                r_.WriteLog("\t/path: dir is valid");
                pathExists = true;
            } else {
                r_.WriteLog("\t/path: dir not valid...");
                if (r_.MsgBox("The Quake2 directory specified in the command line\r\n"
                              "does not exist. The directory specified is:\r\n" +
                                  r_.platform().files.ShownPath(path),
                              MsgButtons::OKCancel, MsgIcon::Critical,
                              "Quake2 Directory Does Not Exist") == MsgAnswer::Cancel)
                    CloseLauncher();
                pathExists = false;
            }
        }
        if (HoldsBaseq2("")) {
            r_.WriteLog("Quake2 found (baseq2) in " + r_.platform().files.CurrentDir());
            return;
        }
        if (pathExists) {
            if (r_.MsgBox("Quake2 was not found in the directory specified in the command "
                          "line.\r\nThe directory specified is:\r\n" +
                              r_.platform().files.ShownPath(path),
                          MsgButtons::OKCancel, MsgIcon::Critical,
                          "Quake2 Not In Specifided Directory") == MsgAnswer::Cancel)
                CloseLauncher();
            r_.WriteLog("#Quake2 not found (baseq2) in " + r_.platform().files.CurrentDir());
        }
        r_.WriteLog("Reading Q2 dir from registery, default location C:\\Quake2");
        path = store_.Get(kQuake2Dir);
        if (HoldsBaseq2(path)) {
            r_.platform().files.ChangeDir(path);
        } else if (std::string found = searched ? "" : FindInstalledQuake(); !found.empty()) {
            // Stored as a picked folder is, and taken on the next pass.
            searched = true;
            r_.WriteLog("Quake2 found in " + found);
            store_.Put(kQuake2Dir, found);
        } else {
            searched = true;
            r_.DoEvents(4);
            if (!asked) {
                asked = true;
                if (r_.MsgBox("Quake 2 was not found. Choose the folder that holds its baseq2 "
                              "folder.",
                              MsgButtons::OKCancel, MsgIcon::Exclamation,
                              "Quake2 Not Found") == MsgAnswer::Cancel)
                    CloseLauncher();
            }
            r_.WriteLog("#using browse for folder window to locate Quake2");
            std::string picked = BrowseForFolder("Select Quake2 Directory");
            // The picker has no other way out: Cancel or its close box ends the launcher.
            if (picked.empty()) CloseLauncher();
            store_.Put(kQuake2Dir, picked);
            if (RefusePickedFolder(picked) == MsgAnswer::Cancel) CloseLauncher();
        }
        if (HoldsBaseq2("")) return;
    }
}

bool Startup::HoldsBaseq2(const std::string& folder) {
    // A file of that name is no game.
    const std::string path = folder.empty() ? "baseq2" : folder + "\\baseq2";
    for (const DirEntry& e : r_.platform().files.List(path, true))
        if (e.isDirectory) return true;
    return false;
}

std::optional<MsgAnswer> Startup::RefusePickedFolder(const std::string& picked) {
    if (HoldsBaseq2(picked)) return std::nullopt;
    return r_.MsgBox("Quake2 was not found in the directory chosen.\r\n"
                     "The directory chosen is:\r\n" +
                         picked,
                     MsgButtons::OKCancel, MsgIcon::Critical, "Quake2 Not In Specifided Directory");
}

bool Startup::UseQuakeFolder(const std::string& folder) {
    r_.WriteLog("Changing the Quake2 folder to " + folder);
    // The address book is the old folder's: it goes there before the new one's is read.
    steps_.SaveAddressBook();
    if (!r_.platform().files.ChangeDir(folder)) return false;
    store_.Put(kQuake2Dir, folder);
    ReadQuakeFolder();
    return true;
}

void Startup::LoadWhatTheLaunchLeftOut() {
    if (modTabNumbersUnchecked_) {
        modTabNumbersUnchecked_ = false;
        steps_.CheckModTabNumbers();
    }
    if (!g_.LaunchNow) return;
    g_.LaunchNow = false;
    g_.InterfaceShown = true;
    ReadQuakeFolder();
    steps_.RefreshDMFlags();
}

void Startup::ReadQuakeFolder() {
    SetUpEditConfig();
    steps_.LoadAddressBook();
    // Both lists keep what was chosen, but for a mod that is not in the folder.
    steps_.RefreshMods();
    DropMissingMod();
    steps_.UpdateAllMaps();
}

void Startup::SetUpEditConfig() {
    r_.WriteLog("setting up edit config menu");
    g_.EditCfgName = "";
    steps_.FindConf();
    if (!g_.EditCfgName.empty()) {
        frm_.cmdEditConf.SetCaption("Edit '" + g_.EditCfgName + "'");
        frm_.cmdEditConf.SetEnabled(true);
    } else {
        frm_.cmdEditConf.SetCaption("Can't Find a CFG File");
        frm_.cmdEditConf.SetEnabled(false);
    }
}

void Startup::DropMissingMod() {
    if (!r_.FileExists(frm_.cboPatchName.Text())) frm_.cboPatchName.SetText("");
}

std::string Startup::BrowseForFolder(const std::string& title) {
    std::string start;
    for (const auto& place : r_.platform().shell.QuakeFolders())
        if (r_.FileExists(place)) {
            start = place;
            break;
        }
    return r_.platform().dialogs.BrowseForFolderIn(title, start);
}

std::string Startup::FindInstalledQuake() {
    for (const auto& place : r_.platform().shell.QuakeFolders())
        // A baseq2 of saved configs alone is no installation: the game's data must be there.
        if (r_.FileExists(place + "\\baseq2\\pak0.pak")) return place;
    return {};
}

void Startup::CloseLauncher() {
    if (closing_) throw ProgramEnd{};
    closing_ = true;
    Form_Unload();
}

void Startup::Form_Unload() {
    closing_ = true;
    r_.DoEvents(2);
    if (g_.AlwaysSave) store_.SaveStuff();
    steps_.SaveAddressBook();
    std::string closing = "Closing Velmora - " + r_.NowText();
    r_.WriteLog(closing);
    r_.WriteLog(std::string(closing.size(), '='));
    throw ProgramEnd{};
}

void Startup::mnu_End_Click() {
    closing_ = true;
    throw ProgramEnd{};
}

// Only the log line: every version reads the stored settings as they are, and players and
// helpers who compare logs know the line's place in start-up.
void Startup::CheckPreviousVersion() {
    r_.WriteLog("Checking previous version of Velmora...");
}

void Startup::CleanUpAfterLoad() {
    r_.WriteLog("Cleaning up settings...");
    frm_.tabGameType.Select(0);
    steps_.MultiPlayer(frm_.chkMPOptions.Value() != 0);
    frm_.lblHostMessage.SetCaption(frm_.optHost[0].Value() ? "Host A Game As" : "Join A Game At");
    DropMissingMod();
    // While a launch that closes the launcher is watched, a box would hold its end back with no
    // window behind it: the numbers are checked if the window comes back.
    modTabNumbersUnchecked_ = steps_.ClosingAfterLaunch();
    if (!modTabNumbersUnchecked_) steps_.CheckModTabNumbers();
    for (CheckBox* c : {&frm_.chkPassword, &frm_.chkKORCTF})
        if (c->Click) c->Click();
}

void Startup::NormalForm() {
    r_.WriteLog("Displaying main Velmora window");
    r_.platform().dialogs.SetBusy(false);
    frm_.fraCover.SetVisible(false);
}

} // namespace vel
