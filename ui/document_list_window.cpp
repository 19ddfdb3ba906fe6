#include "ui/document_list_window.h"

#include "ui/binders.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel::ui {

DocumentListWindow::DocumentListWindow(FrmSelectTextFile& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdClose, parent) {
    auto* v = new QVBoxLayout(this);
    QListWidget* list = BindListBox(f.lstTextFiles, f, d, this);
    list->setMinimumSize(300, 200);
    v->addWidget(list);
    v->addLayout(ButtonRow({&f.cmdDisplay, &f.cmdClose}));
    setFixedSize(sizeHint());
}

} // namespace vel::ui
