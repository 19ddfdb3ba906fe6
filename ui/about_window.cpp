#include "ui/about_window.h"

#include "ui/artwork.h"
#include "ui/binders.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vel::ui {

namespace {
constexpr int kSide = 400;

// Qt breaks lines at LF alone; a CR before it would show as a second break.
QString Lines(const std::string& s) {
    return QString::fromStdString(s).replace("\r\n", "\n");
}
} // namespace

AboutWindow::AboutWindow(FrmAbout& f, Dispatcher& d, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), form_(f), dispatch_(d) {
    setObjectName(QString::fromStdString(f.Name()));
    setWindowTitle(QString::fromStdString(f.Caption()));
    setWindowIcon(ProgramIcon());
    setFixedSize(kSide, kSide);

    auto* logo = new QLabel(this);
    logo->setPixmap(Logo(QSize(kSide, kSide)));
    logo->setGeometry(0, 0, kSide, kSide);
    (new Binder(f.imgLogo, logo, f, d))->Sync();

    // The notice and the link lie on the logo's quiet lower band.
    auto* notice = new QLabel(Lines(f.Label1.Caption()), this);
    (new Binder(f.Label1, notice, f, d))->Sync();
    notice->setStyleSheet("color: #ff3b2f; background: transparent;");
    notice->setWordWrap(true);
    notice->setGeometry(10, 338, kSide - 20, 34);
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QLabel* site = BindLabel(f.lblWebSite, f, d, this);
    site->setStyleSheet("color: #5aa0ff; background: transparent;");
    site->setCursor(Qt::PointingHandCursor);
    site->setGeometry(10, 374, 290, 20);

    QPushButton* ok = BindButton(f.cmdOK, f, d, this);
    ok->setGeometry(kSide - 90, 370, 80, 26);
    ok->setDefault(true);

    auto* pointer = new QLabel(this);
    (new Binder(f.picPointer, pointer, f, d))->Sync();
}

void AboutWindow::setVisible(bool visible) {
    if (visible) {
        Qt::WindowFlags flags = form_.cmdOK.Visible()
                                    ? Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                                          Qt::WindowCloseButtonHint
                                    : Qt::Dialog | Qt::FramelessWindowHint;
        if (windowFlags() != flags) setWindowFlags(flags);
    }
    QWidget::setVisible(visible);
    // About opens with its OK button showing the focus.
    if (visible && form_.cmdOK.Visible()) setAttribute(Qt::WA_KeyboardFocusChange);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    bool closes = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
                  event->key() == Qt::Key_Enter;
    if (closes && form_.cmdOK.Visible()) {
        dispatch_.Run([this] { form_.cmdOK.PressFromUser(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    // The model decides: the splash stays until loading ends, About goes with OK.
    event->ignore();
    if (form_.cmdOK.Visible()) dispatch_.Run([this] { form_.cmdOK.PressFromUser(); });
}

} // namespace vel::ui
