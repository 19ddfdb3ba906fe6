// Velmora: builds the platform, the launcher and its window, runs start-up and the event loop.

#include "core/program_end.h"
#include "platform/command_text.h"
#include "platform/posix/log_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/udp_status_network.h"
#include "platform/posix/xdg_file_types.h"
#include "platform/qt_shell.h"
#include "ui/artwork.h"
#include "ui/dialog_host.h"
#include "ui/dispatcher.h"
#include "ui/launcher_windows.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(vel::kAppTitle);
    app.setWindowIcon(vel::ui::ProgramIcon());

    // The arguments Qt left, as bytes: a name that is not UTF-8 reaches the files and the game
    // unchanged.
    std::vector<std::string> words(argv + 1, argv + argc);
    const char* home = std::getenv("HOME");
    std::string commandLine =
        vel::CommandTextFromArguments(words, home ? home : QDir::homePath().toStdString());
    const char* searchPath = std::getenv("PATH");
    std::error_code noCwd;
    std::string startDir = std::filesystem::current_path(noCwd).string();
    if (noCwd) startDir = "/";

    vel::ui::Dispatcher dispatch;
    dispatch.onEnd = [] { QCoreApplication::exit(0); };
    vel::ui::DialogHost dialogs(dispatch);
    vel::PosixFileSystem files(startDir, home ? home : QDir::homePath().toStdString());
    vel::SettingsFile settings(vel::SettingsFile::DefaultPath());
    vel::QtShell shell(files, home ? home : QDir::homePath().toStdString(),
                       searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin");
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
    launcher.addressBookWindows.status.Connect(statusNetwork);
    vel::ui::LauncherWindows windows(launcher, dispatch, dialogs);

    if (!dispatch.Run([&] { launcher.startup.Form_Load(); })) return 0;
    // Loading over, the window is shown whatever start-up decided.
    if (!windows.main().isVisible()) dialogs.ShowForm(launcher.frmMain, false);
    return app.exec();
}
