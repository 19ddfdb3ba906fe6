#include "ui/artwork.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <map>

namespace vel::ui {

namespace {
constexpr char kIcon[] = ":/icons/velmora.svg";
constexpr char kIconName[] = "velmora";

// Drawn by Qt's SVG image reader, loaded only when a picture is first drawn: linking the SVG
// library instead would load it before the first window, where nothing is drawn from SVG.
QPixmap Render(const QString& resource, const QSize& size) {
    QImageReader reader(resource, "svg");
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) {
        // Without the reader the window simply goes without its picture.
        QPixmap blank(size);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QPixmap::fromImage(std::move(image));
}

// The icon drawn at a size only when a window asks for that size, and kept.
class SvgIconEngine : public QIconEngine {
  public:
    explicit SvgIconEngine(QString resource) : resource_(std::move(resource)) {}
    QIconEngine* clone() const override { return new SvgIconEngine(resource_); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        auto key = std::make_pair(size.width(), size.height());
        auto it = pixmaps_.find(key);
        if (it != pixmaps_.end()) return it->second;
        return pixmaps_[key] = Render(resource_, size);
    }
    QString key() const override { return "velmora-svg"; }
    QString iconName() override { return kIconName; }

  private:
    QString resource_;
    std::map<std::pair<int, int>, QPixmap> pixmaps_;
};

// A cross drawn at whatever size is asked: the style's own clear sign comes from the icon
// theme, whose lookup costs more than the rest of the main window's controls together.
class ClearSignEngine : public QIconEngine {
  public:
    QIconEngine* clone() const override { return new ClearSignEngine; }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = QGuiApplication::palette();
        QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                   QPalette::ButtonText);
        qreal side = std::min(rect.width(), rect.height()) * 0.5;
        QRectF cross(0, 0, side, side);
        cross.moveCenter(QRectF(rect).center());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ink, std::max<qreal>(1.5, side / 6), Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(cross.topLeft(), cross.bottomRight());
        painter->drawLine(cross.topRight(), cross.bottomLeft());
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    QString key() const override { return "velmora-clear"; }
};
} // namespace

QIcon ClearSign() {
    return QIcon(new ClearSignEngine);
}

QIcon ProgramIcon() {
    // Once the program carries the icon, every window shares it and what it has drawn.
    if (QIcon shared = QGuiApplication::windowIcon(); shared.name() == kIconName) return shared;
    return QIcon(new SvgIconEngine(kIcon));
}

void ShareProgramIcon() {
    if (QGuiApplication::windowIcon().name() != kIconName)
        QGuiApplication::setWindowIcon(ProgramIcon());
}

QPixmap Logo(const QSize& size) {
    return Render(":/icons/velmora-logo.svg", size);
}

} // namespace vel::ui
