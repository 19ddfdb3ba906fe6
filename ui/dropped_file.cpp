#include "ui/dropped_file.h"

#include "ui/local_path.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace vel::ui {

std::string FirstDroppedFile(const QMimeData* mime) {
    if (!mime) return {};
    const QByteArray list = mime->data("text/uri-list");
    for (QByteArray line : list.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (!line.startsWith("file://")) return {};
        QByteArray rest = line.mid(7);
        // "file:///path" or "file://host/path": the path starts at the first slash.
        qsizetype slash = rest.indexOf('/');
        if (slash < 0) return {};
        return QByteArray::fromPercentEncoding(rest.mid(slash)).toStdString();
    }
    // Some sources give only URLs; they come through QString.
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().first().isLocalFile())
        return LocalPath(mime->urls().first().toLocalFile());
    return {};
}

} // namespace vel::ui
