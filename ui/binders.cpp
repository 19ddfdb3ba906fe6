#include "ui/binders.h"

#include "core/name_text.h"
#include "ui/form_window.h"
#include "ui/local_path.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

namespace vel::ui {

QString Shown(const std::string& bytes) {
    return QString::fromStdString(ShownText(bytes));
}

std::string Edited(const QString& text, const std::string& before) {
    return EditedBytes(text.toStdString(), before);
}

QString PlainText(const std::string& s) {
    return Shown(s).replace("&", "&&");
}

QWidget* FirstTabStopIn(QWidget* holder) {
    for (QWidget* w = holder->nextInFocusChain(); w && w != holder; w = w->nextInFocusChain())
        if (holder->isAncestorOf(w) && w->isEnabled() && w->isVisible() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

namespace {
MouseButton ModelButton(Qt::MouseButton b) {
    return b == Qt::RightButton    ? MouseButton::Right
           : b == Qt::MiddleButton ? MouseButton::Middle
                                   : MouseButton::Left;
}

// Asks for a line of text in the box's frame and nothing for its names. Qt's own box measures
// every name, and telling it not to makes the list's popup window at once.
class RowWideComboBox : public QComboBox {
  public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override { return Hint(); }
    QSize minimumSizeHint() const override { return Hint(); }
    // The box is narrower than its longest names, so its list is widened as it opens, or they
    // would show cut in the middle. Qt keeps the list within the screen and moves it there.
    void showPopup() override {
        QAbstractItemView* list = view();
        list->setMinimumWidth(ListWidth(*list));
        QComboBox::showPopup();
    }

  private:
    int ListWidth(const QAbstractItemView& list) const {
        // The widest name found by its text alone; the list's own measure for that row then
        // adds what the row draws around it.
        QFontMetrics metrics(list.font());
        int widest = -1;
        for (int i = 0, most = 0; i < count(); ++i)
            if (int w = metrics.horizontalAdvance(itemText(i)); w > most) {
                most = w;
                widest = i;
            }
        if (widest < 0) return 0;
        QModelIndex row = model()->index(widest, modelColumn(), rootModelIndex());
        int width = list.sizeHintForIndex(row).width() + 2 * list.frameWidth();
        if (count() > maxVisibleItems()) width += list.verticalScrollBar()->sizeHint().width();
        // No wider than the screen, with the frame of the list's window around it.
        const QWidget* popup = list.parentWidget();
        int around = popup->contentsMargins().left() + popup->contentsMargins().right();
        if (popup->layout())
            around += popup->layout()->contentsMargins().left() +
                      popup->layout()->contentsMargins().right();
        if (const QScreen* s = screen())
            width = std::min(width, s->availableGeometry().width() - around);
        return width;
    }

    QSize Hint() const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        int line = std::max(static_cast<int>(std::ceil(QFontMetricsF(font()).height())), 14) + 2;
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, line), this);
    }
};

class LambdaBinder : public Binder {
  public:
    LambdaBinder(Control& c, QWidget* w, Form& f, Dispatcher& d, std::function<void()> sync,
                 std::function<bool()> usable = {})
        : Binder(c, w, f, d), sync_(std::move(sync)), usable_(std::move(usable)) {
        Binder::Sync();
    }

  protected:
    void SyncValue() override { sync_(); }
    bool Usable() const override { return !usable_ || usable_(); }

  private:
    std::function<void()> sync_;
    std::function<bool()> usable_;
};

Binder* Attach(Control& c, QWidget* w, Form& f, Dispatcher& d, std::function<void()> sync,
               std::function<bool()> usable = {}) {
    return new LambdaBinder(c, w, f, d, std::move(sync), std::move(usable));
}

QStringList ItemsOf(const ItemList& list) {
    QStringList items;
    items.reserve(list.ListCount());
    for (const auto& s : list.Items())
        items << Shown(s);
    return items;
}
} // namespace

Binder::Binder(Control& c, QWidget* w, Form& form, Dispatcher& d)
    : QObject(w), control_(c), widget_(w), form_(form), dispatch_(d) {
    w->setObjectName(Shown(c.Name()));
    w->installEventFilter(this);
    observer_ = c.Observe([this] { Sync(); });
}

Binder::~Binder() {
    control_.Unobserve(observer_);
}

void Binder::Sync() {
    QSignalBlocker block(widget_);
    QScopedValueRollback<bool> syncing(syncing_, true);
    bool usable = control_.Enabled() && Usable();
    // A focused button that goes grey (Remove, its entry gone) would pass the focus on to the
    // next button, which Enter then presses unasked: the window's default button takes it.
    FormWindow* greyedUnderFocus = nullptr;
    if (!usable && widget_->isEnabled() && widget_->window()->focusWidget() == widget_ &&
        qobject_cast<QPushButton*>(widget_))
        greyedUnderFocus = dynamic_cast<FormWindow*>(widget_->window());
    widget_->setEnabled(usable);
    if (greyedUnderFocus)
        if (QPushButton* fallback = greyedUnderFocus->DefaultButton();
            fallback && fallback->isEnabled() && fallback->isVisible())
            fallback->setFocus(Qt::OtherFocusReason);
    widget_->setHidden(!control_.Visible());
    widget_->setToolTip(Shown(control_.ToolTipText()));
    SyncValue();
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
    // A control that hands its focus to a part of it (a tab strip's tabs) has it there.
    if (event->type() == QEvent::FocusIn && watched != widget_ && watched == widget_->focusProxy())
        dispatch_.Run([this] { form_.SetFocus(control_); });
    if (watched == widget_) {
        if (event->type() == QEvent::Show && !syncing_) {
            // A handler set after the window was built counts from the window's showing on.
            Sync();
        } else if (event->type() == QEvent::Shortcut && widget_->focusPolicy() != Qt::NoFocus &&
                   qobject_cast<QAbstractButton*>(widget_)) {
            // An access key takes the focus to its button first, as a click does, so the box
            // left behind runs its checks (a map name loses its blanks) before the press; a
            // check that kept the focus in its box drops the press, as it drops a click.
            widget_->setFocus(Qt::ShortcutFocusReason);
            if (widget_->window()->focusWidget() != widget_) return true;
            // A box is ticked at once: Qt ticks it a moment later, and an Enter pressed within
            // that moment closed the window with the box as it was.
            if ((qobject_cast<QCheckBox*>(widget_) || qobject_cast<QRadioButton*>(widget_)) &&
                !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
                static_cast<QAbstractButton*>(widget_)->click();
                return true;
            }
        } else if (event->type() == QEvent::Shortcut && qobject_cast<QGroupBox*>(widget_)) {
            // A frame's access key names its first control, as a label's names its box; Qt
            // would go back to whichever control of the frame last had the focus.
            if (QWidget* first = FirstTabStopIn(widget_)) {
                first->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        } else if (event->type() == QEvent::ToolTip && widget_->toolTip().isEmpty()) {
            // No tooltip of its own is none: Qt would show the frame's around it.
            QToolTip::hideText();
            return true;
        } else if (event->type() == QEvent::FocusIn) {
            dispatch_.Run([this] { form_.SetFocus(control_); });
        } else if (event->type() == QEvent::MouseButtonRelease && control_.MouseUp) {
            auto button = ModelButton(static_cast<QMouseEvent*>(event)->button());
            if (button == MouseButton::Right) {
                dispatch_.Run([this, button] { control_.MouseUp(button); });
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

QCheckBox* BindCheckBox(CheckBox& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QCheckBox(parent);
    Attach(c, w, f, d, [&c, w] {
        w->setText(Shown(c.Caption()));
        w->setCheckState(c.Value() == 1   ? Qt::Checked
                         : c.Value() == 2 ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
    });
    QObject::connect(w, &QCheckBox::clicked, w, [&c, &d, w](bool checked) {
        d.Run([&c, checked] { c.SetValue(checked ? 1 : 0); });
        if (!d.Ended()) {
            QSignalBlocker block(w);
            w->setCheckState(c.Value() == 1   ? Qt::Checked
                             : c.Value() == 2 ? Qt::PartiallyChecked
                                              : Qt::Unchecked);
        }
    });
    return w;
}

QRadioButton* BindOption(OptionButton& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QRadioButton(parent);
    // The model keeps the group; Qt's own exclusivity would disagree with it.
    w->setAutoExclusive(false);
    Attach(c, w, f, d, [&c, w] {
        w->setText(Shown(c.Caption()));
        w->setChecked(c.Value());
    });
    QObject::connect(w, &QRadioButton::clicked, w, [&c, &d, w](bool) {
        d.Run([&c] { c.SetValue(true); });
        if (!d.Ended()) {
            QSignalBlocker block(w);
            w->setChecked(c.Value());
        }
    });
    return w;
}

QLineEdit* BindTextBox(TextBox& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QLineEdit(parent);
    Attach(c, w, f, d, [&c, w, selected = c.Selections()]() mutable {
        if (w->text() != Shown(c.Text())) w->setText(Shown(c.Text()));
        if (selected != c.Selections()) {
            selected = c.Selections();
            w->selectAll();
        }
    });
    QObject::connect(w, &QLineEdit::textEdited, w, [&c, &d](const QString& text) {
        d.Run([&c, text] { c.SetText(Edited(text, c.Text())); });
    });
    return w;
}

QComboBox* BindComboBox(ComboBox& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new RowWideComboBox(parent);
    if (!c.DropDownList()) {
        // Given its edit box directly: setEditable would also build the list's popup window,
        // the dearest part of a window's start, which can wait for the list's first opening.
        auto* edit = new QLineEdit(w);
        edit->setPalette(w->palette());
        // No completer: one that finishes a typed word from the list shows one name while the
        // model holds the typed one, and the game gets that. A stand-in, shared by the boxes
        // of a window and dropped at once, keeps Qt from making its default one for each.
        QWidget* window = w->window();
        auto* standIn = window->findChild<QCompleter*>("noCompleter", Qt::FindDirectChildrenOnly);
        if (!standIn) {
            standIn = new QCompleter(window);
            standIn->setObjectName("noCompleter");
        }
        edit->setCompleter(standIn);
        w->setLineEdit(edit);
        w->setCompleter(nullptr);
    }
    w->setInsertPolicy(QComboBox::NoInsert);
    w->setMaxVisibleItems(20);
    auto shown = std::make_shared<unsigned long>(~0UL);
    Attach(c, w, f, d, [&c, w, shown] {
        if (*shown != c.Revision()) {
            // One call for the whole list keeps a long map list quick.
            w->clear();
            w->addItems(ItemsOf(c));
            *shown = c.Revision();
        }
        w->setCurrentIndex(c.ListIndex());
        if (w->isEditable() && w->currentText() != Shown(c.Text())) w->setEditText(Shown(c.Text()));
    });
    if (w->isEditable())
        QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w, [&c, &d](const QString& text) {
            d.Run([&c, text] { c.SetText(Edited(text, c.Text())); });
        });
    QObject::connect(w, &QComboBox::activated, w,
                     [&c, &d](int index) { d.Run([&c, index] { c.SetListIndex(index); }); });
    return w;
}

namespace {
// With nothing chosen, Qt takes every moving key to the first entry. End and Page Down move
// from the first entry, as the caret of a list with nothing chosen sits there.
class MoveFromNothingChosen : public QObject {
  public:
    explicit MoveFromNothingChosen(QListWidget* list) : QObject(list), list_(list) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || list_->currentIndex().isValid() ||
            list_->count() == 0)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_End || key->key() == Qt::Key_PageDown) &&
            key->modifiers() == Qt::NoModifier)
            list_->selectionModel()->setCurrentIndex(list_->model()->index(0, 0),
                                                     QItemSelectionModel::NoUpdate);
        return false;
    }

  private:
    QListWidget* list_;
};
} // namespace

QListWidget* BindListBox(ListBox& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QListWidget(parent);
    new MoveFromNothingChosen(w);
    Attach(c, w, f, d, [&c, w] {
        QStringList items = ItemsOf(c);
        bool same = w->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i)
            same = w->item(i)->text() == items[i];
        if (!same) {
            w->clear();
            w->addItems(items);
        }
        if (c.ListIndex() < 0) {
            w->clearSelection();
            // Set as the view's own current entry, none: Qt would otherwise put it on the first
            // entry as the list takes the focus, and Down would then choose the second.
            w->setCurrentIndex(QModelIndex());
        } else {
            w->setCurrentRow(c.ListIndex());
        }
    });
    // The player's selection is the model's, not the current row: the list gaining the focus
    // makes its first row current without choosing it.
    QObject::connect(w, &QListWidget::itemSelectionChanged, w, [&c, &d, w] {
        QList<QListWidgetItem*> selected = w->selectedItems();
        int row = selected.isEmpty() ? -1 : w->row(selected.first());
        d.Run([&c, row] { c.SetListIndex(row); });
    });
    QObject::connect(w, &QListWidget::itemDoubleClicked, w, [&c, &d](QListWidgetItem*) {
        d.Run([&c] {
            if (c.DblClick) c.DblClick();
        });
    });
    return w;
}

QPushButton* BindButton(Button& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QPushButton(parent);
    w->setAutoDefault(false);
    // A button with nothing behind it yet is shown disabled rather than doing nothing.
    Attach(
        c, w, f, d, [&c, w] { w->setText(Shown(c.Caption())); },
        [&c] { return static_cast<bool>(c.Click) || static_cast<bool>(c.MouseUp); });
    QObject::connect(w, &QPushButton::clicked, w, [&c, &d] { d.Run([&c] { c.PressFromUser(); }); });
    return w;
}

namespace {
// A label runs its model's Click when the left button is released on it.
class ClickableLabel : public QLabel {
  public:
    ClickableLabel(Label& c, Dispatcher& d, QWidget* parent) : QLabel(parent), c_(c), d_(d) {}

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && c_.Click) {
            d_.Run([this] { c_.Click(); });
            return;
        }
        QLabel::mouseReleaseEvent(e);
    }

  private:
    Label& c_;
    Dispatcher& d_;
};
} // namespace

QLabel* BindLabel(Label& c, Form& f, Dispatcher& d, QWidget* parent, QWidget* buddy) {
    auto* w = new ClickableLabel(c, d, parent);
    w->setBuddy(buddy);
    Attach(c, w, f, d,
           [&c, w, buddy] { w->setText(buddy ? Shown(c.Caption()) : PlainText(c.Caption())); });
    return w;
}

QLineEdit* BindPathLabel(Label& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QLineEdit(parent);
    w->setReadOnly(true);
    Attach(c, w, f, d, [&c, w] {
        w->setText(Shown(c.Caption()));
        w->setCursorPosition(0);
    });
    return w;
}

QGroupBox* BindFrame(Frame& c, Form& f, Dispatcher& d, QWidget* parent, bool accessKey) {
    auto* w = new QGroupBox(parent);
    Attach(c, w, f, d, [&c, w, accessKey] {
        w->setTitle(accessKey ? Shown(c.Caption()) : PlainText(c.Caption()));
    });
    return w;
}

QFrame* BindSeparator(Frame& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QFrame(parent);
    w->setFrameShape(QFrame::HLine);
    w->setFrameShadow(QFrame::Sunken);
    Attach(c, w, f, d, [] {});
    return w;
}

QWidget* BindSpinner(ScrollBar& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* up = new QToolButton(w);
    auto* down = new QToolButton(w);
    up->setObjectName("up");
    down->setObjectName("down");
    // The pair shares the height its row gives it, so each arrow is half as tall as the box.
    for (QToolButton* b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFixedWidth(18);
        b->setMinimumHeight(6);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        box->addWidget(b);
    }
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    Attach(c, w, f, d, [] {});
    QObject::connect(up, &QToolButton::clicked, w, [&c, &d] { d.Run([&c] { c.StepUp(); }); });
    QObject::connect(down, &QToolButton::clicked, w, [&c, &d] { d.Run([&c] { c.StepDown(); }); });
    return w;
}

namespace {
// The player changes the tab as a button is pressed: the focus goes to the tab strip first, so
// the box left behind runs its checks while its page is still shown, and a check that kept the
// focus in its box drops the change. Qt changes tabs without the focus, and a box refusing its
// value from a hidden page could never have the focus back.
class TabChangeTakesFocus : public QObject {
  public:
    explicit TabChangeTakesFocus(QTabWidget* tabs)
        : QObject(tabs), tabs_(tabs), bar_(tabs->tabBar()) {
        tabs->installEventFilter(this);
        bar_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only input is weighed: the strip also sends events as it is taken down, its tab
        // widget gone by then.
        QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::Wheel && type != QEvent::KeyPress)
            return false;
        if (!bar_->isEnabled() || bar_->hasFocus() || !ChangesTab(watched, event)) return false;
        bar_->setFocus(Qt::OtherFocusReason);
        // A check that kept the focus in its box drops the change. (A window not yet active
        // only notes where its focus goes: the change is taken.)
        if (tabs_->window()->focusWidget() != bar_) return true;
        if (event->type() != QEvent::KeyPress) return false;
        ChangeByKey(*static_cast<QKeyEvent*>(event));
        return true;
    }

  private:
    bool ChangesTab(QObject* watched, QEvent* event) const {
        if (watched == bar_ && event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            int tab = bar_->tabAt(press->position().toPoint());
            return press->button() == Qt::LeftButton && tab >= 0 && tab != bar_->currentIndex();
        }
        if (watched == bar_ && event->type() == QEvent::Wheel) return true;
        if (watched == tabs_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            return (key->modifiers() & Qt::ControlModifier) &&
                   (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                    key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
        }
        return false;
    }
    // Ctrl+Tab from a page, its checks passed: the next (or previous) tab, and the focus on into
    // its page, as Qt takes it there.
    void ChangeByKey(const QKeyEvent& key) {
        const int n = tabs_->count();
        int page = tabs_->currentIndex();
        const int step = key.key() == Qt::Key_Backtab || key.key() == Qt::Key_PageUp ? -1 : 1;
        for (int pass = 0; pass < n; ++pass) {
            page = (page + step + n) % n;
            if (tabs_->isTabEnabled(page)) break;
        }
        tabs_->setCurrentIndex(page);
        if (QWidget* first = FirstTabStopIn(tabs_->currentWidget()))
            first->setFocus(Qt::TabFocusReason);
    }
    QTabWidget* tabs_;
    QTabBar* bar_;
};
} // namespace

QTabWidget* BindTabStrip(TabStrip& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QTabWidget(parent);
    Binder* binder = Attach(c, w, f, d, [&c, w] {
        if (w->count() == static_cast<int>(c.Tabs().size())) w->setCurrentIndex(c.SelectedIndex());
    });
    w->tabBar()->installEventFilter(binder);
    new TabChangeTakesFocus(w);
    QObject::connect(w, &QTabWidget::currentChanged, w,
                     [&c, &d](int index) { d.Run([&c, index] { c.Select(index); }); });
    return w;
}

QPlainTextEdit* BindMultiLineText(TextBox& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QPlainTextEdit(parent);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As every text box, it takes no Tab: Tab goes on to the next control.
    w->setTabChangesFocus(true);
    Attach(c, w, f, d, [&c, w] {
        if (w->toPlainText() != Shown(c.Text())) w->setPlainText(Shown(c.Text()));
    });
    QObject::connect(w, &QPlainTextEdit::textChanged, w, [&c, &d, w] {
        std::string text = Edited(w->toPlainText(), c.Text());
        if (text != c.Text()) d.Run([&c, text] { c.SetText(text); });
    });
    return w;
}

QTreeView* BindDirList(DirListBox& c, Form& f, Dispatcher& d, QWidget* parent) {
    auto* w = new QTreeView(parent);
    auto* model = new QFileSystemModel(w);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model->setRootPath("/");
    w->setModel(model);
    for (int column = 1; column < model->columnCount(); ++column)
        w->hideColumn(column);
    w->header()->hide();
    Attach(c, w, f, d, [&c, w, model] {
        QModelIndex index = model->index(Shown(c.Path()));
        if (index.isValid() && w->currentIndex() != index) {
            w->setCurrentIndex(index);
            w->scrollTo(index, QAbstractItemView::PositionAtCenter);
        }
    });
    // The folders load one by one after the tree opens: each folder that fills in on the way
    // to the chosen one moves it, so the view follows until the whole way has loaded.
    // Until the player scrolls or clicks in it.
    auto following = std::make_shared<bool>(true);
    auto scroll = [w, following] {
        if (!*following) return;
        QTimer::singleShot(0, w, [w, following] {
            if (*following) w->scrollTo(w->currentIndex(), QAbstractItemView::PositionAtCenter);
        });
    };
    QObject::connect(w->verticalScrollBar(), &QAbstractSlider::actionTriggered, w,
                     [following](int) { *following = false; });
    QObject::connect(w, &QTreeView::pressed, w,
                     [following](const QModelIndex&) { *following = false; });
    QObject::connect(model, &QFileSystemModel::rowsInserted, w,
                     [w, scroll](const QModelIndex& parent, int, int) {
                         QModelIndex up = w->currentIndex();
                         while (up.isValid()) {
                             up = up.parent();
                             if (up == parent) return scroll();
                         }
                     });
    // Sorting a folder that filled in moves its rows too.
    QObject::connect(model, &QFileSystemModel::layoutChanged, w, scroll);
    QObject::connect(w->selectionModel(), &QItemSelectionModel::currentChanged, w,
                     [&c, &d, model](const QModelIndex& index) {
                         std::string path = LocalPath(model->filePath(index));
                         d.Run([&c, path] { c.SetPath(path); });
                     });
    return w;
}

QTimer* BindTimer(Timer& c, Dispatcher& d, QObject* owner) {
    auto* t = new QTimer(owner);
    auto sync = [&c, t] {
        t->setInterval(c.Interval());
        bool running = c.Enabled() && c.Interval() > 0;
        if (running && !t->isActive()) t->start();
        if (!running) t->stop();
    };
    int id = c.Observe(sync);
    QObject::connect(t, &QObject::destroyed, [&c, id] { c.Unobserve(id); });
    QObject::connect(t, &QTimer::timeout, t, [&c, &d] { d.Run([&c] { c.Tick(); }); });
    sync();
    return t;
}

} // namespace vel::ui
