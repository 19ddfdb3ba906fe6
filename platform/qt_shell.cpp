#include "platform/qt_shell.h"

#include "core/text.h"
#include "platform/posix/engine_home.h"
#include "platform/posix/game_program.h"
#include "platform/posix/helper_program.h"
#include "platform/posix/steam_libraries.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <chrono>
#include <cstdlib>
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

std::string QtShell::EngineHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    return vel::EngineHome(home_, data ? data : "");
}

void QtShell::SetClipboard(const std::string& text) {
    if (auto* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

std::string QtShell::Clipboard() {
    if (auto* cb = QGuiApplication::clipboard()) return cb->text().toStdString();
    return {};
}

} // namespace vel
