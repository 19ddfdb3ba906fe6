// Velmora: builds the platform, the launcher and its window, runs start-up and the event loop.

#include "core/program_end.h"
#include "platform/command_text.h"
#include "platform/posix/log_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/xdg_dirs.h"
#include "platform/posix/xdg_file_types.h"
#include "platform/qt_shell.h"
#include "ui/about_window.h"
#include "ui/address_book_windows.h"
#include "ui/artwork.h"
#include "ui/dialog_host.h"
#include "ui/dispatcher.h"
#include "ui/document_list_window.h"
#include "ui/edit_user_window.h"
#include "ui/file_types_window.h"
#include "ui/first_run_window.h"
#include "ui/launch_windows.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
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
    std::error_code noCwd;
    std::string startDir = std::filesystem::current_path(noCwd).string();
    if (noCwd) startDir = "/";
    std::string commandLine = vel::CommandTextFromArguments(
        words, home ? home : QDir::homePath().toStdString(), startDir);
    const char* searchPath = std::getenv("PATH");

    vel::ui::Dispatcher dispatch;
    dispatch.onEnd = [] { QCoreApplication::exit(0); };
    vel::ui::DialogHost dialogs(dispatch);
    vel::PosixFileSystem files(startDir, home ? home : QDir::homePath().toStdString());
    vel::SettingsFile settings(vel::SettingsFile::DefaultPath());
    vel::QtShell shell(files, home ? home : QDir::homePath().toStdString(),
                       searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin");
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
    vel::XdgFileTypes fileTypes(QCoreApplication::applicationFilePath().toStdString());
    vel::Platform platform{dialogs,
                           files,
                           settings,
                           shell,
                           clock,
                           log,
                           QCoreApplication::applicationDirPath().toStdString(),
                           fileTypes};

    vel::Launcher launcher(platform, commandLine);
    vel::ui::MainWindow window(launcher, dispatch);
    dialogs.Register(launcher.frmMain, &window);
    vel::ui::ComLineWindow comLine(launcher.launching.frmComLine, dispatch, &window);
    dialogs.Register(launcher.launching.frmComLine, &comLine);
    vel::ui::WaitWindow wait(launcher.launching.frmWait, dispatch);
    dialogs.Register(launcher.launching.frmWait, &wait);
    vel::ui::BatchFileWindow batchFile(launcher.launching.frmBatchFile, dispatch, &window);
    dialogs.Register(launcher.launching.frmBatchFile, &batchFile);
    vel::ui::LogFoundWindow logFound(launcher.checks.frmLogFound, dispatch);
    dialogs.Register(launcher.checks.frmLogFound, &logFound);
    vel::ui::AddressBookWindow book(launcher.addressBookWindows.frmAddressBook, dispatch, &window);
    dialogs.Register(launcher.addressBookWindows.frmAddressBook, &book);
    vel::ui::AliasEntryWindow newAlias(launcher.addressBookWindows.frmNew, dispatch, &book);
    dialogs.Register(launcher.addressBookWindows.frmNew, &newAlias);
    vel::ui::AliasEntryWindow editAlias(launcher.addressBookWindows.frmEditAlias, dispatch, &book);
    dialogs.Register(launcher.addressBookWindows.frmEditAlias, &editAlias);
    vel::ui::EditUserWindow editUser(launcher.customCommands.frmEditUser, dispatch, &window);
    dialogs.Register(launcher.customCommands.frmEditUser, &editUser);
    vel::ui::FileTypesWindow fileTypesWindow(launcher.fileAssociations.frmFileTypes, dispatch,
                                             &window);
    dialogs.Register(launcher.fileAssociations.frmFileTypes, &fileTypesWindow);
    vel::ui::OptionsWindow options(launcher.options.frmOptions, dispatch, &window);
    dialogs.Register(launcher.options.frmOptions, &options);
    vel::ui::DocumentListWindow documents(launcher.documents.frmSelectTextFile, dispatch);
    dialogs.Register(launcher.documents.frmSelectTextFile, &documents);
    vel::ui::AboutWindow about(launcher.about.frmAbout, dispatch);
    dialogs.Register(launcher.about.frmAbout, &about);
    vel::ui::FirstRunWindow welcome(launcher.firstRun.frmFirstRun, dispatch);
    dialogs.Register(launcher.firstRun.frmFirstRun, &welcome);

    if (!dispatch.Run([&] { launcher.startup.Form_Load(); })) return 0;
    // Loading over, the window is shown whatever start-up decided.
    // A launch that closes the launcher keeps the window hidden while its game is watched.
    if (!window.isVisible() && !launcher.launching.ClosingAfterWatch())
        dialogs.ShowForm(launcher.frmMain, false);
    return app.exec();
}
