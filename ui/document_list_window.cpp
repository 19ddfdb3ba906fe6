#include "ui/document_list_window.h"

#include "ui/binders.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel::ui {

DocumentListWindow::DocumentListWindow(FrmSelectTextFile& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdClose, parent) {
    auto* v = new QVBoxLayout(this);
    // The buttons come first in the focus chain: a list given the focus on opening would make
    // its first entry current, and nothing is chosen until the player chooses.
    QLayout* buttons = ButtonRow({&f.cmdDisplay, &f.cmdClose});
    QListWidget* list = BindListBox(f.lstTextFiles, f, d, this);
    list->setMinimumSize(300, 200);
    v->addWidget(list);
    v->addLayout(buttons);
    setFixedSize(sizeHint());
}

} // namespace vel::ui
