#include "platform/qt_shell.h"

#include "core/text.h"
#include "platform/posix/game_program.h"
#include "platform/posix/steam_libraries.h"

#include <QClipboard>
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
    return StartGame(FindGame(commandLine, workingDir, ""), workingDir);
}

GameStart QtShell::FindGame(const std::string& commandLine, const std::string& workingDir,
                            const std::string& chosenProgram) {
    return FindGameProgram(commandLine, files_.NativePath(workingDir), chosenProgram, searchPath_);
}

bool QtShell::StartGame(const GameStart& game, const std::string& workingDir) {
    return SpawnDetached(game.program, game.arguments, files_.NativePath(workingDir));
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
