#include "launch/launching.h"

#include "core/text.h"

#include <cctype>
#include <cstdio>
#include <utility>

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

// Single quotes keep every byte as it is; a quote inside closes, escapes and reopens them.
std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The line's first word without its quotes.
std::string FirstWord(const std::string& line) {
    std::string word;
    bool quoted = false;
    size_t i = line.find_first_not_of(' ');
    for (; i != std::string::npos && i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ' ' && !quoted)
            break;
        else
            word += line[i];
    }
    return word;
}

std::string UpperFirst(const std::string& s) {
    return s.empty()
               ? std::string()
               : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
}
} // namespace

Launching::Launching(FrmMain& frm, Globals& g, Routines& r, Startup& startup,
                     PrelaunchChecks& checks, QuakeCommandLine& commandLine,
                     ServerConfig& serverConfig, std::function<void()> checkAutoExec,
                     std::function<void()> checkModTabNumbers)
    : checkAutoExec_(std::move(checkAutoExec)), checkModTabNumbers_(std::move(checkModTabNumbers)),
      frm_(frm), g_(g), r_(r), startup_(startup), checks_(checks), commandLine_(commandLine),
      serverConfig_(serverConfig) {}

void Launching::Busy(bool on) {
    frm_.SetEnabled(!on);
    r_.platform().dialogs.SetBusy(on);
}

namespace {
// Marks a launch under way for as long as it lasts, however it ends.
class Underway {
  public:
    explicit Underway(bool& flag) : flag_(flag) { flag_ = true; }
    ~Underway() { flag_ = false; }
    Underway(const Underway&) = delete;
    Underway& operator=(const Underway&) = delete;

  private:
    bool& flag_;
};
} // namespace

// A request that comes while a launch is at work, or within a second of a game's start or of a
// request taken as its repeat, is the same request again: a double or triple click, or Enter
// held down.
bool Launching::RequestRepeated() {
    if (underway_) return true;
    std::int64_t now = r_.platform().clock.Ticks();
    if (!lastStart_ || now - *lastStart_ >= kSameRequestMs) return false;
    lastStart_ = now;
    r_.WriteLog("\tQuake2 was started a moment ago: the request is taken as the same one");
    return true;
}

void Launching::cmdRun_Quake_Click() {
    if (RequestRepeated()) return;
    Underway launch(underway_);
    // A start-up launch comes before the window's check of numbers stored or read from a
    // profile: the game gets what the boxes let stand.
    checkModTabNumbers_();
    if (!checks_.CheckOKRun()) {
        if (g_.LaunchNow) startup_.CloseLauncher();
        return;
    }
    Busy(true);
    // Also where the line is only shown: the player copies it to run it.
    std::string line = PreparedLine();
    if (g_.DebugMode && !r_.SwitchGiven("/forcerun")) {
        r_.WriteLog("Displaying command line (" + line + ")");
        if (r_.MsgBox(line + "\r\n\r\nCopy Command Line To Clipboard?", MsgButtons::YesNo,
                      MsgIcon::Information, "Quake2 Command line") == MsgAnswer::Yes)
            r_.platform().shell.SetClipboard(line);
    } else {
        r_.WriteLog("Launching Quake2 with command line : " + line);
        StartQuake2(line);
    }
    if (r_.Switches().GoBegins("now")) CloseAfterLaunch();
    Busy(false);
}

void Launching::RunQuake2(std::optional<std::string> Quake2CommandLine) {
    if (RequestRepeated()) return;
    Underway launch(underway_);
    StartQuake2(Quake2CommandLine ? *Quake2CommandLine : PreparedLine());
}

void Launching::cmdStartQ2_Click() {
    r_.WriteLog("\tRunning Quake2");
    if (RequestRepeated()) return;
    Underway launch(underway_);
    // The preview is modal: the window still holds the request it showed.
    WriteServerConfig(commandLine_.Request());
    StartQuake2(frmComLine.txtComLine.Text());
}

std::string Launching::PreparedLine() {
    LaunchRequest request = commandLine_.Request();
    std::string line = commandLine_.ComString(request);
    WriteServerConfig(request);
    return line;
}

void Launching::WriteServerConfig(const LaunchRequest& request) {
    if (request.Hosted()) serverConfig_.MakeServerConfig(kServerConfigFile, request);
}

void Launching::StartQuake2(const std::string& line) {
    r_.DoEvents(3);
    Busy(true);
    auto failed = [this](const std::string& why) {
        r_.MsgBox(why.empty() ? "An Unknown Error Ocoured!\r\n" : why, MsgButtons::OK,
                  MsgIcon::Critical, "An Unknown Error Ocoured Running Quake2!");
        r_.WriteLog("#Unknown error running Quake2");
        Busy(false);
    };
    checkAutoExec_();
    if (!r_.SwitchGiven("/noquake")) {
        std::string dir = r_.platform().files.CurrentDir();
        Shell& shell = r_.platform().shell;
        GameStart game = shell.FindGame(line, dir, g_.GameProgram);
        for (const auto& place : game.tried)
            r_.WriteLog("\t#" + place);
        if (!game.program.empty()) r_.WriteLog("\tgame program : " + game.program);
        std::string failure;
        int launch = ++launches_;
        GameWatch watch;
        watch.endedBadly = [this, launch](const GameEnd& end) {
            if (launch == launches_) QuitEarly(end);
        };
        watch.settled = [this, launch] {
            if (launch == launches_) Settled();
        };
        watching_ = true;
        closeWhenSettled_ = false;
        if (!shell.StartGame(game, dir, &failure, watch)) {
            watching_ = false;
            return failed(StartFailure(game, failure));
        }
    }
    r_.WriteLog("...Quake2 launched");
    lastStart_ = r_.platform().clock.Ticks();
    if (frm_.chkCloseOnRun.Value() == 1) CloseAfterLaunch();
    if (r_.SwitchGiven("/end") && r_.Switches().GoSays("now")) CloseAfterLaunch();
    Busy(false);
}

void Launching::CloseAfterLaunch() {
    if (!watching_) startup_.CloseLauncher();
    // The window goes at once; the launcher ends once the game has come through its start.
    if (closeWhenSettled_) return;
    closeWhenSettled_ = true;
    r_.WriteLog("\twatching Quake2 before closing...");
    r_.platform().dialogs.HideForm(frm_);
    // The preview is modal: open, it would hold the launcher's end back until closed by hand.
    if (frmComLine.Visible()) r_.platform().dialogs.HideForm(frmComLine);
}

void Launching::Settled() {
    watching_ = false;
    if (!closeWhenSettled_) return;
    closeWhenSettled_ = false;
    startup_.CloseLauncher();
}

void Launching::QuitEarly(const GameEnd& end) {
    watching_ = false;
    closeWhenSettled_ = false;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", end.seconds);
    std::string text = std::string("Quake 2 quit after ") + seconds + " seconds (" +
                       (end.signal ? "ended by signal " + std::to_string(end.signal)
                                   : "exit status " + std::to_string(end.exitStatus)) +
                       ")";
    if (!end.lastLines.empty()) {
        text += ", saying:\r\n";
        for (const auto& l : end.lastLines)
            text += "\r\n" + l;
    }
    if (!end.outputFile.empty())
        text += "\r\n\r\nAll it wrote is kept in " + r_.platform().files.ShownPath(end.outputFile);
    r_.WriteLog("#" + text.substr(0, text.find("\r\n")));
    r_.MsgBox(text, MsgButtons::OK, MsgIcon::Critical, "Quake2 Did Not Start");
    // The player can change something and try again.
    startup_.LoadWhatTheLaunchLeftOut();
    r_.platform().dialogs.ShowForm(frm_, false);
    Busy(false);
}

std::string Launching::StartFailure(const GameStart& game, const std::string& failure) {
    // Where nothing was looked up (the shell starts the line whole) the platform knows no more.
    if (game.program.empty() && game.tried.empty()) return "";
    std::string text = "Quake 2 could not be started.\r\n";
    if (!game.program.empty()) return text + game.program + ": " + failure;
    text += "No program to start it was found here:";
    for (const auto& place : game.tried)
        text += "\r\n" + place;
    return text;
}

void Launching::ShowRunQuakePopup() {
    frm_.mnuRMB_RunQuake.SetCaption(frm_.cmdRun_Quake.Caption());
    r_.platform().dialogs.PopupMenu(frm_.mnuRMB_Run);
}

void Launching::ShowComLine() {
    r_.WriteLog("previewing command line...");
    // Only shown: the server config is written once "Start Q2" starts a line.
    std::string line = commandLine_.ComString();
    frmComLine.txtComLine.SetText(line);
    frmComLine.lblProgram.SetCaption(ProgramShown(
        r_.platform().shell.FindGame(line, r_.platform().files.CurrentDir(), g_.GameProgram)));
    r_.platform().dialogs.ShowForm(frmComLine, true);
}

void Launching::ShowWait(int seconds) {
    waitSeconds_ = seconds;
    r_.WriteLog("waiting to launch Quake2...");
    frmWait.SetCaption("Launch Quake2 : " + std::to_string(waitSeconds_));
    frmWait.Timer1.SetEnabled(true);
    r_.platform().dialogs.ShowForm(frmWait, true);
    frmWait.Timer1.SetEnabled(false);
}

void Launching::Timer1_Timer() {
    --waitSeconds_;
    frmWait.SetCaption("Launch Quake2 : " + std::to_string(waitSeconds_));
    if (waitSeconds_ >= 1) return;
    frmWait.Timer1.SetEnabled(false);
    cmdRun_Quake_Click();
    if (r_.SwitchGiven("/end")) CloseAfterLaunch();
    r_.platform().dialogs.HideForm(frmWait);
}

std::string Launching::BatchExtension() {
    return r_.platform().shell.ScriptsAreShell() ? ".sh" : ".bat";
}

std::string Launching::SetBatchName() {
    std::string patch = PatchName(frm_);
    return (EqualIgnoringCase(patch, "baseq2") ? std::string("StartQ2") : patch) + BatchExtension();
}

std::optional<BatchFilePath> Launching::ShowBatchFile() {
    r_.WriteLog("Creating a batch file");
    batchChosen_.reset(); // closed any other way than OK, nothing is written
    frmBatchFile.txtBatch.SetText(SetBatchName());
    frmBatchFile.dirBatch.SetPath(r_.platform().files.CurrentDir());
    r_.platform().dialogs.ShowForm(frmBatchFile, true);
    return std::exchange(batchChosen_, std::nullopt);
}

void Launching::cmdBatchOK_Click() {
    FrmBatchFile& w = frmBatchFile;
    if (w.txtBatch.Text().empty()) {
        r_.MsgBox("You must enter a name for the batch file", MsgButtons::OK, MsgIcon::Information,
                  "No Name!");
        w.SetFocus(w.txtBatch);
        w.txtBatch.SetText(SetBatchName());
        w.txtBatch.SelectAll();
        return;
    }
    if (!EndsWithIgnoringCase(w.txtBatch.Text(), BatchExtension()))
        w.txtBatch.SetText(w.txtBatch.Text() + BatchExtension());
    const std::string& dir = w.dirBatch.Path();
    if (r_.FileExists(dir + "\\" + w.txtBatch.Text()) &&
        r_.MsgBox(
            w.txtBatch.Text() + " already exists in " + dir + "\r\nDo you want to overwrite it?",
            MsgButtons::YesNo, MsgIcon::Question, "Overwrite Existing File?") == MsgAnswer::No)
        return;
    batchChosen_ = BatchFilePath{dir, w.txtBatch.Text()};
    r_.WriteLog("\tBatch file created");
    r_.platform().dialogs.HideForm(w);
}

void Launching::MakeBatchFile() {
    std::optional<BatchFilePath> chosen = ShowBatchFile();
    Busy(true);
    if (chosen) {
        FileSystem& files = r_.platform().files;
        std::string path = chosen->dir + "\\" + chosen->name;
        LaunchRequest request = commandLine_.Request();
        bool written = false;
        if (r_.platform().shell.ScriptsAreShell()) {
            // Written once, whole and runnable; the script writes the server config of its
            // own game when it runs, so this leaves the one in baseq2 alone.
            std::string line = commandLine_.ComString(request);
            std::string serverConfig = request.Hosted() ? ServerConfigText(request) : "";
            // The server config it carries may hold the password.
            written = files.WriteAll(
                path, ScriptStart() + ScriptServerConfig(serverConfig) + ScriptRun(line),
                request.Hosted() && request.password ? NewFileAccess::OwnerRunnable
                                                     : NewFileAccess::Runnable);
        } else {
            // Written once, whole. Only a file that is there counts its line as set and gets
            // the server config it executes.
            written = files.WriteAll(path, BatchStart() + CommandLineText(request) + "\r\n");
            if (written) {
                commandLine_.LogComString();
                WriteServerConfig(request);
            }
        }
        if (written) {
            r_.MsgBox("Batch File '" + chosen->name + "'\r\nCreated Sucsesfully", MsgButtons::OK,
                      MsgIcon::Information, "Created Batch File");
        } else {
            r_.MsgBox("Unable to created batch file\r\nPlease check that drive '" +
                          r_.platform().files.DriveName(chosen->dir) +
                          "' is not full \r\nand is write enabled",
                      MsgButtons::OK, MsgIcon::Critical, "Unable To Create Batch File");
        }
    }
    Busy(false);
}

std::string Launching::BatchStart() {
    std::string quake = WindowsFolder(r_.platform().files.CurrentDir());
    std::string text = "@echo off\r\n";
    text += std::string("rem Created with ") + kAppTitle + " v" + kVersion + "\r\n";
    text += UpperFirst(quake) + ":\r\n";
    text += "CD \\\r\n";
    text += "CD \"" + (quake.size() > 3 ? quake.substr(3) : std::string()) + "\"\r\n";
    return text;
}

std::string Launching::ScriptStart() {
    std::string text = "#!/bin/sh\n";
    text += std::string("# Created with ") + kAppTitle + " v" + kVersion + "\n";
    text += "cd " + ShellQuoted(r_.platform().files.CurrentDir()) + " || exit 1\n";
    return text;
}

std::string Launching::ScriptServerConfig(const std::string& serverConfig) {
    if (serverConfig.empty()) return "";
    // Through a private temporary file renamed into place, as the launcher writes it.
    std::string cfg = ShellQuoted(r_.platform().files.NativePath(kServerConfigFile));
    // One nobody may write is read-only and left alone, as the launcher leaves it.
    std::string text = "if [ -e " + cfg + " ] && [ -z \"$(find " + cfg +
                       " -prune -perm /222)\" ]; then\n"
                       "echo " +
                       ShellQuoted("Error writing server config file " +
                                   r_.platform().files.ShownPath(kServerConfigFile) +
                                   ": it is read-only. Some settings may be incorrect") +
                       " >&2\nelse\n";
    text += "cfg=$(mktemp " + cfg + ".XXXXXX) || exit 1\n";
    text += "printf '%s\\r\\n'";
    size_t start = 0;
    while (start < serverConfig.size()) {
        size_t end = serverConfig.find("\r\n", start);
        if (end == std::string::npos) end = serverConfig.size();
        text += " " + ShellQuoted(serverConfig.substr(start, end - start));
        start = end + 2;
    }
    text += " >\"$cfg\" && mv -f \"$cfg\" " + cfg + " || { rm -f \"$cfg\"; exit 1; }\nfi\n";
    return text;
}

std::string Launching::ScriptRun(const std::string& commandLine) {
    Shell& shell = r_.platform().shell;
    GameStart game = shell.FindGame(commandLine, r_.platform().files.CurrentDir(), g_.GameProgram);
    for (const auto& place : game.tried)
        r_.WriteLog("\t#" + place);
    std::string text = "exec ";
    if (game.program.empty()) {
        // Nothing to start was found: the script names the game as the line does and fails
        // as the launch would.
        text += ShellQuoted("./" + FirstWord(commandLine));
    } else {
        text += ShellQuoted(game.program);
    }
    for (const auto& word : game.arguments)
        text += " " + ShellQuoted(word);
    return text + "\n";
}

void Launching::Wire() {
    frm_.cmdRun_Quake.Click = [this] { cmdRun_Quake_Click(); };
    frm_.cmdRun_Quake.MouseUp = [this](MouseButton b) {
        if (b != MouseButton::Right) return;
        // Its items start the game: the box left runs its checks first (a game dir loses its
        // blanks and its "/"), as for a click on the button, and a box that keeps the focus
        // keeps the menu shut.
        frm_.SetFocus(frm_.cmdRun_Quake);
        if (frm_.ActiveControl() == &frm_.cmdRun_Quake) ShowRunQuakePopup();
    };
    frm_.mnuRMB_RunQuake.Click = [this] { RunQuake2(); };
    frm_.mnuRMB_RunBatchFile.Click = [this] { MakeBatchFile(); };
    frm_.mnuRMB_Run_ViewComLine.Click = [this] { ShowComLine(); };

    frmComLine.cmdStartQ2.Click = [this] { cmdStartQ2_Click(); };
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
        batchChosen_.reset();
        r_.platform().dialogs.HideForm(frmBatchFile);
    };
}

} // namespace vel
