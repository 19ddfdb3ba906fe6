#include "platform/qt_shell.h"

#include "core/text.h"
#include "platform/posix/game_program.h"
#include "platform/posix/helper_program.h"
#include "platform/posix/steam_libraries.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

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
    // An existing file or folder is opened as a file, whatever its name looks like; its name
    // goes to the desktop as bytes, so a name that is not UTF-8 reaches the program unchanged.
    std::string native = files_.NativePath(target);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) {
        // A name relative to the given folder rather than the current one.
        native = files_.NativePath(workingDir + "\\" + target);
        if (::stat(native.c_str(), &st) != 0) native.clear();
    }
    std::string what;
    if (!native.empty()) {
        // A file or folder the player may not read is refused here, as the Windows shell does.
        if (::access(native.c_str(), R_OK) != 0) return kShellAccessDenied;
        what = native;
    } else if (IsWebAddress(target)) {
        what = QUrl::fromUserInput(QString::fromStdString(target))
                   .toString(QUrl::FullyEncoded)
                   .toStdString();
    } else {
        return kShellFileNotFound;
    }
    std::string opener = FindHelper("xdg-open", searchPath_);
    if (opener.empty()) return kShellNoProgram;
    // The opener either hands the name to a running desktop and ends at once, or runs the
    // program itself until it ends; failing, it ends at once with its reason.
    std::optional<int> status = RunHelper(opener, {what}, std::chrono::seconds(3));
    return !status || *status == 0 ? kShellOk : kShellNoProgram;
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
