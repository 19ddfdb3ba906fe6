/*
 * Runs the checks made just before a launch, and handles the window shown when an old qconsole.log
 * would be written over. CheckOKRun runs Checks, which asks the player about conflicts between the
 * map box, the extra command text, the host mode and the password; a false return stops the
 * launch. When the extra text turns logging on, each folder holding an old log is shown in the log
 * window in turn. Its Continue, Cancel, Delete, Rename and Move buttons decide through
 * launchGoesOn_ whether the launch goes on.
 */
#include "launch/prelaunch_checks.h"

#include "core/shared_routines.h"
#include "core/text.h"

#include <exception>

namespace vel {

// Gives the locale's short date for t using strftime's "%x". A time localtime cannot convert
// formats a zeroed tm, and a result too long for the buffer gives an empty string.
std::string ShortDateText(std::time_t t) {
    std::tm local{};
    if (const std::tm* tm = std::localtime(&t)) local = *tm;
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, "%x", &local);
    return std::string(buf, n);
}

PrelaunchChecks::PrelaunchChecks(FrmMain& frm, Globals& g, Routines& r, SettingsStore& store)
    : frm_(frm), g_(g), r_(r), store_(store) {}

// Continue closes the window and leaves launchGoesOn_ true, as ShowLogFound set it; Cancel clears
// it first so the launch stops.
void PrelaunchChecks::Wire() {
    frmLogFound.cmdContinue.Click = [this] { Close(); };
    frmLogFound.cmdCancel.Click = [this] {
        launchGoesOn_ = false;
        Close();
    };
    frmLogFound.cdmDelete.Click = [this] { cdmDelete_Click(); };
    frmLogFound.cmdRename.Click = [this] { cmdRename_Click(); };
    frmLogFound.cmdMove.Click = [this] { cmdMove_Click(); };
}

// Skipped, returning true, when error checking is off or the program was started with /nocheck.
// launchGoesOn_ starts true on every run.
bool PrelaunchChecks::CheckOKRun() {
    if (!g_.CheckAllErrors) return true;
    if (r_.SwitchGiven("/nocheck")) return true;
    launchGoesOn_ = true;
    try {
        return Checks();
    } catch (const std::exception&) {
        r_.WriteLog("\t# unknow fatal error in Velmora");
        r_.MsgBox("An unknown non-fatal error occoured", MsgButtons::OK, MsgIcon::Critical,
                  "Non-Fatal Error");
        // The launch goes on, unless the old-log window stopped it before the fault.
        return launchGoesOn_;
    }
}

// The checks run in a fixed order, and the first No or Cancel returns false. The extra command
// text is lowered before each pattern match, so "+DemoMap" counts as "+demomap".
bool PrelaunchChecks::Checks() {
    r_.WriteLog("Checking for any posible problems with Velmora setup before launching Quake2...");
    const std::string& extra = frm_.cboAddidCommand.Text();
    auto holds = [&extra](const char* pattern) { return Like(Lower(extra), pattern); };

    // Yes clears the map, No keeps both and goes on, and Cancel stops the launch.
    if (holds("*+demomap*") && !frm_.cboMapName.Text().empty()) {
        r_.WriteLog("\t! +demomap and map name");
        MsgAnswer a = r_.MsgBox("You have chosen to play a demo.\r\nBut you have also chosen a "
                                "map.\r\nQuake2 will start on the map and not play the demo.\r\n"
                                "Do you want to clear the map name?",
                                MsgButtons::YesNoCancel, MsgIcon::Question, "Clear Map Name?");
        if (a == MsgAnswer::Cancel) return false;
        if (a == MsgAnswer::Yes) frm_.cboMapName.SetText("");
    }
    // A map ending in .dm2 or a +demomap in the extra text means a demo. When joining, the player
    // is asked whether to continue, and No stops the launch.
    if ((Like(Lower(frm_.cboMapName.Text()), "*.dm2") || holds("*+demomap*")) &&
        frm_.optHost[1].Value()) {
        r_.WriteLog("\t! join game and demo is set in map box");
        if (r_.MsgBox("You have selected to join a game, but\r\nyou are also attempting to play a "
                      "demo.Continue running Quake2?",
                      MsgButtons::YesNo, MsgIcon::Question,
                      "Join Game And Playdemo, Continue?") == MsgAnswer::No)
            return false;
    }
    // Logging counts as on when "+set logfile" appears and "+set logfile 0" appears nowhere in the
    // extra text.
    if (holds("*+set logfile*") && !holds("*+set logfile 0*")) {
        // Which engine the game program is cannot be told: a log in either place may be the
        // one written over, so each is offered in turn.
        for (const std::string& dir : OldLogFolders()) {
            r_.WriteLog("\t! old qconsole.log file and -condebug in command line");
            // Set before each showing, because ShowLogFound and the window's captions read the
            // folder from g_.ConsoleLogDir.
            g_.ConsoleLogDir = dir;
            if (!ShowLogFound()) return false;
        }
    }
    // Hosting a multiplayer game with no map and no demo asks before starting.
    if (Trim(frm_.cboMapName.Text()).empty() && !holds("*+demomap*") && !frm_.optHost[1].Value() &&
        frm_.chkMPOptions.Value() == 1) {
        r_.WriteLog("\t! no map for multiplayer server");
        if (r_.MsgBox("No map selected!\r\nAre you sure you want to continue?", MsgButtons::YesNo,
                      MsgIcon::Question, "No Map, Continue?") == MsgAnswer::No)
            return false;
    }
    // A ticked Password needs a non-blank password with no blank inside and only what ValidMapName
    // accepts; each failure is told and puts the focus in the box.
    if (frm_.chkPassword.Value() == 1) {
        const std::string& password = frm_.txtPassword.Text();
        if (Trim(password).empty()) {
            r_.WriteLog("\t! pasword enabled but none entered");
            r_.MsgBox("You must enter a password or disable the password option", MsgButtons::OK,
                      MsgIcon::Information, "No Password!");
            frm_.SetFocus(frm_.txtPassword);
            return false;
        }
        if (password.find(' ') != std::string::npos || !ValidMapName(password)) {
            r_.WriteLog("\t! not vallid password");
            r_.MsgBox(password + " is not a valid password!", MsgButtons::OK, MsgIcon::Information,
                      "Not A Valid Password!");
            frm_.SetFocus(frm_.txtPassword);
            return false;
        }
    }
    return true;
}

// Returns true without a window when no folder is set or no old log is there. Otherwise the
// buttons set launchGoesOn_ and hide the window, and the value read after ShowForm returns decides
// the launch. The destination box is saved whichever button was used.
bool PrelaunchChecks::ShowLogFound() {
    if (g_.ConsoleLogDir.empty() || !r_.FileExists(OldLog())) return true;
    launchGoesOn_ = true;
    SetCaptions();
    r_.platform().dialogs.ShowForm(frmLogFound, true);
    store_.Put(kLogFileDir, frmLogFound.txtDest.Text());
    return launchGoesOn_;
}

// Either candidate folder may hold a log, and each one found is returned. An empty home leaves the
// second candidate empty, so it is skipped.
std::vector<std::string> PrelaunchChecks::OldLogFolders() {
    // The game's own folder, and where a native engine writes its log under the player's home.
    const std::string patch = PatchName(frm_);
    const std::string home = r_.platform().shell.EngineHome();
    std::vector<std::string> found;
    for (const std::string& dir : {patch, home.empty() ? home : home + "\\" + patch})
        if (!dir.empty() && r_.FileExists(dir + "\\qconsole.log")) found.push_back(dir);
    return found;
}

// The suggested name carries the old log's modified date, with slashes turned to dashes and
// anything from the first blank dropped. When the time is unknown the parentheses stay empty,
// giving "Quake2 Log ().log".
void PrelaunchChecks::GetDefLogName() {
    std::string date;
    if (auto t = r_.platform().files.ModifiedTime(OldLog())) date = ShortDateText(*t);
    date = r_.ReplaceText(date, "/", "-");
    date = date.substr(0, date.find(' '));
    defaultLogName_ = "Quake2 Log (" + date + ").log";
}

void PrelaunchChecks::SetCaptions() {
    GetDefLogName();
    frmLogFound.txtFileName.SetText(defaultLogName_);
    // The destination box starts from the folder ShowLogFound saved last.
    frmLogFound.txtDest.SetText(r_.platform().files.ShownPath(store_.Get(kLogFileDir)));
    const std::string dir = r_.platform().files.ShownPath(g_.ConsoleLogDir);
    frmLogFound.SetCaption("QConsole.log file already in " + dir);
    frmLogFound.lblCaption.SetCaption("A 'qconsole.log' file already exsist in " + dir +
                                      ". What do you want to do with this file?");
}

void PrelaunchChecks::Close() {
    r_.platform().dialogs.HideForm(frmLogFound);
}

// A log that is already gone counts as deleted. A failed delete is told and stops the launch, and
// the window closes either way.
void PrelaunchChecks::cdmDelete_Click() {
    if (r_.FileExists(OldLog()) && !r_.platform().files.Delete(OldLog())) {
        r_.MsgBox("Unable to delete qconsole.log!", MsgButtons::OK, MsgIcon::Critical,
                  "Can't Delete Log File");
        launchGoesOn_ = false;
    }
    Close();
}

// The input box suggests the dated default name, and ".log" is added when the name does not end
// with it in any case. Entering exactly qconsole.log is told and leaves the window open for
// another choice.
void PrelaunchChecks::cmdRename_Click() {
    std::string name = r_.platform().dialogs.InputBox("Enter new file name forqconsole.log",
                                                      "Enter new file name", defaultLogName_);
    if (!Like(Lower(name), "*.log")) name += ".log";
    if (name == "qconsole.log") {
        r_.MsgBox("You need to enter a diffrent name", MsgButtons::OK, MsgIcon::Information);
        return;
    }
    std::string target = g_.ConsoleLogDir + "\\" + name;
    FileSystem& files = r_.platform().files;
    // A rename never replaces a file the player already has; the log itself under a name that
    // differs only in case is no such file.
    bool itself = files.NativePath(target) == files.NativePath(OldLog());
    // A failed rename, or a target already held by another file, is told and stops the launch; the
    // window closes either way.
    if ((r_.FileExists(target) && !itself) || !files.Rename(OldLog(), target)) {
        r_.MsgBox("Error reanming file", MsgButtons::OK, MsgIcon::Critical);
        launchGoesOn_ = false;
    }
    Close();
}

// Every problem found before the move completes is told and returns with the window still open and
// launchGoesOn_ unchanged, so the player can fix the boxes or choose another button.
void PrelaunchChecks::cmdMove_Click() {
    FrmLogFound& w = frmLogFound;
    FileSystem& files = r_.platform().files;
    if (w.txtDest.Text().empty()) {
        r_.MsgBox("You need to enter a destionation directory", MsgButtons::OK,
                  MsgIcon::Information);
        w.SetFocus(w.txtDest);
        return;
    }
    if (w.txtFileName.Text().empty()) {
        r_.MsgBox("You need to enter a file name", MsgButtons::OK, MsgIcon::Information);
        w.SetFocus(w.txtFileName);
        return;
    }
    // The ".log" ending is added to the box itself, so the window shows the name that is used.
    if (!Like(Lower(w.txtFileName.Text()), "*.log"))
        w.txtFileName.SetText(w.txtFileName.Text() + ".log");
    // A target whose identity is empty is never taken as the log itself.
    std::string target = w.txtDest.Text() + "\\" + w.txtFileName.Text();
    // Copied onto itself and then deleted, the log would be lost: another name is needed.
    if (std::string here = files.Identity(target);
        !here.empty() && here == files.Identity(OldLog())) {
        r_.MsgBox("You need to enter a diffrent name", MsgButtons::OK, MsgIcon::Information);
        w.SetFocus(w.txtFileName);
        return;
    }
    // Answering No to overwriting returns to the window.
    if (r_.FileExists(target) &&
        r_.MsgBox("qconsole.log already exists in " + w.txtDest.Text() +
                      "\r\nDo you want to overwrite it?",
                  MsgButtons::YesNo, MsgIcon::Question, "Overwrite file?") == MsgAnswer::No)
        return;
    // A missing destination folder is created, and the move is refused only if that fails.
    if (!r_.FileExists(w.txtDest.Text()) && !files.MakeDir(w.txtDest.Text())) {
        r_.MsgBox("Unable to move qconsole.log\r\nThe destination directory must exist",
                  MsgButtons::OK, MsgIcon::Critical, "Unable to move file");
        return;
    }
    // The move is a copy followed by deleting the original; the window closes only when both
    // succeed.
    if (!files.Copy(OldLog(), target)) {
        r_.MsgBox("Unable to move qconsole.log\r\nPlease make sure that the destion is not full",
                  MsgButtons::OK, MsgIcon::Critical, "Unable to move file");
        return;
    }
    if (!files.Delete(OldLog())) {
        r_.MsgBox("Unable to move qconsole.log\r\nPlease make sure the file is not in use",
                  MsgButtons::OK, MsgIcon::Critical, "Unable to move file");
        return;
    }
    Close();
}

} // namespace vel
