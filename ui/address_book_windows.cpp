#include "ui/address_book_windows.h"

#include "ui/binders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel::ui {

AddressBookWindow::AddressBookWindow(FrmAddressBook& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdClose, parent) {
    auto* h = new QHBoxLayout(this);
    QGroupBox* aliases = BindFrame(f.fraAlias, f, d, this);
    auto* av = new QVBoxLayout(aliases);
    QListWidget* list = BindListBox(f.lstName, f, d, aliases);
    list->setMinimumSize(220, 220);
    av->addWidget(list);
    av->addWidget(BindLabel(f.Label1, f, d, aliases));
    QLineEdit* address = BindTextBox(f.txtAddress, f, d, aliases);
    address->setReadOnly(true);
    av->addWidget(address);
    h->addWidget(aliases, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BindButton(f.cmdAdd, f, d, this));
    buttons->addWidget(BindButton(f.cmdRemove, f, d, this));
    buttons->addWidget(BindSeparator(f.fraGap2[0], f, d, this));
    buttons->addWidget(BindButton(f.cmdEdit, f, d, this));
    buttons->addWidget(BindSeparator(f.fraGap2[1], f, d, this));
    buttons->addStretch(1);
    buttons->addWidget(BindButton(f.cmdClose, f, d, this));
    h->addLayout(buttons);
    setFixedSize(sizeHint());
}

AliasEntryWindow::AliasEntryWindow(FrmAliasEntry& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdCancel, parent) {
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    QLabel* alias = BindLabel(f.lblAlias, f, d, this);
    alias->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(alias, 0, 0);
    QLineEdit* name = BindTextBox(f.txtNewName, f, d, this);
    name->setMinimumWidth(240);
    grid->addWidget(name, 0, 1);
    QLabel* address = BindLabel(f.lblAddress, f, d, this);
    address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(address, 1, 0);
    grid->addWidget(BindTextBox(f.txtNewAddress, f, d, this), 1, 1);
    v->addLayout(grid);
    v->addLayout(ButtonRow({&f.cmdOK, &f.cmdCancel}));
    setFixedSize(sizeHint());
}

} // namespace vel::ui
