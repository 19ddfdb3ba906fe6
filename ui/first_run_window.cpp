/*
 * Builds the welcome window: an icon and a caption side by side, a read-only credits text, and a
 * button row. The icon, caption and credits are made here directly, so each gets its own Binder
 * and is synced once at once.
 */
#include "ui/first_run_window.h"

#include "ui/artwork.h"
#include "ui/binders.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel::ui {

namespace {
// Qt breaks lines at LF alone; a CR before it would show as a second break.
QString Lines(const std::string& s) {
    return QString::fromStdString(s).replace("\r\n", "\n");
}
} // namespace

FirstRunWindow::FirstRunWindow(FrmFirstRun& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdOK, parent) {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // The picture is set here from the program's icon at 48 by 48 before its Binder syncs.
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    (new Binder(f.picIcon, icon, f, d))->Sync();
    top->addWidget(icon);
    auto* app = new QLabel(Lines(f.lblApp.Caption()), this);
    (new Binder(f.lblApp, app, f, d))->Sync();
    top->addWidget(app, 1);
    v->addLayout(top);

    auto* credits = new QPlainTextEdit(this);
    credits->setReadOnly(true);
    credits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    credits->setPlainText(Lines(f.txtCredits.Text()));
    credits->setMinimumSize(440, 120);
    (new Binder(f.txtCredits, credits, f, d))->Sync();
    v->addWidget(credits);

    v->addLayout(ButtonRow({&f.cmdFileTypes, &f.cmdOK}));
    // ButtonRow returns only a layout, so OK is found among the children by the control's name to
    // make it the default.
    if (auto* ok = findChild<QPushButton*>("cmdOK")) ok->setDefault(true);
    setFixedSize(sizeHint());
}

} // namespace vel::ui
