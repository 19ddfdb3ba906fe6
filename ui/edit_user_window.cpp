/*
 * Lays out the custom-commands window: the command list on the left takes any extra width, and a
 * column of bound buttons on the right keeps OK as the default.
 */
#include "ui/edit_user_window.h"

#include "ui/binders.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel::ui {

EditUserWindow::EditUserWindow(FrmEditUser& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdCancel, parent) {
    auto* h = new QHBoxLayout(this);
    QListWidget* list = BindListBox(f.lstUserMenu, f, d, this);
    list->setMinimumSize(260, 200);
    h->addWidget(list, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BindButton(f.cmdAdd, f, d, this));
    buttons->addWidget(BindButton(f.cmdRemove, f, d, this));
    buttons->addWidget(BindButton(f.cmdClearAll, f, d, this));
    buttons->addWidget(BindSeparator(f.fraLine, f, d, this));
    // The stretch pushes OK and Cancel to the bottom of the column, apart from the buttons that
    // change the list.
    buttons->addStretch(1);
    QPushButton* ok = BindButton(f.cmdOK, f, d, this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(BindButton(f.cmdCancel, f, d, this));
    h->addLayout(buttons);
    setFixedSize(sizeHint());
}

} // namespace vel::ui
