#include "platform/qt_shell.h"

#include "core/text.h"
#include "platform/command_split.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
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
    if (IsWebAddress(target)) {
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
    return QDesktopServices::openUrl(url) ? kShellOk : kShellFileNotFound;
}

bool QtShell::Start(const std::string& commandLine, const std::string& workingDir) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) return false;
    std::string dir = files_.NativePath(workingDir);
    std::string program = files_.NativePath(workingDir + "\\" + words[0]);
    QFileInfo info(QString::fromStdString(program));
    if (!info.exists() || !info.isFile() || !info.isExecutable()) return false;
    QStringList args;
    for (size_t i = 1; i < words.size(); ++i)
        args << QString::fromStdString(words[i]);
    return QProcess::startDetached(info.absoluteFilePath(), args, QString::fromStdString(dir));
}

void QtShell::SetClipboard(const std::string& text) {
    if (auto* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

std::string QtShell::Clipboard() {
    if (auto* cb = QGuiApplication::clipboard()) return cb->text().toStdString();
    return {};
}

} // namespace vel
