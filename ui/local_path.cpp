/*
 * Turns a path Qt gave back into the bytes of the file on disk: the encoded path is used as is
 * when it exists. Otherwise it is rebuilt part by part, and each missing part becomes the one
 * folder entry that displays the same.
 */
#include "ui/local_path.h"

#include "ui/binders.h"

#include <QFile>
#include <QStringList>
#include <filesystem>
#include <system_error>

namespace vel::ui {

namespace {
bool OnDisk(const std::string& path) {
    std::error_code ec;
    // symlink_status counts a dangling link as present; on error it reports not found, so the
    // answer is false.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The one entry of `folder` that shows as `shown`, or "" when none or several do.
std::string EntryShownAs(const std::string& folder, const QString& shown) {
    std::error_code ec;
    std::string found;
    // An empty folder comes from a path starting with "/", so the root is listed.
    for (std::filesystem::directory_iterator it(folder.empty() ? "/" : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (Shown(name) != shown) continue;
        // A second match makes the part ambiguous.
        if (!found.empty()) return {};
        found = name;
    }
    return found;
}
} // namespace

std::string LocalPath(const QString& path) {
    std::string bytes = QFile::encodeName(path).toStdString();
    if (path.isEmpty() || OnDisk(bytes)) return bytes;
    QStringList parts = path.split('/');
    std::string resolved = QFile::encodeName(parts.takeFirst()).toStdString();
    for (const QString& part : parts) {
        std::string given = QFile::encodeName(part).toStdString();
        std::string next = resolved + "/" + given;
        // An empty part, as from "a//b", is kept as given.
        if (!part.isEmpty() && !OnDisk(next))
            if (std::string entry = EntryShownAs(resolved, part); !entry.empty())
                next = resolved + "/" + entry;
        resolved = next;
    }
    return resolved;
}

} // namespace vel::ui
