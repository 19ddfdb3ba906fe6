/*
 * Builds the Qt windows for the address book and for entering one alias, binding each widget to
 * its field on the form model through the binder helpers. The address book's list paints each
 * alias with the same row of the status list at its right end, and repaints whenever that status
 * list changes. Both windows fix their size to their layout's size hint once every widget is in
 * place.
 */
#include "ui/address_book_windows.h"

#include "ui/binders.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vel::ui {

namespace {

// Draws each alias with its server's answer at the right end of the row.
class StatusBesideAlias : public QStyledItemDelegate {
  public:
    StatusBesideAlias(const ListBox& status, QObject* parent)
        : QStyledItemDelegate(parent), status_(status) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // Statuses are matched to aliases by row number. An alias row with no status row yet gets
        // an empty status and keeps the full width.
        const int row = index.row();
        QString status = row < status_.ListCount() ? PlainText(status_.List(row)) : QString();
        QString alias = opt.text;
        // The text is cleared so the style draws only the background, selection and focus. The
        // alias and status are then drawn by hand beside each other.
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        QRect r = opt.rect.adjusted(4, 0, -4, 0);
        // Space is kept for the status plus a 12-pixel gap. For example, a status 50 pixels wide
        // in a 300-pixel row (292 after the 4-pixel margins) leaves 230 pixels before the alias is
        // cut off with an ellipsis.
        int statusWidth = status.isEmpty() ? 0 : opt.fontMetrics.horizontalAdvance(status) + 12;
        p->save();
        // The pen follows the selection state so both texts stay readable on the highlight.
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                       : QPalette::Text));
        p->drawText(r.adjusted(0, 0, -statusWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    opt.fontMetrics.elidedText(alias, Qt::ElideRight, r.width() - statusWidth));
        p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, status);
        p->restore();
    }

  private:
    const ListBox& status_;
};

} // namespace

AddressBookWindow::AddressBookWindow(FrmAddressBook& f, Dispatcher& d, QWidget* parent)
    : FormWindow(f, d, &f.cmdClose, parent) {
    auto* h = new QHBoxLayout(this);
    QGroupBox* aliases = BindFrame(f.fraAlias, f, d, this);
    auto* av = new QVBoxLayout(aliases);
    QListWidget* list = BindListBox(f.lstName, f, d, aliases);
    list->setMinimumSize(300, 220);
    list->setItemDelegate(new StatusBesideAlias(f.lstStatus, list));
    // The model's status list triggers a repaint when it changes, because the delegate reads it
    // only while painting.
    int repaint = f.lstStatus.Observe([list] { list->viewport()->update(); });
    // The observer is removed when the list is destroyed, so the model never calls into a deleted
    // widget.
    QObject::connect(list, &QObject::destroyed, [&f, repaint] { f.lstStatus.Unobserve(repaint); });
    av->addWidget(list);
    av->addWidget(BindLabel(f.Label1, f, d, aliases));
    QLineEdit* address = BindTextBox(f.txtAddress, f, d, aliases);
    address->setReadOnly(true);
    av->addWidget(address);
    // The selected server's details, scrolled when many players are on it.
    auto* detailsArea = new QScrollArea(aliases);
    QLabel* details = BindLabel(f.lblStatus, f, d, detailsArea);
    details->setTextFormat(Qt::PlainText); // a server names itself: never markup
    details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detailsArea->setWidget(details);
    detailsArea->setWidgetResizable(true);
    // The height is seven text lines plus 8 pixels for the frame. Longer details scroll instead of
    // growing the window.
    detailsArea->setFixedHeight(details->fontMetrics().lineSpacing() * 7 + 8);
    av->addWidget(detailsArea);
    h->addWidget(aliases, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BindButton(f.cmdAdd, f, d, this));
    buttons->addWidget(BindButton(f.cmdRemove, f, d, this));
    buttons->addWidget(BindSeparator(f.fraGap2[0], f, d, this));
    buttons->addWidget(BindButton(f.cmdEdit, f, d, this));
    buttons->addWidget(BindSeparator(f.fraGap2[1], f, d, this));
    buttons->addWidget(BindButton(f.cmdRefresh, f, d, this));
    buttons->addStretch(1);
    QPushButton* close = BindButton(f.cmdClose, f, d, this);
    close->setDefault(true);
    buttons->addWidget(close);
    h->addLayout(buttons);
    // This runs after every widget is added, so the fixed size covers the whole layout and the
    // window cannot be resized.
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
