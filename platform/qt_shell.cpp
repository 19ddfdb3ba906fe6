#include "platform/qt_shell.h"

#include "core/text.h"
#include "platform/posix/game_program.h"
#include "platform/posix/steam_libraries.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace vel {

namespace {
constexpr int kShellOk = 33;
constexpr int kShellFileNotFound = 2;
constexpr int kShellAccessDenied = 5;

bool IsWebAddress(const std::string& t) {
    std::string l = Lower(t);
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 || l.rfind("www.", 0) == 0 ||
           l.rfind("mailto:", 0) == 0 || l.rfind("ftp://", 0) == 0;
}
} // namespace

int QtShell::Open(const std::string& target, const std::string& workingDir) {
    QUrl url;
    bool local = !IsWebAddress(target);
    if (!local) {
        url = QUrl::fromUserInput(QString::fromStdString(target));
    } else {
        std::string native = files_.NativePath(target);
        if (!QFileInfo::exists(QString::fromStdString(native))) {
            // A name relative to the given folder rather than the current one.
            std::string inDir = files_.NativePath(workingDir + "\\" + target);
            if (!QFileInfo::exists(QString::fromStdString(inDir))) return kShellFileNotFound;
            native = inDir;
        }
        // A file or folder the player may not read is refused here, as the Windows shell does.
        if (!QFileInfo(QString::fromStdString(native)).isReadable()) return kShellAccessDenied;
        url = QUrl::fromLocalFile(QString::fromStdString(native));
    }
    if (QDesktopServices::openUrl(url)) return kShellOk;
    // An existing file that nothing opens, as the Windows shell reports a type without a program.
    return local ? kShellNoProgram : kShellFileNotFound;
}

bool QtShell::Start(const std::string& commandLine, const std::string& workingDir) {
    GameStart game = FindGame(commandLine, workingDir, "");
    return SpawnDetached(game.program, game.arguments, files_.NativePath(workingDir));
}

GameStart QtShell::FindGame(const std::string& commandLine, const std::string& workingDir,
                            const std::string& chosenProgram) {
    return FindGameProgram(commandLine, files_.NativePath(workingDir), chosenProgram, searchPath_);
}

QtShell::~QtShell() {
    std::lock_guard<std::mutex> hold(alive_->lock);
    alive_->alive = false;
}

bool QtShell::StartGame(const GameStart& game, const std::string& workingDir, std::string* failure,
                        const GameWatch& watch) {
    std::function<void(const GameEnd*)> watched;
    if (watch.endedBadly || watch.settled) {
        // Told on the watching thread, handed to the window's thread.
        watched = [alive = alive_, runner = runner_, watch](const GameEnd* end) {
            std::function<void()> tell;
            if (end && watch.endedBadly)
                tell = [told = watch.endedBadly, e = *end] { told(e); };
            else if (!end && watch.settled)
                tell = watch.settled;
            if (!tell) return;
            std::lock_guard<std::mutex> hold(alive->lock);
            if (!alive->alive || !QCoreApplication::instance()) return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [runner, tell] {
                    if (*runner)
                        (*runner)(tell);
                    else
                        tell();
                },
                Qt::QueuedConnection);
        };
    }
    return SpawnDetached(game.program, game.arguments, files_.NativePath(workingDir), failure,
                         gameOutput_, watched);
}

std::vector<std::string> QtShell::QuakeFolders() {
    return QuakeInstallPlaces(home_);
}

void QtShell::SetClipboard(const std::string& text) {
    if (auto* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

std::string QtShell::Clipboard() {
    if (auto* cb = QGuiApplication::clipboard()) return cb->text().toStdString();
    return {};
}

} // namespace vel
