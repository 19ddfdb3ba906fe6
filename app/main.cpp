// Velmora: builds the platform, the launcher and its window, runs start-up and the event loop.

#include "app/font_warm_up.h"
#include "core/program_end.h"
#include "platform/command_text.h"
#include "platform/posix/log_file.h"
#include "platform/posix/output_pump.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/udp_status_network.h"
#include "platform/posix/xdg_dirs.h"
#include "platform/posix/xdg_file_types.h"
#include "platform/qt_shell.h"
#include "ui/dialog_host.h"
#include "ui/dispatcher.h"
#include "ui/launcher_windows.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>

int main(int argc, char** argv) {
    // Started again to keep a game's output: no window, no Qt.
    if (std::optional<int> pumped = vel::RunOutputPumpIfAsked(argc, argv)) return *pumped;
    vel::FontWarmUp fonts;
    QApplication app(argc, argv);
    app.setApplicationName(vel::kAppTitle);
    // The launcher ends when it says so: a box closed while the window is hidden (a game that
    // quit at once after /go:now) would otherwise end it before the window comes back.
    app.setQuitOnLastWindowClosed(false);

    // The arguments Qt left, as bytes: a name that is not UTF-8 reaches the files and the game
    // unchanged.
    std::vector<std::string> words(argv + 1, argv + argc);
    const std::string home = vel::HomeFolder();
    std::error_code noCwd;
    std::string startDir = std::filesystem::current_path(noCwd).string();
    if (noCwd) startDir = "/";
    std::string commandLine = vel::CommandTextFromArguments(words, home, startDir);
    const char* searchPath = std::getenv("PATH");

    vel::ui::Dispatcher dispatch;
    dispatch.onEnd = [] { QCoreApplication::exit(0); };
    vel::ui::DialogHost dialogs(dispatch);
    vel::PosixFileSystem files(startDir, home);
    vel::SettingsFile settings(vel::SettingsFile::DefaultPath());
    vel::QtShell shell(files, home, searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin");
    shell.SetGameOutput(vel::XdgDir("XDG_STATE_HOME", ".local/state") + "/velmora/game-output.log");
    // What the game's watch tells waits for the handler under way (which may be in a modal
    // window or letting pending events run) to finish, so it never runs inside it.
    std::function<void(const std::function<void()>&)> runWhenIdle =
        [&](const std::function<void()>& tell) {
            if (dispatch.Ended()) return;
            if (dispatch.Busy())
                QTimer::singleShot(50, &app, [&runWhenIdle, tell] { runWhenIdle(tell); });
            else
                dispatch.Run(tell);
        };
    shell.SetEventRunner(runWhenIdle);
    vel::SystemClock clock;
    vel::LogFile log(vel::LogFile::DefaultPath());
    vel::XdgFileTypes fileTypes;
    vel::Platform platform{dialogs,
                           files,
                           settings,
                           shell,
                           clock,
                           log,
                           QCoreApplication::applicationDirPath().toStdString(),
                           fileTypes};

    vel::UdpStatusNetwork statusNetwork;
    vel::Launcher launcher(platform, commandLine);
    launcher.addressBookEditor.status.Connect(statusNetwork);
    vel::ui::LauncherWindows windows(launcher, dispatch, dialogs);

    if (!dispatch.Run([&] { launcher.startup.Form_Load(); })) return 0;
    // Loading over, the window is shown whatever start-up decided.
    // A launch that closes the launcher keeps the window hidden while its game is watched.
    if (!windows.main().isVisible() && !launcher.launching.ClosingAfterWatch())
        dialogs.ShowForm(launcher.frmMain, false);
    return app.exec();
}
