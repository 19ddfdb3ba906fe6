#include "ui/artwork.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <memory>

namespace vel::ui {

namespace {
constexpr char kIcon[] = ":/icons/velmora.svg";
constexpr char kIconName[] = "velmora";

// Rendered here rather than through the icon plugin, so the icon needs no plugin at run time.
QPixmap Render(QSvgRenderer& svg, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    return pixmap;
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
        if (!svg_) svg_ = std::make_unique<QSvgRenderer>(resource_);
        return pixmaps_[key] = Render(*svg_, size);
    }
    QString key() const override { return "velmora-svg"; }
    QString iconName() override { return kIconName; }

  private:
    QString resource_;
    std::unique_ptr<QSvgRenderer> svg_;
    std::map<std::pair<int, int>, QPixmap> pixmaps_;
};
} // namespace

QIcon ProgramIcon() {
    // Once the program carries the icon, every window shares it and what it has drawn.
    if (QIcon shared = QGuiApplication::windowIcon(); shared.name() == kIconName) return shared;
    return QIcon(new SvgIconEngine(kIcon));
}

QPixmap Logo(const QSize& size) {
    QSvgRenderer svg(QString(":/icons/velmora-logo.svg"));
    return Render(svg, size);
}

} // namespace vel::ui
