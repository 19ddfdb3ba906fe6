#include "ui/artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vel::ui {

namespace {
// Rendered here rather than through the icon plugin, so the icon needs no plugin at run time.
QPixmap Render(const QString& resource, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter painter(&pixmap);
    svg.render(&painter);
    return pixmap;
}
} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Render(":/icons/velmora.svg", QSize(side, side)));
    return icon;
}

QPixmap Logo(const QSize& size) {
    return Render(":/icons/velmora-logo.svg", size);
}

} // namespace vel::ui
