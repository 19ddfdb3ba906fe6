/*
 * Builds the file-types window: a files frame of check boxes with an explorer frame nested in it,
 * above a row of two buttons. On each showing it takes its owner's icon and centres over the
 * owner.
 */
#include "ui/file_types_window.h"

#include "ui/binders.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vel::ui {

FileTypesWindow::FileTypesWindow(FrmFileTypes& f, Dispatcher& d, QWidget* owner)
    : FormWindow(f, d, &f.cmdClose, owner) {
    auto* v = new QVBoxLayout(this);
    QGroupBox* files = BindFrame(f.fraFiles, f, d, this);
    auto* fv = new QVBoxLayout(files);
    fv->addWidget(BindCheckBox(f.chkMaps, f, d, files));
    fv->addWidget(BindCheckBox(f.chkDemo, f, d, files));
    fv->addWidget(BindCheckBox(f.chkCin, f, d, files));
    // Parented to the files frame and added to its layout, so the explorer frame shows inside it.
    QGroupBox* explorer = BindFrame(f.fraExplorer, f, d, files);
    auto* ev = new QVBoxLayout(explorer);
    ev->addWidget(BindCheckBox(f.chkDelete, f, d, explorer));
    ev->addWidget(BindCheckBox(f.chkNoMOD, f, d, explorer));
    fv->addWidget(explorer);
    v->addWidget(files);
    v->addLayout(ButtonRow({&f.cmdAssociate, &f.cmdClose}));
    setFixedSize(sizeHint());
}

void FileTypesWindow::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget()) {
        setWindowIcon(owner->windowIcon());
        // A hidden owner has no place on screen to centre on, so the window stays where it is.
        if (owner->isVisible())
            move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    FormWindow::showEvent(event);
}

} // namespace vel::ui
