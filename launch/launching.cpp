#include "launch/launching.h"

#include "core/text.h"

#include <cctype>

namespace vel {

namespace {
// The Windows form of a folder for the batch file: a POSIX path sits on drive Z:, where
// Windows programs under Wine find the root.
std::string WindowsFolder(const std::string& dir) {
    if (dir.empty() || dir[0] != '/') return dir;
    std::string s = "Z:" + dir;
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

std::string UpperFirst(const std::string& s) {
    return s.empty()
               ? std::string()
               : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
}
} // namespace

Launching::Launching(FrmMain& frm, Globals& g, Routines& r, Startup& startup,
                     PrelaunchChecks& checks, QuakeCommandLine& commandLine)
    : frm_(frm), g_(g), r_(r), startup_(startup), checks_(checks), commandLine_(commandLine) {}

void Launching::Busy(bool on) {
    frm_.SetEnabled(!on);
    r_.platform().dialogs.SetBusy(on);
}

void Launching::cmdRun_Quake_Click() {
    g_.ContinueLaunch = true;
    if (!checks_.CheckOKRun()) {
        if (g_.LaunchNow) startup_.CloseLauncher();
        return;
    }
    if (!g_.ContinueLaunch) {
        if (g_.LaunchNow) startup_.CloseLauncher();
        return;
    }
    Busy(true);
    std::string line = commandLine_.ComString();
    if (g_.DebugMode && !r_.SwitchGiven("/forcerun")) {
        r_.WriteLog("Displaying command line (" + line + ")");
        if (r_.MsgBox(line + "\r\n\r\nCopy Command Line To Clipboard?", MsgButtons::YesNo,
                      MsgIcon::Information, "Quake2 Command line") == MsgAnswer::Yes)
            r_.platform().shell.SetClipboard(line);
    } else {
        r_.WriteLog("Launching Quake2 with command line : " + line);
        RunQuake2(line);
    }
    if (Like(Lower(r_.CommandLine()), "*/go:now*")) startup_.CloseLauncher();
    Busy(false);
}

void Launching::RunQuake2(std::optional<std::string> Quake2CommandLine) {
    std::string line = Quake2CommandLine ? *Quake2CommandLine : commandLine_.ComString();
    r_.DoEvents(3);
    Busy(true);
    if (!r_.SwitchGiven("/noquake")) {
        FileSystem& files = r_.platform().files;
        if (!r_.platform().shell.Start(line, files.CurrentDir())) {
            r_.MsgBox("An Unknown Error Ocoured!\r\n", MsgButtons::OK, MsgIcon::Critical,
                      "An Unknown Error Ocoured Running Quake2!");
            r_.WriteLog("#Unknown error running Quake2");
            Busy(false);
            return;
        }
    }
    r_.WriteLog("...Quake2 launched");
    if (frm_.chkCloseOnRun.Value() == 1) startup_.CloseLauncher();
    std::string own = Lower(r_.CommandLine());
    if (Like(own, "*/end*") && Like(own, "*/go:*now*")) startup_.CloseLauncher();
    Busy(false);
}

void Launching::ShowRunQuakePopup() {
    frm_.mnuRMB_RunQuake.SetCaption(frm_.cmdRun_Quake.Caption());
    r_.platform().dialogs.PopupMenu(frm_.mnuRMB_Run);
}

void Launching::ShowComLine() {
    r_.WriteLog("previewing command line...");
    frmComLine.txtComLine.SetText(commandLine_.ComString());
    r_.platform().dialogs.ShowForm(frmComLine, true);
}

void Launching::ShowWait() {
    r_.WriteLog("waiting to launch Quake2...");
    frmWait.SetCaption("Launch Quake2 : " + std::to_string(g_.WaitSeconds));
    frmWait.Timer1.SetEnabled(true);
    r_.platform().dialogs.ShowForm(frmWait, true);
    frmWait.Timer1.SetEnabled(false);
}

void Launching::Timer1_Timer() {
    --g_.WaitSeconds;
    frmWait.SetCaption("Launch Quake2 : " + std::to_string(g_.WaitSeconds));
    if (g_.WaitSeconds >= 1) return;
    frmWait.Timer1.SetEnabled(false);
    cmdRun_Quake_Click();
    if (Like(Lower(r_.CommandLine()), "*/end*")) startup_.CloseLauncher();
    r_.platform().dialogs.HideForm(frmWait);
}

std::string Launching::SetBatchName() const {
    std::string patch = PatchName(frm_);
    return (EqualIgnoringCase(patch, "baseq2") ? std::string("StartQ2") : patch) + ".bat";
}

void Launching::ShowBatchFile() {
    r_.WriteLog("Creating a batch file");
    g_.BatchFileName = ""; // closed any other way than OK, nothing is written
    frmBatchFile.txtBatch.SetText(SetBatchName());
    frmBatchFile.dirBatch.SetPath(r_.platform().files.CurrentDir());
    r_.platform().dialogs.ShowForm(frmBatchFile, true);
}

void Launching::cmdBatchOK_Click() {
    FrmBatchFile& w = frmBatchFile;
    if (w.txtBatch.Text().empty()) {
        r_.MsgBox("You must enter a name for the batch file", MsgButtons::OK, MsgIcon::Information,
                  "No Name!");
        w.SetFocus(w.txtBatch);
        w.txtBatch.SetText(SetBatchName());
        return;
    }
    if (!EndsWithIgnoringCase(w.txtBatch.Text(), ".bat"))
        w.txtBatch.SetText(w.txtBatch.Text() + ".bat");
    const std::string& dir = w.dirBatch.Path();
    if (r_.FileExists(dir + "\\" + w.txtBatch.Text()) &&
        r_.MsgBox(
            w.txtBatch.Text() + " already exists in " + dir + "\r\nDo you want to overwrite it?",
            MsgButtons::YesNo, MsgIcon::Question, "Overwrite Existing File?") == MsgAnswer::No)
        return;
    g_.BatchFileDir = dir;
    g_.BatchFileName = w.txtBatch.Text();
    r_.WriteLog("\tBatch file created");
    r_.platform().dialogs.HideForm(w);
}

void Launching::MakeBatchFile() {
    ShowBatchFile();
    Busy(true);
    if (!g_.BatchFileName.empty()) {
        std::string quake = WindowsFolder(r_.platform().files.CurrentDir());
        std::string text = "@echo off\r\n";
        text += std::string("rem Created with ") + kAppTitle + " v" + kVersion + "\r\n";
        text += UpperFirst(quake) + ":\r\n";
        text += "CD \\\r\n";
        text += "CD \"" + (quake.size() > 3 ? quake.substr(3) : std::string()) + "\"\r\n";
        text += commandLine_.ComString() + "\r\n";
        if (r_.platform().files.WriteAll(g_.BatchFileDir + "\\" + g_.BatchFileName, text)) {
            r_.MsgBox("Batch File '" + g_.BatchFileName + "'\r\nCreated Sucsesfully",
                      MsgButtons::OK, MsgIcon::Information, "Created Batch File");
        } else {
            r_.MsgBox("Unable to created batch file\r\nPlease check that drive '" +
                          r_.platform().files.DriveName(g_.BatchFileDir) +
                          "' is not full \r\nand is write enabled",
                      MsgButtons::OK, MsgIcon::Critical, "Unable To Create Batch File");
        }
    }
    Busy(false);
}

void Launching::Wire() {
    frm_.cmdRun_Quake.Click = [this] { cmdRun_Quake_Click(); };
    frm_.cmdRun_Quake.MouseUp = [this](MouseButton b) {
        if (b == MouseButton::Right) ShowRunQuakePopup();
    };
    frm_.mnuRMB_RunQuake.Click = [this] { RunQuake2(); };
    frm_.mnuRMB_RunBatchFile.Click = [this] { MakeBatchFile(); };
    frm_.mnuRMB_Run_ViewComLine.Click = [this] { ShowComLine(); };

    frmComLine.cmdStartQ2.Click = [this] {
        r_.WriteLog("\tRunning Quake2");
        RunQuake2(frmComLine.txtComLine.Text());
    };
    frmComLine.cmdClose.Click = [this] {
        r_.WriteLog("\tclosing command line window");
        r_.platform().dialogs.HideForm(frmComLine);
    };
    frmWait.Timer1.OnTimer = [this] { Timer1_Timer(); };
    frmWait.cmdCancel.Click = [this] {
        frmWait.Timer1.SetEnabled(false);
        r_.platform().dialogs.HideForm(frmWait);
    };
    frmBatchFile.cmdOK.Click = [this] { cmdBatchOK_Click(); };
    frmBatchFile.cmdCancel.Click = [this] {
        r_.WriteLog("\tBatch file canceled");
        g_.BatchFileName = "";
        r_.platform().dialogs.HideForm(frmBatchFile);
    };
}

} // namespace vel
