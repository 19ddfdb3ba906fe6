/*
 * Builds the launch windows on top of FormWindow. Each constructor hands the model's cancel button
 * to the base so closing or Escape presses it, binds every control to the model and dispatcher
 * through the Bind helpers, and fixes the size from sizeHint only after the whole layout is built.
 */
#include "ui/launch_windows.h"

#include "ui/binders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vel::ui {

ComLineWindow::ComLineWindow(FrmComLine& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdClose, parent) {
    auto* v = new QVBoxLayout(this);
    QPlainTextEdit* text = BindMultiLineText(f.txtComLine, f, d, this);
    text->setMinimumSize(460, 120);
    // The filter sees each key before the text box does, so Enter can be taken before it becomes a
    // new line.
    text->installEventFilter(this);
    text_ = text;
    v->addWidget(text);
    QLabel* program = BindLabel(f.lblProgram, f, d, this);
    program->setWordWrap(true);
    v->addWidget(program);
    v->addLayout(ButtonRow({&f.cmdStartQ2, &f.cmdClose}));
    setFixedSize(sizeHint());
}

bool ComLineWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no button marked default, this is the row's first button, cmdStartQ2; Enter is
            // swallowed even when that button is disabled, so a line break is never typed.
            if (QPushButton* button = DefaultButton(); button && button->isEnabled())
                button->click();
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

WaitWindow::WaitWindow(FrmWait& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdCancel, parent) {
    // No title-bar close here: Cancel and Escape remain the ways out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* v = new QVBoxLayout(this);
    QLabel* label = BindLabel(f.Label1, f, d, this);
    label->setAlignment(Qt::AlignCenter);
    v->addWidget(label);
    QPushButton* cancel = BindButton(f.cmdCancel, f, d, this);
    // Marked default, so DefaultButton finds it by isDefault and Enter presses Cancel.
    cancel->setDefault(true);
    v->addWidget(cancel, 0, Qt::AlignCenter);
    BindTimer(f.Timer1, d, this);
    setFixedSize(sizeHint());
}

BatchFileWindow::BatchFileWindow(FrmBatchFile& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdCancel, parent) {
    auto* v = new QVBoxLayout(this);
    QGroupBox* folder = BindFrame(f.fraDirectory, f, d, this);
    auto* fv = new QVBoxLayout(folder);
    QTreeView* tree = BindDirList(f.dirBatch, f, d, folder);
    tree->setMinimumSize(360, 240);
    fv->addWidget(tree);
    v->addWidget(folder);
    QGroupBox* name = BindFrame(f.fraName, f, d, this);
    auto* nv = new QVBoxLayout(name);
    nv->addWidget(BindTextBox(f.txtBatch, f, d, name));
    v->addWidget(name);
    // cmdOK comes first in the row, so it is the button Enter presses.
    v->addLayout(ButtonRow({&f.cmdOK, &f.cmdCancel}));
    setFixedSize(sizeHint());
}

LogFoundWindow::LogFoundWindow(FrmLogFound& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdCancel, parent) {
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* v = new QVBoxLayout(this);
    QLabel* caption = BindLabel(f.lblCaption, f, d, this);
    caption->setWordWrap(true);
    caption->setMinimumWidth(420);
    v->addWidget(caption);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Destination", this), 0, 0);
    grid->addWidget(BindTextBox(f.txtDest, f, d, this), 0, 1);
    grid->addWidget(new QLabel("File name", this), 1, 0);
    grid->addWidget(BindTextBox(f.txtFileName, f, d, this), 1, 1);
    v->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    // Not a ButtonRow: rowDefault_ stays null, and Enter reaches cmdContinue only because it alone
    // is marked default; cdmDelete is the model's own name.
    for (Button* b : {&f.cdmDelete, &f.cmdRename, &f.cmdMove, &f.cmdContinue, &f.cmdCancel}) {
        QPushButton* w = BindButton(*b, f, d, this);
        // Enter goes on with the launch and leaves the old log where it is.
        w->setDefault(b == &f.cmdContinue);
        buttons->addWidget(w);
    }
    v->addLayout(buttons);
    setFixedSize(sizeHint());
}

} // namespace vel::ui
