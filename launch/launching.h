#pragma once
// Starting the game: the Run button and its pop-up menu, the preview, the countdown and the
// batch file.

#include "core/frm_main.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/startup.h"
#include "launch/launch_forms.h"
#include "launch/prelaunch_checks.h"
#include "launch/quake_command_line.h"
#include "launch/server_config.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vel {

// Where the batch file is to be written, as its window chose it.
struct BatchFilePath {
    std::string dir;
    std::string name;
};

class Launching {
  public:
    Launching(FrmMain& frm, Globals& g, Routines& r, Startup& startup, PrelaunchChecks& checks,
              QuakeCommandLine& commandLine, ServerConfig& serverConfig,
              std::function<void()> checkAutoExec, std::function<void()> checkModTabNumbers);

    void cmdRun_Quake_Click();
    // Without a line, the window's, with the server config of a hosted game; a line given is
    // started as it stands.
    void RunQuake2(std::optional<std::string> Quake2CommandLine = std::nullopt);
    void ShowRunQuakePopup();
    void MakeBatchFile();

    FrmComLine frmComLine;
    FrmWait frmWait;
    FrmBatchFile frmBatchFile;
    void ShowComLine();
    // "Start Q2": the line as edited, with the server config of the window's request.
    void cmdStartQ2_Click();
    // The countdown to a launch in `seconds`.
    void ShowWait(int seconds);
    void Timer1_Timer();
    // Seconds left before the countdown's launch.
    int WaitSeconds() const { return waitSeconds_; }
    // Nothing when the window was closed any other way than by OK.
    std::optional<BatchFilePath> ShowBatchFile();
    void cmdBatchOK_Click();
    std::string SetBatchName();

    void Wire();

    // Closes the launcher after a launch: at once, or while the game just started is watched,
    // by hiding the window and ending once the game has come through its start.
    void CloseAfterLaunch();
    // The launcher is to end once the game just started has come through its start.
    bool ClosingAfterWatch() const { return closeWhenSettled_; }

  private:
    // Gives the mod its autoexec.cfg before the game starts; a failed copy never stops a launch.
    std::function<void()> checkAutoExec_;
    // Checks the numbers of the mod tabs the launch uses, with their boxes.
    std::function<void()> checkModTabNumbers_;
    void Busy(bool on);
    bool RequestRepeated();
    // The server config file a hosted request's line executes.
    void WriteServerConfig(const LaunchRequest& request);
    // The window's line as it stands, with the server config it executes written.
    std::string PreparedLine();
    // RunQuake2 within a launch already under way, with the line ready.
    void StartQuake2(const std::string& line);
    // Why the game was not started, as the box tells it; empty when the platform cannot say.
    static std::string StartFailure(const GameStart& game, const std::string& failure);
    // Script lines that write the server config file of the script's own game.
    std::string ScriptServerConfig(const std::string& serverConfig);
    // ".sh" where the batch file is a shell script, else ".bat".
    std::string BatchExtension();
    std::string BatchStart();
    std::string ScriptStart();
    // The script's last line: the program a launch starts, with its words quoted for the shell.
    std::string ScriptRun(const std::string& commandLine);

    FrmMain& frm_;
    Globals& g_;
    Routines& r_;
    Startup& startup_;
    PrelaunchChecks& checks_;
    QuakeCommandLine& commandLine_;
    ServerConfig& serverConfig_;
    int waitSeconds_ = 0;
    // What the batch file window chose while it is open.
    std::optional<BatchFilePath> batchChosen_;
    bool underway_ = false;
    static constexpr std::int64_t kSameRequestMs = 1000;
    // When a game was last started, or a request last taken as a repeat of that start.
    std::optional<std::int64_t> lastStart_;
    // The game last started is watched through its first seconds.
    void Settled();
    void QuitEarly(const GameEnd& end);
    int launches_ = 0;
    bool watching_ = false;
    bool closeWhenSettled_ = false;
};

} // namespace vel
